// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/NetworkManagerClient.h>

#include "NetworkManagerProperties.h"
#include "ServicesLog.h"

#include <modemmanager/CallFailure.h>
#include <modemmanager/ModemManagerService.h>
#include <modemmanager/Timeouts.h>

#include <nm-dbus-interface.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace mm {
namespace {

// Keeps a local copy of NetworkManager's objects and derives one NetworkManagerModem from it. A
// detached thread opens a bus connection and posts onBusReady(), which subscribes to the signals
// and then fetches all objects; after that the signal handlers edit m_hashObjects. Changes end in
// update(), which rebuilds the modem with findModem() and emits changed only when it differs. A
// failed connect or fetch is repeated by the m_retry timer, except when NetworkManager is simply
// absent: then the service watcher tells when it comes.
const QLatin1String kService(NM_DBUS_SERVICE);
// NetworkManager's object manager is the root of its objects, above NM_DBUS_PATH.
const QLatin1String kObjectManagerPath("/org/freedesktop");
const QLatin1String kObjectManager("org.freedesktop.DBus.ObjectManager");
const QLatin1String kProperties("org.freedesktop.DBus.Properties");
const QLatin1String kDevice(NM_DBUS_INTERFACE_DEVICE);

// A map nested in a D-Bus message may arrive still packed as a QDBusArgument, for which toMap()
// would give an empty map. One that is already unpacked takes the plain way.
QVariantMap toVariantMap(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    }
    return value.toMap();
}

// Uses CallFailure's sorting of D-Bus error names. The kind is named after ModemManager, but the
// error name is what decides, so it serves for this service too.
bool isNoOwner(const QDBusError& error)
{
    return CallFailure::kindOf(error.name()) == CallFailure::Kind::NoModemManager;
}

// D-Bus has no empty object path, so "/" stands for no object. Turned into an empty text, it can
// be tested with isEmpty() and finds nothing in the cache.
QString realPath(const QString& strPath)
{
    return strPath == QLatin1String("/") ? QString() : strPath;
}

} // namespace

// Held by the client and by the thread that connects, so it lives until the later of the two lets
// go.
struct NetworkManagerClient::Connecting
{
    std::mutex mutex;
    std::condition_variable done;
    bool bDone = false;
    // Cleared by the client as it goes, under the mutex.
    NetworkManagerClient* pClient = nullptr;
};

// Returns before the bus is reached. Until onBusReady() has run, call() refuses and the cache is
// empty. The address in the connection name keeps two clients from sharing a connection.
NetworkManagerClient::NetworkManagerClient(int nCallTimeoutMs, int nRetryIntervalMs,
                                           QObject* pParent)
    : QObject(pParent)
    , m_nCallTimeoutMs(nCallTimeoutMs)
    , m_strConnectionName(QStringLiteral("mtb-networkmanager-%1").arg(quintptr(this), 0, 16))
    , m_retry(this)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(nRetryIntervalMs);
    // One timer serves both kinds of failure; m_bConnected tells whether the bus or only the
    // object list has to be tried again.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_bConnected) {
            fetchObjects();
        } else {
            connectToBus();
        }
    });
    connectToBus();
}

NetworkManagerClient::~NetworkManagerClient()
{
    if (m_pConnecting) {
        std::unique_lock<std::mutex> lock(m_pConnecting->mutex);
        // Done under the mutex and before the wait. The thread has then either posted its answer
        // already, which Qt discards together with the destroyed object, or it finds null and
        // posts nothing.
        m_pConnecting->pClient = nullptr;
        // A finished attempt passes at once, as the condition is tested first. The limit keeps a
        // silent bus from blocking the exit.
        if (!m_pConnecting->done.wait_for(lock, std::chrono::milliseconds(timeouts::kExitWaitMs),
                                          [this] { return m_pConnecting->bDone; })) {
            // The bus holds the thread, and would hold a disconnect as well.
            qCWarning(lcModemServices,
                      "NetworkManager: the connection to the system bus is still being made "
                      "after %d ms (the bus does not answer): left behind",
                      timeouts::kExitWaitMs);
            ModemManagerService::noteThreadLeftBehind();
            return;
        }
    }
    QDBusConnection::disconnectFromBus(m_strConnectionName);
}

