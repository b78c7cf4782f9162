// SPDX-License-Identifier: BSD-3-Clause
// NetworkManager (org.freedesktop.NetworkManager on the system bus) as the dial-up sees
// it: the objects of its object manager that tell of the modem's device (the device, its
// active connection, its IP configurations), kept current by InterfacesAdded,
// InterfacesRemoved and PropertiesChanged, and the calls the dial-up makes. The bus
// connection is made on a thread of its own and every call is asynchronous, so that the
// client's thread (the GUI thread) never waits for the bus.
#pragma once

#include "ModemServicesExport.h"
#include "NetworkManagerModem.h"

#include <modemmanager/BusCall.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QDBusMessage;

namespace mm {

class MM_SERVICES_EXPORT NetworkManagerClient : public QObject
{
    Q_OBJECT

public:
    explicit NetworkManagerClient(int nCallTimeoutMs = 5000, int nRetryIntervalMs = 2000,
                                  QObject* pParent = nullptr);
    ~NetworkManagerClient() override;

    // The ModemManager path of the modem: its device is the one with it as Udi. Empty:
    // no modem.
    void followModem(const QString& strModemPath);
    const NetworkManagerModem& modem() const { return m_modem; }

    // A call to NetworkManager; the answer comes on the client's thread. False, with the
    // reason in pError and nothing sent, while there is no bus connection.
    bool call(const QString& strPath, const QString& strInterface, const QString& strMethod,
              const QVariantList& listArguments, int nTimeoutMs, BusCall::Answer answer,
              QString* pError);

signals:
    void changed(const mm::NetworkManagerModem& before, const mm::NetworkManagerModem& now);
    // The modem's device went to NM_DEVICE_STATE_FAILED, for this NMDeviceStateReason:
    // the only moment NetworkManager tells why.
    void activationFailed(unsigned int nReason);

private slots:
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);
    void onDeviceStateChanged(const QDBusMessage& message);

private:
    // Interface -> the properties read, of one object.
    using Interfaces = QHash<QString, QVariantMap>;

    // Shared by the client and the thread that connects: either may go first.
    struct Connecting;

    void connectToBus();
    // Queued by name from the thread that made the connection; strError empty: made.
    Q_INVOKABLE void onBusReady(const QString& strError);
    void fetchObjects();
    void onObjects(const QDBusMessage& reply);
    void onServiceOwnerChanged(const QString& strOld, const QString& strNew);
    void addInterfaces(const QString& strPath, const QVariant& interfaces);
    void update();
    NetworkManagerModem findModem() const;
    QVariantMap properties(const QString& strPath, const char* pszInterface) const;

    const int m_nCallTimeoutMs;
    const QString m_strConnectionName;
    std::shared_ptr<Connecting> m_pConnecting;
    bool m_bConnected = false;
    QString m_strModemPath;
    QHash<QString, Interfaces> m_hashObjects;
    NetworkManagerModem::Service m_service = NetworkManagerModem::Service::Unknown;
    bool m_bAbsentLogged = false;
    // Counts NetworkManager's comings and goings: a reply from before one is dropped.
    quint64 m_nGeneration = 0;
    NetworkManagerModem m_modem;
    QTimer m_retry;
};

} // namespace mm
