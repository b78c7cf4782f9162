// SPDX-License-Identifier: BSD-3-Clause
// What the simulated host does on request of the simulator panel and of a
// scripted start-up; the main window carries it out.
#pragma once

#include <QString>
#include <QtGlobal>

namespace dashboard {

class HostActions
{
public:
    virtual ~HostActions() = default;
    // Notify of the plug-in; pData points to the code's record, if it has one.
    virtual void sendNotification(quint32 nCode, void* pData = nullptr) = 0;
    // Loads the language's translation, sets the layout direction, then sends 0x140.
    virtual void switchLanguage(const QString& strLanguage) = 0;
    // The dial-up plug-in connects or disconnects; the host follows with 0x211.
    virtual void toggleConnection() = 0;
};

} // namespace dashboard
