// SPDX-License-Identifier: BSD-3-Clause
#include "ModemManagerClient.h"

#include "ModemManagerLog.h"
#include "PropertyTypes.h"

#include <ModemManager.h>
#include <modemmanager/BusCall.h>
#include <modemmanager/CallFailure.h>

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>

#include <limits>

namespace mm {
namespace {

// Keeps a copy of ModemManager's modems, read over a private system bus connection, and hands the
// chosen one on as a ModemSnapshot through m_publish. fetchModems connects, subscribes to the
// signals and asks for all objects; onModems and the signal slots update m_hashModems and go on to
// chooseModem, which picks a modem, follows its SIM and first bearer, and publishes. fetch and
// onFetched read those two objects. m_nGeneration goes up when ModemManager comes or goes or the
// bus breaks, so that late replies are dropped. Failed calls are retried by timer, except when
// ModemManager is absent.
const QLatin1String kService(MM_DBUS_SERVICE);
const QLatin1String kManagerPath(MM_DBUS_PATH);
const QLatin1String kModemPrefix(MM_DBUS_MODEM_PREFIX "/");
const QLatin1String kModemInterface(MM_DBUS_INTERFACE_MODEM);
const QLatin1String k3gppInterface(MM_DBUS_INTERFACE_MODEM_MODEM3GPP);
const QLatin1String kUssdInterface(MM_DBUS_INTERFACE_MODEM_MODEM3GPP_USSD);
const QLatin1String kObjectManager("org.freedesktop.DBus.ObjectManager");
const QLatin1String kProperties("org.freedesktop.DBus.Properties");
// What libdbus tells of a broken connection, from the connection itself.
const QLatin1String kLocalPath("/org/freedesktop/DBus/Local");
const QLatin1String kLocalInterface("org.freedesktop.DBus.Local");

// a{sv} as received: already a map, or still marshalled.
QVariantMap toVariantMap(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    }
    return value.toMap();
}

QString pathProperty(const QVariantMap& map, const char* pszName)
{
    return map.value(QLatin1String(pszName)).value<QDBusObjectPath>().path();
}

QString stringProperty(const QVariantMap& map, const char* pszName)
{
    return map.value(QLatin1String(pszName)).toString();
}

// A missing or unreadable number comes out as 0; where that would not do, snapshot() passes its
// own default instead of calling this.
unsigned int uintProperty(const QVariantMap& map, const char* pszName)
{
    return map.value(QLatin1String(pszName)).toUInt();
}

bool isModemPath(const QString& strPath)
{
    return strPath.startsWith(kModemPrefix);
}

} // namespace

// ModemManager numbers its modems: ".../Modem/3" is modem 3. Other paths sort last, by
// path, each a modem of its own.
ModemManagerClient::ModemKey ModemManagerClient::modemKey(const QString& strPath)
{
    // The number leads the key and compares as a number, so modem 9 comes before modem 10, which
    // sorting by text would turn round. A negative or unreadable ending gets the largest int; the
    // path in the key keeps two such modems apart.
    bool bOk = false;
    const int nIndex = strPath.mid(kModemPrefix.size()).toInt(&bOk);
    return {bOk && nIndex >= 0 ? nIndex : std::numeric_limits<int>::max(), strPath};
}

// Nothing is connected yet: m_bus starts as a handle without a connection, so the first
// fetchModems goes through connectToBus. The connection's name holds this object's address, so two
// clients alive at once have separate connections and dropBus ends only its own.
ModemManagerClient::ModemManagerClient(ServiceOptions options, Publish publish)
    : m_options(std::move(options))
    , m_publish(std::move(publish))
    , m_strConnectionName(QStringLiteral("mtb-modemmanager-%1").arg(quintptr(this), 0, 16))
    , m_bus(QString())
    , m_retryModems(this)
    , m_sim(MM_DBUS_INTERFACE_SIM, this)
    , m_bearer(MM_DBUS_INTERFACE_BEARER, this)
{
    for (QTimer* pTimer : {&m_retryModems, &m_sim.retry, &m_bearer.retry}) {
        pTimer->setSingleShot(true);
        pTimer->setInterval(m_options.nRetryIntervalMs);
    }
    connect(&m_retryModems, &QTimer::timeout, this, &ModemManagerClient::fetchModems);
    connect(&m_sim.retry, &QTimer::timeout, this, [this] { fetch(m_sim); });
    connect(&m_bearer.retry, &QTimer::timeout, this, [this] { fetch(m_bearer); });
}