// Called by the constructor and, after a failed attempt, by the timer, so two threads never work
// on the same connection name at once.
void NetworkManagerClient::connectToBus()
{
    auto pConnecting = std::make_shared<Connecting>();
    pConnecting->pClient = this;
    m_pConnecting = pConnecting;
    // Off this thread, and not waited for: connecting waits for the bus daemon's answer,
    // which a frozen daemon never gives. The answer is posted only while the client lives.
    std::thread([pConnecting, strName = m_strConnectionName,
                 strAddress = BusCall::systemBusAddress()] {
        // An existing connection of this name would be handed back as it is, so any old one is
        // dropped before connecting.
        QDBusConnection::disconnectFromBus(strName);
        const QDBusConnection bus = QDBusConnection::connectToBus(strAddress, strName);
        QString strError;
        if (!bus.isConnected()) {
            strError = bus.lastError().message();
            QDBusConnection::disconnectFromBus(strName);
            // onBusReady() takes an empty text for success, so a failure must not arrive without
            // one.
            if (strError.isEmpty()) {
                strError = QStringLiteral("no connection");
            }
        }
        const std::lock_guard<std::mutex> lock(pConnecting->mutex);
        pConnecting->bDone = true;
        pConnecting->done.notify_all();
        // The mutex is still held, and the destructor needs it to get any further, so the client
        // cannot go between this test and the post. The call is queued in order to run on the
        // client's thread rather than on this one.
        if (pConnecting->pClient) {
            QMetaObject::invokeMethod(pConnecting->pClient, "onBusReady", Qt::QueuedConnection,
                                      Q_ARG(QString, strError));
        }
    }).detach();
}

void NetworkManagerClient::onBusReady(const QString& strError)
{
    if (!strError.isEmpty()) {
        qCWarning(lcModemServices,
                  "NetworkManager: the system bus cannot be reached (%s): trying again in %d ms",
                  qUtf8Printable(strError), m_retry.interval());
        // Without a bus the service counts as absent, so listeners can settle on ModemManager
        // while the retries go on.
        m_service = NetworkManagerModem::Service::Absent;
        update();
        m_retry.start();
        return;
    }
    // From here on call() lets requests through, and the retry timer fetches objects instead of
    // connecting.
    m_bConnected = true;
    QDBusConnection bus(m_strConnectionName);
    // Signals are taken from NetworkManager's own connection only: QtDBus matches them on
    // the name's current owner.
    auto* pWatcher =
        new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(pWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& strOld, const QString& strNew) {
                onServiceOwnerChanged(strOld, strNew);
            });
    // The subscriptions come before the fetch; the other way round, a change between the two would
    // be missed. What signals write before the answer comes is replaced by the full list in
    // onObjects().
    bus.connect(kService, kObjectManagerPath, kObjectManager, QStringLiteral("InterfacesAdded"),
                this, SLOT(onInterfacesAdded(QDBusMessage)));
    bus.connect(kService, kObjectManagerPath, kObjectManager, QStringLiteral("InterfacesRemoved"),
                this, SLOT(onInterfacesRemoved(QDBusMessage)));
    // The empty path takes the signal from every object of the service, so one subscription covers
    // devices, active connections and IP configurations alike.
    bus.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                SLOT(onPropertiesChanged(QDBusMessage)));
    bus.connect(kService, QString(), kDevice, QStringLiteral("StateChanged"), this,
                SLOT(onDeviceStateChanged(QDBusMessage)));
    fetchObjects();
}

void NetworkManagerClient::fetchObjects()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObjectManagerPath, kObjectManager,
                                                       QStringLiteral("GetManagedObjects"));
    // The count travels with the call. If the name changes its owner meanwhile, the count goes
    // from, say, 2 to 3, and the answer asked for at 2 is dropped instead of filling the cache
    // with the old owner's objects.
    const quint64 nGeneration = m_nGeneration;
    BusCall::send(QDBusConnection(m_strConnectionName), call, m_nCallTimeoutMs, this,
                  [this, nGeneration](const QDBusMessage& reply) {
                      if (nGeneration == m_nGeneration) {
                          onObjects(reply);
                      }
                  });
}

