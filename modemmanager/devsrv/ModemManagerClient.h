// SPDX-License-Identifier: BSD-3-Clause
// ModemManager as the service's thread sees it: the modems on the bus with their
// properties, kept current by the object manager's and the properties' signals, and
// the chosen modem with its SIM handed on as snapshots. Every call is asynchronous,
// with a timeout; a failed one is tried again later.
#pragma once

#include <modemmanager/ModemSnapshot.h>
#include <modemmanager/ServiceOptions.h>

#include <QDBusConnection>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <utility>

class QDBusMessage;
class QDBusServiceWatcher;

namespace mm {

class ModemManagerClient : public QObject
{
    Q_OBJECT

public:
    using Publish = std::function<void(const ModemSnapshot&)>;

    ModemManagerClient(ServiceOptions options, Publish publish);
    ~ModemManagerClient() override;

    // On the service's thread, once.
    void start();

private slots:
    void onServiceRegistered();
    void onServiceUnregistered();
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);
    void onStateChanged(const QDBusMessage& message);
    // The connection to the bus broke (the daemon died or dropped it).
    void onBusDisconnected();

private:
    // Interface -> properties, of one modem.
    using Interfaces = QHash<QString, QVariantMap>;

    // An object the chosen modem names in a property (its SIM, its bearer), read with
    // GetAll and kept current by PropertiesChanged.
    struct Linked
    {
        Linked(const char* pszInterface, QObject* pParent)
            : strInterface(QLatin1String(pszInterface))
            , retry(pParent)
        {
        }
        const QString strInterface;
        QString strPath;
        QVariantMap mapProperties;
        bool bPending = false;
        // The first read of the object is out: the modem waits for it, once.
        bool bAwaited = false;
        QTimer retry;
    };

    bool connectToBus();
    void dropBus();
    void fetchModems();
    void onModems(const QDBusMessage& reply);
    // Follows the path the modem now gives; a new one is read.
    void follow(Linked& linked, const QString& strPath);
    void fetch(Linked& linked);
    void onFetched(Linked& linked, const QDBusMessage& reply);
    void forget(Linked& linked);
    // A modem's interfaces as received, checked; the modem is known from then on.
    void addInterfaces(const QString& strPath, const QMap<QString, QVariantMap>& mapInterfaces);
    void forgetModems();
    void chooseModem();
    void publish();
    // Logs a failed call; true when it is worth trying again.
    bool reportFailure(const QDBusMessage& reply, const char* pszCall, const QString& strPath);
    // Modems in order: ModemManager's number, then the path (for paths without one).
    using ModemKey = std::pair<int, QString>;
    static ModemKey modemKey(const QString& strPath);
    ModemSnapshot snapshot() const;

    const ServiceOptions m_options;
    const Publish m_publish;
    const QString m_strConnectionName;
    QDBusConnection m_bus;
    QDBusServiceWatcher* m_pOwnerWatch = nullptr;
    // Modem paths in ModemManager's numbering order.
    QMap<ModemKey, QString> m_mapModemPaths;
    QHash<QString, Interfaces> m_hashModems;
    QString m_strChosen;
    bool m_bAbsentLogged = false;
    // The chosen modem's USSD session state reports, counted for the snapshots.
    unsigned int m_nUssdStateReports = 0;
    ModemSnapshot::Service m_service = ModemSnapshot::Service::Unknown;
    // Counts ModemManager's comings and goings: a reply from before one is dropped.
    quint64 m_nGeneration = 0;
    // The timers are children, so that they move to the service's thread with the client.
    QTimer m_retryModems;
    Linked m_sim;
    Linked m_bearer;
};

} // namespace mm