ModemManagerClient::~ModemManagerClient()
{
    QDBusConnection::disconnectFromBus(m_strConnectionName);
}

void ModemManagerClient::start()
{
    publish();
    fetchModems();
}

void ModemManagerClient::dropBus()
{
    delete m_pOwnerWatch;
    m_pOwnerWatch = nullptr;
    m_bus = QDBusConnection(QString());
    // A broken connection keeps its name until it is dropped: connecting again under the
    // name would give the broken one back.
    QDBusConnection::disconnectFromBus(m_strConnectionName);
}

bool ModemManagerClient::connectToBus()
{
    if (m_bus.isConnected()) {
        return true;
    }
    dropBus();
    m_bus = QDBusConnection::connectToBus(BusCall::systemBusAddress(), m_strConnectionName);
    if (!m_bus.isConnected()) {
        // No bus, no ModemManager.
        m_service = ModemSnapshot::Service::Absent;
        qCWarning(lcModemManager,
                  "ModemManager: the system bus cannot be reached (%s): no modem; trying again "
                  "in %d ms",
                  qUtf8Printable(m_bus.lastError().message()), m_options.nRetryIntervalMs);
        dropBus();
        return false;
    }
    m_bus.connect(QString(), kLocalPath, kLocalInterface, QStringLiteral("Disconnected"), this,
                  SLOT(onBusDisconnected()));
    // Signals are taken from ModemManager's own connection only: QtDBus matches them on
    // the name's current owner.
    m_pOwnerWatch =
        new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    // A change of owner in one step calls both, the end first: from ":1.5" to ":1.9" the old
    // modems are forgotten and then the new ones are read. From ":1.5" to nothing, only the first
    // runs.
    connect(m_pOwnerWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& strOld, const QString& strNew) {
                if (!strOld.isEmpty()) {
                    onServiceUnregistered();
                }
                if (!strNew.isEmpty()) {
                    onServiceRegistered();
                }
            });
    // The subscriptions are made before fetchModems asks for the objects, so a change that comes
    // after the answer was put together still arrives as a signal. The slots take the whole
    // QDBusMessage because they need its path or check its types themselves.
    m_bus.connect(kService, kManagerPath, kObjectManager, QStringLiteral("InterfacesAdded"), this,
                  SLOT(onInterfacesAdded(QDBusMessage)));
    m_bus.connect(kService, kManagerPath, kObjectManager, QStringLiteral("InterfacesRemoved"), this,
                  SLOT(onInterfacesRemoved(QDBusMessage)));
    // An empty path takes the signal from all of ModemManager's objects, as SIMs and bearers
    // report here as well as modems; onPropertiesChanged sorts out which ones count.
    m_bus.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    // ModemManager signals a new state at once, its properties a little later.
    m_bus.connect(kService, QString(), kModemInterface, QStringLiteral("StateChanged"), this,
                  SLOT(onStateChanged(QDBusMessage)));
    return true;
}

void ModemManagerClient::fetchModems()
{
    if (!connectToBus()) {
        publish();
        m_retryModems.start();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kObjectManager,
                                                       QStringLiteral("GetManagedObjects"));
    const quint64 nGeneration = m_nGeneration;
    BusCall::send(m_bus, call, m_options.nCallTimeoutMs, this,
                  [this, nGeneration](const QDBusMessage& reply) {
                      if (nGeneration == m_nGeneration) {
                          onModems(reply);
                      }
                  });
}