void NetworkManagerClient::onObjects(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        // After an error the cached objects can no longer be relied on, so findModem() must not
        // find the device in them.
        m_hashObjects.clear();
        // An absent service is a normal state and is not asked again, as the watcher reports its
        // arrival. Other errors bring no such signal, hence the timer in the other branch.
        if (isNoOwner(error)) {
            m_service = NetworkManagerModem::Service::Absent;
            // Logged once for each absence: a good answer clears the flag, and
            // onServiceOwnerChanged() sets it because its own message has already told of the
            // loss.
            if (!m_bAbsentLogged) {
                qCInfo(lcModemServices,
                       "NetworkManager (%s) is not on the system bus: the dial-up uses "
                       "ModemManager's Simple.Connect until it comes",
                       NM_DBUS_SERVICE);
                m_bAbsentLogged = true;
            }
        } else {
            qCWarning(lcModemServices,
                      "NetworkManager: GetManagedObjects failed: %s (%s): trying again in %d ms",
                      qUtf8Printable(error.message()), qUtf8Printable(error.name()),
                      m_retry.interval());
            m_retry.start();
        }
        update();
        return;
    }
    const QList<QVariant> listArguments = reply.arguments();
    // Checked before unpacking, since the loop below depends on exactly this layout. On a mismatch
    // the cache stays as it was, and the fetch is tried again.
    if (reply.signature() != QLatin1String("a{oa{sa{sv}}}") || listArguments.size() != 1) {
        qCWarning(lcModemServices,
                  "NetworkManager: GetManagedObjects answered with type \"%s\", not "
                  "\"a{oa{sa{sv}}}\": trying again in %d ms",
                  qUtf8Printable(reply.signature()), m_retry.interval());
        m_retry.start();
        return;
    }
    m_service = NetworkManagerModem::Service::Present;
    m_bAbsentLogged = false;
    // The answer is the full list, so whatever it does not name is gone and must not linger.
    m_hashObjects.clear();
    const QDBusArgument argument = listArguments.constFirst().value<QDBusArgument>();
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        QMap<QString, QVariantMap> mapInterfaces;
        argument.beginMapEntry();
        // The order is that of the message: first the key, an object path, then its interfaces
        // with their properties.
        argument >> path >> mapInterfaces;
        argument.endMapEntry();
        for (auto it = mapInterfaces.constBegin(); it != mapInterfaces.constEnd(); ++it) {
            // The entry for the path is created only inside this test, so objects without an
            // interface of interest take no place in the cache.
            if (isReadInterface(it.key())) {
                m_hashObjects[path.path()].insert(
                    it.key(), readProperties(path.path(), it.key(), it.value()));
            }
        }
    }
    argument.endMap();
    update();
}

// An empty strOld means that the service came, an empty strNew that it left. With both set one
// owner replaced another: the cache is emptied first and then read again from the new owner.
void NetworkManagerClient::onServiceOwnerChanged(const QString& strOld, const QString& strNew)
{
    // Raised before the new fetch is sent, so that answers still on their way from the old owner
    // no longer match.
    ++m_nGeneration;
    // A waiting retry has no purpose now: either the service is gone, or the fetch below asks at
    // once.
    m_retry.stop();
    if (!strOld.isEmpty()) {
        qCWarning(lcModemServices,
                  "NetworkManager left the system bus: the dial-up uses ModemManager's "
                  "Simple.Connect until it comes back");
        m_hashObjects.clear();
        m_service = NetworkManagerModem::Service::Absent;
        m_bAbsentLogged = true;
        update();
    }
    if (!strNew.isEmpty()) {
        qCInfo(lcModemServices, "NetworkManager is on the system bus: reading its devices");
        fetchObjects();
    }
}

void NetworkManagerClient::onInterfacesAdded(const QDBusMessage& message)
{
    const QList<QVariant> listArguments = message.arguments();
    if (message.signature() != QLatin1String("oa{sa{sv}}") || listArguments.size() != 2) {
        return;
    }
    const QString strPath = listArguments.at(0).value<QDBusObjectPath>().path();
    const auto mapInterfaces =
        qdbus_cast<QMap<QString, QVariantMap>>(listArguments.at(1).value<QDBusArgument>());
    for (auto it = mapInterfaces.constBegin(); it != mapInterfaces.constEnd(); ++it) {
        if (isReadInterface(it.key())) {
            // Merged into the entry, because the signal may name only the interfaces new to an
            // object that is already held. An interface held before is replaced as a whole.
            m_hashObjects[strPath].insert(it.key(), readProperties(strPath, it.key(), it.value()));
        }
    }
    update();
}

