// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/DialupChooser.h>

#include "ServicesLog.h"

#include <CommonUtils.h>
#include <ModemManager.h>
#include <modemmanager/ModemManagerService.h>
#include <modemmanager/ModemWatch.h>
#include <modemservices/ModemDialup.h>
#include <modemservices/NetworkManagerClient.h>
#include <modemservices/NetworkManagerDialup.h>

namespace mm {

// Puts one dial-up interface in front of two backends, ModemManager's Simple.Connect and
// NetworkManager, and passes calls to the one in use. The constructor subscribes to both, and the
// handlers for their connection changes and failures drop what comes from the backend not in use,
// so listeners hear one source at a time. A change in the NetworkManager client runs choose()
// again, which may switch the backend and then reports its connection state. m_bNetworkManager is
// the state behind all this: chosen(), the filters and isConnecting() read it.
DialupChooser::DialupChooser(ModemDialup& modemManager, NetworkManagerDialup& networkManager,
                             NetworkManagerClient& client, ModemWatch& watch, Mode mode,
                             QObject* pParent)
    : QObject(pParent)
    , m_modemManager(modemManager)
    , m_networkManager(networkManager)
    , m_client(client)
    , m_mode(mode)
{
    connect(&m_modemManager, &ModemDialup::connectionChanged, this, [this](bool bConnected) {
        if (!m_bNetworkManager) {
            report(bConnected);
        }
    });
    connect(&m_networkManager, &NetworkManagerDialup::connectionChanged, this,
            [this](bool bConnected) {
                if (m_bNetworkManager) {
                    report(bConnected);
                }
            });
    connect(&m_modemManager, &ModemDialup::failed, this,
            [this](ModemCommands::Command command, const CallFailure& failure) {
                if (!m_bNetworkManager) {
                    emit failed(command, failure);
                }
            });
    connect(&m_networkManager, &NetworkManagerDialup::failed, this, [this](const QString& strText) {
        if (m_bNetworkManager) {
            emit networkManagerFailed(strText);
        }
    });
    connect(&m_client, &NetworkManagerClient::changed, this, &DialupChooser::choose);
    connect(&watch, &ModemWatch::changed, this, &DialupChooser::onModemChanged);
    // Has to be set before chosen() is called below, which reads it. In Auto the start is
    // ModemManager, until choose() has looked at the client.
    m_bNetworkManager = m_mode == Mode::NetworkManager;
    m_bConnected = chosen().IsConnected();
    choose();
}

// The text is trimmed and lowercased first, so " NetworkManager " counts as networkmanager.
// Anything unknown gives Auto, and pProblems, which may be null, hears of it only when the text is
// neither empty nor auto.
DialupChooser::Mode DialupChooser::modeFromHostSettings(QStringList* pProblems)
{
    const QString strMode =
        CommonUtils::GetSettings(QStringLiteral("ModemManager"), QStringLiteral("Dialup"))
            .trimmed()
            .toLower();
    if (strMode == QLatin1String("networkmanager")) {
        return Mode::NetworkManager;
    }
    if (strMode == QLatin1String("modemmanager")) {
        return Mode::ModemManager;
    }
    if (!strMode.isEmpty() && strMode != QLatin1String("auto") && pProblems) {
        pProblems->append(QStringLiteral("ModemManager/Dialup: \"%1\" is not auto, "
                                         "networkmanager or modemmanager; auto applies")
                              .arg(strMode));
    }
    return Mode::Auto;
}

// A fixed mode ignores the client; in Auto NetworkManager is used only while the client says that
// it manages the modem.
void DialupChooser::choose()
{
    const bool bNetworkManager =
        m_mode == Mode::NetworkManager || (m_mode == Mode::Auto && m_client.modem().managesModem());
    if (bNetworkManager != m_bNetworkManager) {
        // Stored before choiceChanged goes out, so a slot that calls back into this object already
        // gets the new backend.
        m_bNetworkManager = bNetworkManager;
        qCInfo(lcModemServices, "Dial-up: %s",
               bNetworkManager ? "through NetworkManager, which manages the modem"
                               : "with ModemManager's Simple.Connect");
        emit choiceChanged(bNetworkManager);
    }
    // The other service may see the modem otherwise.
    report(chosen().IsConnected());
}

// Compares with the last state reported, not with the backend's own last state: a switch between
// two backends that are both connected stays silent.
void DialupChooser::report(bool bConnected)
{
    if (bConnected != m_bConnected) {
        m_bConnected = bConnected;
        emit connectionChanged(bConnected);
    }
}

void DialupChooser::onModemChanged(const ModemSnapshot&, const ModemSnapshot& now)
{
    // A bearer of Simple.Connect whose interface needs its IP set up: nothing does that
    // without NetworkManager.
    const bool bUnconfigured = !m_bNetworkManager && now.bBearerConnected &&
                               now.nBearerIpMethod != MM_BEARER_IP_METHOD_PPP &&
                               !now.strBearerInterface.isEmpty();
    // One warning for each bearer: further snapshots with the path last told of end here, while a
    // bearer with a new path is told of again.
    if (!bUnconfigured || now.strBearerPath == m_strToldBearer) {
        return;
    }
    m_strToldBearer = now.strBearerPath;
    qCWarning(lcModemServices,
              "Dial-up: the bearer %s is connected, but nothing configures its interface %s "
              "(no NetworkManager): the modem is connected, the computer is not online",
              qUtf8Printable(now.strBearerPath), qUtf8Printable(now.strBearerInterface));
    emit notice(tr("Connected, but nothing configures the interface %1: without NetworkManager "
                   "the computer is not online")
                    .arg(now.strBearerInterface));
}

bool DialupChooser::isConnecting() const
{
    // With NetworkManager, a busy dial-up or an activating device is enough; with ModemManager
    // only the modem's own state counts.
    if (m_bNetworkManager) {
        return m_networkManager.isBusy() || m_client.modem().isActivating();
    }
    return ModemManagerService::snapshot().nState == MM_MODEM_STATE_CONNECTING;
}

int DialupChooser::ToggleConnection()
{
    return chosen().ToggleConnection();
}

bool DialupChooser::IsConnected()
{
    return chosen().IsConnected();
}

IDialupUIService& DialupChooser::chosen()
{
    if (m_bNetworkManager) {
        return m_networkManager;
    }
    return m_modemManager;
}

} // namespace mm