// Logs the failure and tells the caller whether to try again. False means ModemManager is not
// there: no timer is needed, as onServiceRegistered starts the reading when it comes. This may set
// m_service, so callers run it before publish.
bool ModemManagerClient::reportFailure(const QDBusMessage& reply, const char* pszCall,
                                       const QString& strPath)
{
    // Timeouts are the bus's own: a reply that is missing earlier is the peer leaving,
    // which the owner's watch tells.
    const CallFailure failure = CallFailure::fromReply(reply, false);
    switch (failure.kind) {
    case CallFailure::Kind::NoModemManager:
        m_service = ModemSnapshot::Service::Absent;
        if (!m_bAbsentLogged) {
            qCWarning(lcModemManager,
                      "ModemManager (%s) is not on the system bus: no modem until it starts",
                      MM_DBUS_SERVICE);
            m_bAbsentLogged = true;
        }
        return false;
    case CallFailure::Kind::TimedOut:
        qCWarning(lcModemManager,
                  "ModemManager did not answer %s on %s within %d ms: trying again in %d ms",
                  pszCall, qUtf8Printable(strPath), m_options.nCallTimeoutMs,
                  m_options.nRetryIntervalMs);
        return true;
    default:
        qCWarning(lcModemManager, "ModemManager: %s on %s failed: %s (%s): trying again in %d ms",
                  pszCall, qUtf8Printable(strPath), qUtf8Printable(failure.strMessage),
                  qUtf8Printable(failure.strName), m_options.nRetryIntervalMs);
        return true;
    }
}

void ModemManagerClient::onModems(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // The old modems go first, so the publish below tells of no modem rather than of values
        // that could not be read again.
        forgetModems();
        const bool bRetry = reportFailure(reply, "GetManagedObjects", kManagerPath);
        publish();
        if (bRetry) {
            m_retryModems.start();
        }
        return;
    }
    const QList<QVariant> listArguments = reply.arguments();
    // An argument count other than one gives an empty signature and so fails the same test. The
    // types must be right before the extraction below, which reads the marshalled data in that
    // shape. On a mismatch the modems known so far stay.
    const QString strSignature =
        listArguments.size() == 1 ? dbusSignature(listArguments.first()) : QString();
    if (strSignature != QLatin1String("a{oa{sa{sv}}}")) {
        qCWarning(lcModemManager,
                  "ModemManager: GetManagedObjects answered with type \"%s\", not "
                  "\"a{oa{sa{sv}}}\": trying again in %d ms",
                  qUtf8Printable(strSignature), m_options.nRetryIntervalMs);
        m_retryModems.start();
        return;
    }
    m_bAbsentLogged = false;
    m_service = ModemSnapshot::Service::Present;
    // The reply is the whole list, so it replaces what was known: a modem missing from it is gone.
    // This also clears the chosen path and the links, and chooseModem then reads the SIM and the
    // bearer anew.
    forgetModems();
    const QDBusArgument argument = listArguments.first().value<QDBusArgument>();
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        QMap<QString, QVariantMap> mapInterfaces;
        argument.beginMapEntry();
        argument >> path >> mapInterfaces;
        argument.endMapEntry();
        if (isModemPath(path.path())) {
            addInterfaces(path.path(), mapInterfaces);
        }
    }
    argument.endMap();
    qCInfo(lcModemManager, "ModemManager: %d modem(s) on the bus", int(m_mapModemPaths.size()));
    chooseModem();
}

void ModemManagerClient::addInterfaces(const QString& strPath,
                                       const QMap<QString, QVariantMap>& mapInterfaces)
{
    // The entry is made for a new modem and found for a known one. An interface in the message
    // replaces its stored properties whole; those not in it stay, as InterfacesAdded may bring
    // just the new ones.
    Interfaces& interfaces = m_hashModems[strPath];
    for (auto it = mapInterfaces.constBegin(); it != mapInterfaces.constEnd(); ++it) {
        interfaces.insert(it.key(), checkedProperties(strPath, it.key(), it.value()));
    }
    m_mapModemPaths.insert(modemKey(strPath), strPath);
}

void ModemManagerClient::forgetModems()
{
    m_hashModems.clear();
    m_mapModemPaths.clear();
    m_strChosen.clear();
    forget(m_sim);
    forget(m_bearer);
}

// Clearing bAwaited matters beyond this object: left set for the SIM, it would hold back the
// snapshot published after the modem is gone. The path goes too, so a later follow of the same
// object reads it again.
void ModemManagerClient::forget(Linked& linked)
{
    linked.strPath.clear();
    linked.mapProperties.clear();
    linked.bPending = false;
    linked.bAwaited = false;
    linked.retry.stop();
}