void NetworkManagerClient::onInterfacesRemoved(const QDBusMessage& message)
{
    const QList<QVariant> listArguments = message.arguments();
    if (message.signature() != QLatin1String("oas") || listArguments.size() != 2) {
        return;
    }
    const QString strPath = listArguments.at(0).value<QDBusObjectPath>().path();
    const auto itObject = m_hashObjects.find(strPath);
    // Objects that were never stored, having no interface of interest, end here without an update.
    if (itObject == m_hashObjects.end()) {
        return;
    }
    for (const QString& strInterface : listArguments.at(1).toStringList()) {
        itObject->remove(strInterface);
    }
    // An object with nothing left is taken out, so the cache holds only objects with at least one
    // interface.
    if (itObject->isEmpty()) {
        m_hashObjects.erase(itObject);
    }
    update();
}

void NetworkManagerClient::onPropertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> listArguments = message.arguments();
    if (message.signature() != QLatin1String("sa{sv}as") || listArguments.size() != 3) {
        return;
    }
    const QString strInterface = listArguments.at(0).toString();
    const auto itObject = m_hashObjects.find(message.path());
    // A change to something not held is dropped. It carries only some of the properties, and
    // storing it would leave an entry that looks complete but is not.
    if (itObject == m_hashObjects.end() || !itObject->contains(strInterface)) {
        return;
    }
    QVariantMap& mapProperties = (*itObject)[strInterface];
    const QVariantMap mapChanged =
        readProperties(message.path(), strInterface, toVariantMap(listArguments.at(1)));
    // Merged name by name, since the signal holds only what changed: properties it does not
    // mention keep their values.
    for (auto it = mapChanged.constBegin(); it != mapChanged.constEnd(); ++it) {
        mapProperties.insert(it.key(), it.value());
    }
    // These names come without a value. Removing the old one makes the property read as a default,
    // not as something outdated, until a new value arrives.
    for (const QString& strName : listArguments.at(2).toStringList()) {
        mapProperties.remove(strName);
    }
    update();
}

void NetworkManagerClient::onDeviceStateChanged(const QDBusMessage& message)
{
    // The signature guarantees the three arguments read below: new state, old state and reason.
    // Without a known modem device strDevicePath is empty and matches no signal, as a signal
    // always has a path.
    if (message.signature() != QLatin1String("uuu") || message.path() != m_modem.strDevicePath) {
        return;
    }
    const QList<QVariant> listArguments = message.arguments();
    // Taken from the signal and not from the cache, so a short failed state is noticed even if the
    // device has moved on before the cache is compared again.
    if (listArguments.at(0).toUInt() == NM_DEVICE_STATE_FAILED) {
        emit activationFailed(listArguments.at(2).toUInt());
    }
}

// The modem is looked up in the objects already held, without a call to the bus. An empty path
// leaves only the service's state in the result.
void NetworkManagerClient::followModem(const QString& strModemPath)
{
    if (strModemPath != m_strModemPath) {
        m_strModemPath = strModemPath;
        update();
    }
}

// True says only that the call was sent; the outcome, an error reply included, goes to the answer
// callback. False comes only before the bus is reached, and then pError must not be null and the
// callback is not used.
bool NetworkManagerClient::call(const QString& strPath, const QString& strInterface,
                                const QString& strMethod, const QVariantList& listArguments,
                                int nTimeoutMs, BusCall::Answer answer, QString* pError)
{
    if (!m_bConnected) {
        *pError = QStringLiteral("the system bus is not reached yet");
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, strPath, strInterface, strMethod);
    call.setArguments(listArguments);
    // The user waits for the answer: polkit may ask for a password.
    call.setInteractiveAuthorizationAllowed(true);
    BusCall::send(QDBusConnection(m_strConnectionName), call, nTimeoutMs, this, std::move(answer));
    return true;
}

// An unknown object or interface gives an empty map. Callers therefore read defaults such as
// false, 0 or an empty text and need no checks at each step.
QVariantMap NetworkManagerClient::properties(const QString& strPath, const char* pszInterface) const
{
    return m_hashObjects.value(strPath).value(QLatin1String(pszInterface));
}

