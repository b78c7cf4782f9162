// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/NetworkManagerDialup.h>

#include "NetworkManagerErrors.h"
#include "NetworkManagerReasons.h"
#include "ServicesLog.h"

#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>
#include <modemservices/ApnChooser.h>
#include <modemservices/ConnectSettings.h>
#include <modemservices/GsmSettings.h>
#include <modemservices/NetworkManagerClient.h>
#include <modemservices/SimUnlock.h>

#include <nm-dbus-interface.h>

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QUuid>

#include <cstring>

namespace mm {
namespace {

// Connects or disconnects the modem through NetworkManager's D-Bus methods and reports the outcome
// by signals. A toggle either deactivates the active connection or, after the SIM unlock, asks for
// the settings of the available connections and activates the gsm one with the newest timestamp,
// or else adds a new one from the chooser's settings. m_bPending is set while replies are awaited
// and makes another toggle fail; m_listAsked, m_strBest and m_nBestTimestamp carry the search from
// reply to reply. State is read from the client's snapshot, whose changes lead to
// connectionChanged, while failures end in failed.
const QLatin1String kManagerPath(NM_DBUS_PATH);
const QLatin1String kManager(NM_DBUS_INTERFACE);

// D-Bus has no empty object path, so an empty string becomes "/", which NetworkManager takes as
// "none given".
QVariant objectPath(const QString& strPath)
{
    return QVariant::fromValue(QDBusObjectPath(strPath.isEmpty() ? QStringLiteral("/") : strPath));
}

} // namespace

NetworkManagerDialup::NetworkManagerDialup(NetworkManagerClient& client, ModemWatch& watch,
                                           SimUnlock& unlock, ApnChooser& chooser,
                                           int nCallTimeoutMs, QObject* pParent)
    : QObject(pParent)
    , m_client(client)
    , m_watch(watch)
    , m_unlock(unlock)
    , m_chooser(chooser)
    , m_nCallTimeoutMs(nCallTimeoutMs)
{
    // Qt can marshal the nested settings map as an argument of AddAndActivateConnection only once
    // its type is registered.
    qDBusRegisterMetaType<NetworkManagerSettings>();
    // The modem known now is followed at once, since the signal connected next tells only of later
    // changes.
    m_client.followModem(m_watch.snapshot().strModemPath);
    connect(&m_watch, &ModemWatch::changed, this,
            [this](const ModemSnapshot&, const ModemSnapshot& now) {
                m_client.followModem(now.strModemPath);
            });
    connect(&m_client, &NetworkManagerClient::changed, this, &NetworkManagerDialup::onChanged);
    connect(&m_client, &NetworkManagerClient::activationFailed, this,
            &NetworkManagerDialup::onActivationFailed);
}

// False while an activation is still in progress, although ToggleConnection counts that as
// connected.
bool NetworkManagerDialup::IsConnected()
{
    return m_client.modem().isActivated();
}

// Returns 0 when a disconnect was sent or the connect path was entered, 1 when it was refused or
// could not be sent. A 0 is no success yet: later failures arrive through the failed signal.
int NetworkManagerDialup::ToggleConnection()
{
    const NetworkManagerModem& modem = m_client.modem();
    if (modem.service != NetworkManagerModem::Service::Present) {
        fail(tr("NetworkManager is not running: nothing was connected"));
        return 1;
    }
    if (!modem.bDevice) {
        fail(tr("NetworkManager has no device for the modem: nothing was connected"));
        return 1;
    }
    if (!modem.managesModem()) {
        fail(tr("NetworkManager does not manage the modem: nothing was connected"));
        return 1;
    }
    if (m_bPending) {
        fail(tr("A connect or disconnect is on its way already"));
        return 1;
    }
    // Activation in progress counts as connected: a second click stops it.
    if ((modem.isActivating() || modem.isActivated()) && !modem.strActivePath.isEmpty()) {
        deactivate(modem);
        // m_bPending was false on the way here, so it is true now only if send() got the call out.
        return m_bPending ? 0 : 1;
    }
    // The SIM's code first, where it wants one: NetworkManager would only fail on it.
    m_unlock.unlockThen([this] { activate(m_client.modem()); });
    return 0;
}

void NetworkManagerDialup::activate(const NetworkManagerModem& modem)
{
    // What an earlier search left must go first: an old m_strBest with a newer timestamp would win
    // over the connections asked now.
    m_listAsked.clear();
    m_strBest.clear();
    m_nBestTimestamp = 0;
    if (modem.listAvailableConnections.isEmpty()) {
        addAndActivate();
        return;
    }
    // The most recently used gsm connection: each one's settings tell its type and time.
    m_bPending = true;
    for (const QString& strPath : modem.listAvailableConnections) {
        QString strError;
        // Noted before its call, because onSettings accepts only replies for paths in this list.
        m_listAsked.append(strPath);
        if (!m_client.call(
                strPath, QStringLiteral(NM_DBUS_INTERFACE_SETTINGS_CONNECTION),
                QStringLiteral("GetSettings"), {}, m_nCallTimeoutMs,
                [this, strPath](const QDBusMessage& reply) { onSettings(strPath, reply); },
                &strError)) {
            m_bPending = false;
            // With the list empty, onSettings drops the replies to calls already sent, so no
            // activation follows the failure reported here.
            m_listAsked.clear();
            qCWarning(lcModemServices, "NetworkManager: connect not sent: %s",
                      qUtf8Printable(strError));
            fail(tr("The connect failed: %1").arg(tr("the system bus cannot be reached")));
            return;
        }
    }
}

// Takes one GetSettings reply, keeps the best gsm connection so far and goes on to the activation
// after the last one. Replies may come in any order.
void NetworkManagerDialup::onSettings(const QString& strPath, const QDBusMessage& reply)
{
    if (!m_listAsked.removeOne(strPath)) {
        return;
    }
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError error(reply);
        qCWarning(lcModemServices, "NetworkManager: GetSettings on %s failed: %s (%s)",
                  qUtf8Printable(strPath), qUtf8Printable(error.message()),
                  qUtf8Printable(error.name()));
    } else if (reply.signature() == QLatin1String("a{sa{sv}}")) {
        // The signature was compared first, so there is exactly one argument here and it has the
        // shape the cast expects.
        const auto settings = qdbus_cast<NetworkManagerSettings>(
            reply.arguments().constFirst().value<QDBusArgument>());
        const QVariantMap mapConnection = settings.value(QStringLiteral("connection"));
        const quint64 nTimestamp = mapConnection.value(QStringLiteral("timestamp")).toULongLong();
        // With gsm at 100, wifi at 300 and gsm at 200, the last is chosen. A missing timestamp
        // reads as 0, so the empty check is what lets a never used gsm connection be taken at all;
        // on equal times the first to answer stays.
        if (mapConnection.value(QStringLiteral("type")).toString() == QLatin1String("gsm") &&
            (m_strBest.isEmpty() || nTimestamp > m_nBestTimestamp)) {
            m_strBest = strPath;
            m_nBestTimestamp = nTimestamp;
        }
    }
    // Failed replies were taken off the list too, so one bad connection does not hold up the rest.
    // If none was usable, m_strBest is empty and a new connection is added.
    if (m_listAsked.isEmpty()) {
        m_bPending = false;
        activateChosen();
    }
}