// Runs after a change to the stored values, since a property may alter the choice or the linked
// paths. Modems are tried in key order: with modems 2 and 10 and no strModem, 2 is used; with
// strModem set to the path or equipment id of 10, it is 10, and with no match, none.
void ModemManagerClient::chooseModem()
{
    QString strChosen;
    for (const QString& strPath : qAsConst(m_mapModemPaths)) {
        const QString strEquipmentId =
            stringProperty(m_hashModems.value(strPath).value(kModemInterface),
                           MM_MODEM_PROPERTY_EQUIPMENTIDENTIFIER);
        if (m_options.strModem.isEmpty() || m_options.strModem == strPath ||
            m_options.strModem == strEquipmentId) {
            strChosen = strPath;
            break;
        }
    }
    if (strChosen != m_strChosen) {
        if (strChosen.isEmpty()) {
            qCInfo(lcModemManager, "ModemManager: no modem%s",
                   m_options.strModem.isEmpty()
                       ? ""
                       : qPrintable(QStringLiteral(" matches \"%1\"").arg(m_options.strModem)));
        } else {
            qCInfo(lcModemManager, "ModemManager: using modem %s", qUtf8Printable(strChosen));
        }
        m_strChosen = strChosen;
    }
    const QVariantMap mapModem =
        strChosen.isEmpty() ? QVariantMap() : m_hashModems.value(strChosen).value(kModemInterface);
    // Both links are followed before publish, so a SIM that has just appeared sets bAwaited in
    // time to hold the snapshot back. Without a modem both paths are empty and the links are
    // forgotten.
    follow(m_sim, pathProperty(mapModem, MM_MODEM_PROPERTY_SIM));
    const QStringList listBearers =
        mapModem.value(QLatin1String(MM_MODEM_PROPERTY_BEARERS)).toStringList();
    follow(m_bearer, listBearers.isEmpty() ? QString() : listBearers.constFirst());
    publish();
}

void ModemManagerClient::follow(Linked& linked, const QString& strPath)
{
    // chooseModem comes here with the same paths again and again; without this test each signal
    // would throw the values away and ask for them anew.
    if (strPath == linked.strPath) {
        return;
    }
    forget(linked);
    linked.strPath = strPath;
    // ModemManager gives "/" where there is no object: it is remembered as the path but not asked
    // for.
    if (!strPath.isEmpty() && strPath != QLatin1String("/")) {
        // Set here alone, for the first read; a retry calls fetch directly and so leaves publish
        // free.
        linked.bAwaited = true;
        fetch(linked);
    }
}

void ModemManagerClient::fetch(Linked& linked)
{
    if (linked.strPath.isEmpty() || !m_bus.isConnected()) {
        // Nothing to wait for: the modem goes on without the object's values.
        linked.bAwaited = false;
        return;
    }
    linked.bPending = true;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, linked.strPath, kProperties,
                                                       QStringLiteral("GetAll"));
    call << linked.strInterface;
    const quint64 nGeneration = m_nGeneration;
    const QString strPath = linked.strPath;
    BusCall::send(m_bus, call, m_options.nCallTimeoutMs, this,
                  [this, &linked, nGeneration, strPath](const QDBusMessage& reply) {
                      // A reply for an object the modem no longer names, or from before
                      // ModemManager restarted, is dropped.
                      if (nGeneration == m_nGeneration && strPath == linked.strPath) {
                          onFetched(linked, reply);
                      }
                  });
}

void ModemManagerClient::onFetched(Linked& linked, const QDBusMessage& reply)
{
    linked.bPending = false;
    // Cleared before the publish calls below; otherwise the snapshot that this read was holding
    // back would still not go out.
    linked.bAwaited = false;
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QByteArray baCall = "GetAll(" + linked.strInterface.toLatin1() + ')';
        if (reportFailure(reply, baCall.constData(), linked.strPath)) {
            linked.retry.start();
        }
        publish();
        return;
    }
    const QList<QVariant> listArguments = reply.arguments();
    const QString strSignature =
        listArguments.size() == 1 ? dbusSignature(listArguments.first()) : QString();
    if (strSignature != QLatin1String("a{sv}")) {
        qCWarning(lcModemManager,
                  "ModemManager: %s: the properties of %s came as type \"%s\", not \"a{sv}\"",
                  qUtf8Printable(linked.strPath), qUtf8Printable(linked.strInterface),
                  qUtf8Printable(strSignature));
        publish();
        return;
    }
    // Replaces the whole map, with it what signals wrote while the call was under way. Messages
    // from one sender arrive in order, so the reply is at least as new as those signals.
    linked.mapProperties =
        checkedProperties(linked.strPath, linked.strInterface, toVariantMap(listArguments.first()));
    publish();
}