// Works from the cache alone and changes nothing. Returns early with only the service's state
// filled in when no modem is followed, or when no device belongs to it.
NetworkManagerModem NetworkManagerClient::findModem() const
{
    NetworkManagerModem modem;
    modem.service = m_service;
    if (m_strModemPath.isEmpty()) {
        return modem;
    }
    for (auto it = m_hashObjects.constBegin(); it != m_hashObjects.constEnd(); ++it) {
        const QVariantMap mapDevice = it.value().value(kDevice);
        // The device's Udi is compared with ModemManager's object path, which ties the two
        // services' views of one modem together. The first match ends the search.
        if (mapDevice.value(QStringLiteral("DeviceType")).toUInt() == NM_DEVICE_TYPE_MODEM &&
            mapDevice.value(QStringLiteral("Udi")).toString() == m_strModemPath) {
            modem.bDevice = true;
            modem.strDevicePath = it.key();
            break;
        }
    }
    if (!modem.bDevice) {
        return modem;
    }
    const QVariantMap mapDevice = properties(modem.strDevicePath, NM_DBUS_INTERFACE_DEVICE);
    modem.bManaged = mapDevice.value(QStringLiteral("Managed")).toBool();
    modem.nState = mapDevice.value(QStringLiteral("State")).toUInt();
    // The property is a pair of state and reason, and index 1 takes the reason. With a shorter or
    // missing list, value(1) gives an invalid variant, which reads as 0.
    modem.nStateReason = mapDevice.value(QStringLiteral("StateReason")).toList().value(1).toUInt();
    modem.strIpInterface = mapDevice.value(QStringLiteral("IpInterface")).toString();
    modem.listAvailableConnections =
        mapDevice.value(QStringLiteral("AvailableConnections")).toStringList();
    modem.strActivePath = realPath(mapDevice.value(QStringLiteral("ActiveConnection")).toString());
    if (!modem.strActivePath.isEmpty()) {
        modem.strConnectionName =
            properties(modem.strActivePath, NM_DBUS_INTERFACE_ACTIVE_CONNECTION)
                .value(QStringLiteral("Id"))
                .toString();
    }
    // Makes a text of each map: address A with prefix 30 becomes "A/30", and without a prefix it
    // stays "A". Empty results are left out. Name servers can use it too, as the prefix is
    // optional.
    const auto addresses = [](const QVariantList& listData) {
        QStringList listTexts;
        for (const QVariant& data : listData) {
            const QVariantMap map = data.toMap();
            QString strText = map.value(QStringLiteral("address")).toString();
            if (map.contains(QStringLiteral("prefix"))) {
                strText += QLatin1Char('/') + map.value(QStringLiteral("prefix")).toString();
            }
            if (!strText.isEmpty()) {
                listTexts.append(strText);
            }
        }
        return listTexts;
    };
    // When there is no configuration the path is empty, properties() finds nothing, and the lists
    // below come out empty without a special case.
    const QString strIp4 = realPath(mapDevice.value(QStringLiteral("Ip4Config")).toString());
    const QString strIp6 = realPath(mapDevice.value(QStringLiteral("Ip6Config")).toString());
    const QVariantMap mapIp4 = properties(strIp4, NM_DBUS_INTERFACE_IP4_CONFIG);
    const QVariantMap mapIp6 = properties(strIp6, NM_DBUS_INTERFACE_IP6_CONFIG);
    modem.listIpv4Addresses = addresses(mapIp4.value(QStringLiteral("AddressData")).toList());
    modem.listIpv6Addresses = addresses(mapIp6.value(QStringLiteral("AddressData")).toList());
    // The two families are read differently: IPv4 servers as maps from NameserverData, IPv6
    // servers as plain texts from Nameservers. IPv4 servers come first in the joined list.
    modem.listDnsServers = addresses(mapIp4.value(QStringLiteral("NameserverData")).toList()) +
                           mapIp6.value(QStringLiteral("Nameservers")).toStringList();
    return modem;
}

// Can be called after any change to the cache, relevant or not: an equal result ends here, so
// listeners are not woken by other devices.
void NetworkManagerClient::update()
{
    NetworkManagerModem now = findModem();
    if (now == m_modem) {
        return;
    }
    // The member is replaced before the signal goes out, because slots such as
    // DialupChooser::choose() read modem() and must find the new value. The old one survives only
    // in this local copy.
    const NetworkManagerModem before = std::exchange(m_modem, std::move(now));
    emit changed(before, m_modem);
}

} // namespace mm
