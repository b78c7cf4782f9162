// SPDX-License-Identifier: BSD-3-Clause
// The modem as the host's own services see it: each change the device service takes
// from ModemManager, carried to the watch's thread (the GUI thread for the dashboard's
// dial-up and USSD services and its home page).
#pragma once

#include "ModemManagerExport.h"
#include "ModemSnapshot.h"

#include <QObject>

namespace mm {

class MM_DEVSRV_EXPORT ModemWatch : public QObject
{
    Q_OBJECT

public:
    explicit ModemWatch(QObject* pParent = nullptr);
    ~ModemWatch() override;

    // The modem as last handed on by changed().
    const ModemSnapshot& snapshot() const { return m_snapshot; }

    // Called by the device service, on its thread, after each change.
    static void notifyAll();

signals:
    void changed(const mm::ModemSnapshot& before, const mm::ModemSnapshot& now);

private:
    // Queued to the watch's thread by name from the service's thread.
    Q_INVOKABLE void handleChange();

    ModemSnapshot m_snapshot;
};

} // namespace mm