void ModemManagerClient::onServiceRegistered()
{
    ++m_nGeneration;
    m_bAbsentLogged = false;
    m_service = ModemSnapshot::Service::Present;
    qCInfo(lcModemManager, "ModemManager is on the system bus: reading its modems");
    fetchModems();
}

void ModemManagerClient::onServiceUnregistered()
{
    // The owner's watch also tells of the name's end when the bus itself goes.
    if (!m_bus.isConnected()) {
        onBusDisconnected();
        return;
    }
    ++m_nGeneration;
    qCWarning(lcModemManager, "ModemManager left the system bus: no modem until it comes back");
    m_service = ModemSnapshot::Service::Absent;
    m_retryModems.stop();
    forgetModems();
    publish();
}

void ModemManagerClient::onBusDisconnected()
{
    // A break can be told twice, by the Disconnected signal and by the watch through
    // onServiceUnregistered. The first call sets the watch to null, and the second stops here.
    if (m_pOwnerWatch == nullptr) {
        return;
    }
    ++m_nGeneration;
    qCWarning(lcModemManager,
              "ModemManager: the connection to the system bus broke: no modem; trying again in "
              "%d ms",
              m_options.nRetryIntervalMs);
    // The connection itself is dropped before the next one is made.
    m_pOwnerWatch->deleteLater();
    // The watch is deleted later, not at once, because this may run inside its own signal, where
    // delete would destroy the sender at work.
    m_pOwnerWatch = nullptr;
    m_service = ModemSnapshot::Service::Absent;
    forgetModems();
    publish();
    m_retryModems.start();
}

void ModemManagerClient::onInterfacesAdded(const QDBusMessage& message)
{
    const QList<QVariant> listArguments = message.arguments();
    if (listArguments.size() != 2 ||
        dbusSignature(listArguments.at(1)) != QLatin1String("a{sa{sv}}")) {
        qCWarning(lcModemManager, "ModemManager: InterfacesAdded of type \"%s\" ignored",
                  qUtf8Printable(message.signature()));
        return;
    }
    const QString strPath = listArguments.at(0).value<QDBusObjectPath>().path();
    if (!isModemPath(strPath)) {
        return;
    }
    const auto mapInterfaces =
        qdbus_cast<QMap<QString, QVariantMap>>(listArguments.at(1).value<QDBusArgument>());
    addInterfaces(strPath, mapInterfaces);
    qCInfo(lcModemManager, "ModemManager: modem %s added", qUtf8Printable(strPath));
    chooseModem();
}

void ModemManagerClient::onInterfacesRemoved(const QDBusMessage& message)
{
    const QList<QVariant> listArguments = message.arguments();
    if (listArguments.size() != 2) {
        return;
    }
    const QString strPath = listArguments.at(0).value<QDBusObjectPath>().path();
    // Removed SIMs and bearers are not in the table and end here; their links change when the
    // modem's own properties name another path.
    const auto itModem = m_hashModems.find(strPath);
    if (itModem == m_hashModems.end()) {
        return;
    }
    for (const QString& strInterface : listArguments.at(1).toStringList()) {
        itModem->remove(strInterface);
    }
    // A modem without its Modem interface is gone.
    if (!itModem->contains(kModemInterface)) {
        m_hashModems.erase(itModem);
        m_mapModemPaths.remove(modemKey(strPath));
        qCInfo(lcModemManager, "ModemManager: modem %s removed", qUtf8Printable(strPath));
    }
    chooseModem();
}