void NetworkManagerDialup::activateChosen()
{
    if (m_strBest.isEmpty()) {
        addAndActivate();
        return;
    }
    qCInfo(lcModemServices, "NetworkManager: activating %s on %s", qUtf8Printable(m_strBest),
           qUtf8Printable(m_client.modem().strDevicePath));
    // The arguments are the connection, the device and the specific object, where "/" leaves the
    // choice to NetworkManager.
    send(
        QT_TR_NOOP("connect"), QStringLiteral("ActivateConnection"),
        {objectPath(m_strBest), objectPath(m_client.modem().strDevicePath), objectPath(QString())});
}

void NetworkManagerDialup::addAndActivate()
{
    // After the unlock the SIM's operator, and so the customisation, may be another.
    m_chooser.settingsThen(
        ModemManagerService::snapshot(), ModemManagerService::customisationName(),
        [this](const ConnectSettings& settings) { addAndActivateWith(settings); });
}

void NetworkManagerDialup::addAndActivateWith(const ConnectSettings& settings)
{
    const ModemSnapshot modem = ModemManagerService::snapshot();
    // The name of the network in use comes first, then the SIM's operator, then a fixed text, so
    // the new connection never has an empty name.
    QString strName =
        modem.strOperatorName.isEmpty() ? modem.strSimOperatorName : modem.strOperatorName;
    if (strName.isEmpty()) {
        strName = QStringLiteral("Mobile broadband");
    }
    // A fresh UUID keeps the new connection apart from stored ones. NetworkManager writes UUIDs
    // without the braces that QUuid adds by default.
    const NetworkManagerSettings mapSettings = gsmConnectionSettings(
        settings, strName, QUuid::createUuid().toString(QUuid::WithoutBraces));
    qCInfo(lcModemServices, "NetworkManager: adding the gsm connection \"%s\" on %s",
           qUtf8Printable(strName), qUtf8Printable(m_client.modem().strDevicePath));
    send(QT_TR_NOOP("connect"), QStringLiteral("AddAndActivateConnection"),
         {QVariant::fromValue(mapSettings), objectPath(m_client.modem().strDevicePath),
          objectPath(QString())});
}

