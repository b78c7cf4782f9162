// SPDX-License-Identifier: BSD-3-Clause
// A python-dbusmock template run on a private bus, owning a service's name, and the
// connection of its own that drives it through the template's control methods.
#pragma once

#include "ChildProcess.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace mmmock {

class DbusMock
{
public:
    // strService: the name the template takes; strWhat: the mock's name in messages.
    DbusMock(QString strService, QString strWhat);
    ~DbusMock();
    DbusMock(const DbusMock&) = delete;
    DbusMock& operator=(const DbusMock&) = delete;

    // Runs the template with its JSON parameters and waits until it owns the name.
    bool start(const QString& strTemplate, const QString& strBusAddress,
               const QByteArray& baParameters, QString* pError);
    // Ends the mock: the name leaves the bus.
    void stop();
    bool isRunning() { return m_process.isRunning(); }
    // A control method on the object at strPath; pError gets "Method: message" on an
    // error answer, else it is cleared.
    QDBusMessage call(const QString& strPath, const QString& strMethod,
                      const QVariantList& listArguments, QDBus::CallMode mode, QString* pError);

private:
    const QString m_strService;
    const QString m_strWhat;
    ChildProcess m_process;
    QString m_strConnection;
};

} // namespace mmmock