void ModemManagerClient::onPropertiesChanged(const QDBusMessage& message)
{
    const QList<QVariant> listArguments = message.arguments();
    if (listArguments.size() != 3 || dbusSignature(listArguments.at(1)) != QLatin1String("a{sv}")) {
        return;
    }
    const QString strPath = message.path();
    const QString strInterface = listArguments.at(0).toString();
    const QVariantMap mapChanged =
        checkedProperties(strPath, strInterface, toVariantMap(listArguments.at(1)));
    const QStringList listInvalidated = listArguments.at(2).toStringList();

    QVariantMap* pTarget = nullptr;
    const auto itModem = m_hashModems.find(strPath);
    // A known modem takes changes for any of its interfaces; the SIM and the bearer count only for
    // the object being followed and their one interface. The pointer may lead into m_hashModems,
    // so that table must not gain or lose entries until the last use below.
    if (itModem != m_hashModems.end()) {
        pTarget = &(*itModem)[strInterface];
    } else if (strPath == m_sim.strPath && strInterface == m_sim.strInterface) {
        pTarget = &m_sim.mapProperties;
    } else if (strPath == m_bearer.strPath && strInterface == m_bearer.strInterface) {
        pTarget = &m_bearer.mapProperties;
    } else {
        return;
    }
    for (auto it = mapChanged.constBegin(); it != mapChanged.constEnd(); ++it) {
        pTarget->insert(it.key(), it.value());
    }
    // Counts reports, not changes: the same state told twice raises the number by two, which the
    // state value alone would not show. Reports of modems not in use are left out.
    if (strPath == m_strChosen && strInterface == kUssdInterface &&
        mapChanged.contains(QLatin1String(MM_MODEM_MODEM3GPP_USSD_PROPERTY_STATE))) {
        ++m_nUssdStateReports;
    }
    // Invalidated names come without a value, so the old one is removed and the readers' defaults
    // apply until the next report. This follows the inserts, so a name in both lists ends up
    // removed.
    for (const QString& strName : listInvalidated) {
        pTarget->remove(strName);
    }
    chooseModem();
}

void ModemManagerClient::onStateChanged(const QDBusMessage& message)
{
    // The three arguments are the old state, the new one and the reason; for (8, 11, 1) the stored
    // state becomes 11. The signature test also makes sure that the second argument is there.
    const auto itModem = m_hashModems.find(message.path());
    if (itModem == m_hashModems.end() || message.signature() != QLatin1String("iiu")) {
        return;
    }
    (*itModem)[kModemInterface].insert(QLatin1String(MM_MODEM_PROPERTY_STATE),
                                       message.arguments().at(1));
    chooseModem();
}