void NetworkManagerDialup::deactivate(const NetworkManagerModem& modem)
{
    qCInfo(lcModemServices, "NetworkManager: deactivating %s", qUtf8Printable(modem.strActivePath));
    send(QT_TR_NOOP("disconnect"), QStringLiteral("DeactivateConnection"),
         {objectPath(modem.strActivePath)});
}

// Sends one call to NetworkManager's main object; false means it never left and the failure was
// already reported. pszWhat is kept as a bare pointer until the reply, so it must be a string
// literal. It stays untranslated for the log and for the comparison in onAnswer, and is translated
// only for the user.
bool NetworkManagerDialup::send(const char* pszWhat, const QString& strMethod,
                                const QVariantList& listArguments)
{
    QString strError;
    if (!m_client.call(
            kManagerPath, kManager, strMethod, listArguments, m_nCallTimeoutMs,
            [this, pszWhat](const QDBusMessage& reply) { onAnswer(pszWhat, reply); }, &strError)) {
        qCWarning(lcModemServices, "NetworkManager: %s not sent: %s", pszWhat,
                  qUtf8Printable(strError));
        fail(tr("The %1 failed: %2").arg(tr(pszWhat), tr("the system bus cannot be reached")));
        return false;
    }
    // Set only for a call that was sent: no reply would come to clear it otherwise, and each later
    // toggle would be refused.
    m_bPending = true;
    return true;
}

void NetworkManagerDialup::onAnswer(const char* pszWhat, const QDBusMessage& reply)
{
    // Cleared for success and error alike, before anything is emitted, so a slot may toggle again
    // straight away.
    m_bPending = false;
    if (reply.type() != QDBusMessage::ErrorMessage) {
        // ActivateConnection answers with the active connection, AddAndActivateConnection
        // with the new connection first.
        const QList<QVariant> listArguments = reply.arguments();
        if (std::strcmp(pszWhat, "connect") == 0 && !listArguments.isEmpty()) {
            // The active connection is the last argument in both answers, so one line serves both
            // methods.
            m_strRequested = listArguments.constLast().value<QDBusObjectPath>().path();
            // The same state on both sides shows no difference, so this call logs and emits
            // nothing.
            onChanged(m_client.modem(), m_client.modem());
        }
        return;
    }
    const QDBusError error(reply);
    qCWarning(lcModemServices, "NetworkManager: the %s failed: %s (%s)", pszWhat,
              qUtf8Printable(error.message()), qUtf8Printable(error.name()));
    fail(tr("The %1 failed: %2").arg(tr(pszWhat), networkManagerErrorText(error)));
}

// Only tells the user. It leaves m_bPending alone, so a caller that had set it must clear it
// first.
void NetworkManagerDialup::fail(const QString& strText)
{
    emit failed(strText);
}

void NetworkManagerDialup::onChanged(const NetworkManagerModem& before,
                                     const NetworkManagerModem& now)
{
    if (!m_strRequested.isEmpty() && (now.strActivePath != m_strRequested || now.isActivated() ||
                                      now.nState == NM_DEVICE_STATE_FAILED)) {
        m_strRequested.clear();
    }
    if (before.nState != now.nState || before.bDevice != now.bDevice) {
        qCInfo(lcModemServices, "NetworkManager: the modem's device %s is in state %u (reason %u)",
               qUtf8Printable(now.bDevice ? now.strDevicePath : QStringLiteral("(none)")),
               now.nState, now.nStateReason);
    }
    // Only crossing the activated state is signalled: going from preparing to configuring emits
    // nothing, while going from activated to deactivating emits false.
    if (before.isActivated() != now.isActivated()) {
        qCInfo(lcModemServices, "Dial-up: %s through NetworkManager",
               now.isActivated() ? "connected" : "not connected");
        emit connectionChanged(now.isActivated());
    }
}

// Handles an activation that failed after NetworkManager had accepted the call; an error in the
// reply itself goes through onAnswer.
void NetworkManagerDialup::onActivationFailed(unsigned int nReason)
{
    const QString strReason = deviceStateReasonText(nReason);
    qCWarning(lcModemServices, "NetworkManager: the activation on %s failed: %s (reason %u)",
              qUtf8Printable(m_client.modem().strDevicePath), qUtf8Printable(strReason), nReason);
    fail(tr("The connection failed: %1").arg(strReason));
}

} // namespace mm