ModemSnapshot ModemManagerClient::snapshot() const
{
    ModemSnapshot snapshot;
    snapshot.service = m_service;
    if (m_strChosen.isEmpty()) {
        return snapshot;
    }
    const Interfaces interfaces = m_hashModems.value(m_strChosen);
    const QVariantMap mapModem = interfaces.value(kModemInterface);
    const QVariantMap map3gpp = interfaces.value(k3gppInterface);
    snapshot.bPresent = true;
    snapshot.strModemPath = m_strChosen;
    snapshot.strEquipmentId = stringProperty(mapModem, MM_MODEM_PROPERTY_EQUIPMENTIDENTIFIER);
    snapshot.strManufacturer = stringProperty(mapModem, MM_MODEM_PROPERTY_MANUFACTURER);
    snapshot.strModel = stringProperty(mapModem, MM_MODEM_PROPERTY_MODEL);
    // Read as signed, since ModemManager's failed state is -1.
    snapshot.nState = ModemSnapshot::modemState(
        mapModem.value(QLatin1String(MM_MODEM_PROPERTY_STATE), int(MM_MODEM_STATE_UNKNOWN))
            .toLongLong());
    snapshot.nAccessTechnologies = uintProperty(mapModem, MM_MODEM_PROPERTY_ACCESSTECHNOLOGIES);
    snapshot.nSignalQuality = uintProperty(mapModem, MM_MODEM_PROPERTY_SIGNALQUALITY);
    // Blank entries are dropped here, so they take no place in the list: " " and " 123 " give one
    // number, "123".
    for (const QString& strNumber :
         mapModem.value(QLatin1String(MM_MODEM_PROPERTY_OWNNUMBERS)).toStringList()) {
        if (!strNumber.trimmed().isEmpty()) {
            snapshot.listOwnNumbers.append(strNumber.trimmed());
        }
    }
    snapshot.nUnlockRequired = uintProperty(mapModem, MM_MODEM_PROPERTY_UNLOCKREQUIRED);
    const QVariantMap mapRetries =
        mapModem.value(QLatin1String(MM_MODEM_PROPERTY_UNLOCKRETRIES)).toMap();
    for (auto it = mapRetries.cbegin(); it != mapRetries.cend(); ++it) {
        snapshot.mapUnlockRetries.insert(it.key().toUInt(), it.value().toUInt());
    }
    // The default is given outright because a plain 0 would read as idle, not unknown.
    snapshot.nRegistrationState = ModemSnapshot::registrationState(
        map3gpp
            .value(QLatin1String(MM_MODEM_MODEM3GPP_PROPERTY_REGISTRATIONSTATE),
                   uint(MM_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN))
            .toLongLong());
    snapshot.strOperatorCode = stringProperty(map3gpp, MM_MODEM_MODEM3GPP_PROPERTY_OPERATORCODE);
    snapshot.strOperatorName = stringProperty(map3gpp, MM_MODEM_MODEM3GPP_PROPERTY_OPERATORNAME);
    snapshot.strSimPath = m_sim.strPath;
    snapshot.strImsi = stringProperty(m_sim.mapProperties, MM_SIM_PROPERTY_IMSI);
    snapshot.strSimOperatorId =
        stringProperty(m_sim.mapProperties, MM_SIM_PROPERTY_OPERATORIDENTIFIER);
    snapshot.strSimOperatorName = stringProperty(m_sim.mapProperties, MM_SIM_PROPERTY_OPERATORNAME);
    const QVariantMap& mapBearer = m_bearer.mapProperties;
    snapshot.strBearerPath = m_bearer.strPath;
    snapshot.bBearerConnected =
        mapBearer.value(QLatin1String(MM_BEARER_PROPERTY_CONNECTED)).toBool();
    snapshot.strBearerInterface = stringProperty(mapBearer, MM_BEARER_PROPERTY_INTERFACE);
    // IPv4 comes first and wins; IPv6 fills in the method or the address only where IPv4 left it
    // unknown or empty.
    for (const char* pszConfig : {MM_BEARER_PROPERTY_IP4CONFIG, MM_BEARER_PROPERTY_IP6CONFIG}) {
        const QVariantMap mapConfig = mapBearer.value(QLatin1String(pszConfig)).toMap();
        const unsigned int nMethod = mapConfig.value(QStringLiteral("method")).toUInt();
        if (snapshot.nBearerIpMethod == MM_BEARER_IP_METHOD_UNKNOWN) {
            snapshot.nBearerIpMethod = nMethod;
        }
        if (snapshot.strIpAddress.isEmpty()) {
            snapshot.strIpAddress = mapConfig.value(QStringLiteral("address")).toString();
        }
    }
    const QVariantMap mapUssd = interfaces.value(kUssdInterface);
    snapshot.nUssdState = ModemSnapshot::ussdSessionState(
        uintProperty(mapUssd, MM_MODEM_MODEM3GPP_USSD_PROPERTY_STATE));
    snapshot.nUssdStateReports = m_nUssdStateReports;
    snapshot.strUssdNetworkRequest =
        stringProperty(mapUssd, MM_MODEM_MODEM3GPP_USSD_PROPERTY_NETWORKREQUEST);
    snapshot.strUssdNetworkNotification =
        stringProperty(mapUssd, MM_MODEM_MODEM3GPP_USSD_PROPERTY_NETWORKNOTIFICATION);
    return snapshot;
}

// Only the SIM can hold a snapshot back. A bearer still being read does not: its path goes out
// first, and its values follow when onFetched publishes again.
void ModemManagerClient::publish()
{
    // While a new SIM is read for the first time, the modem is not handed on, so that the
    // host sees one change and not a SIM-less modem first. Once that read has answered
    // or failed, the modem's own changes go on at once: a SIM that cannot be read is one
    // without data, and its retries hold nothing back.
    if (!m_sim.bAwaited) {
        m_publish(snapshot());
    }
}

} // namespace mm
