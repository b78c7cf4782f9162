// SPDX-License-Identifier: BSD-3-Clause
// The home page's body on a real modem: what ModemManager reports of it and, when
// NetworkManager runs the connection, its name and IP configuration, kept current.
#pragma once

#include <modemmanager/ModemSnapshot.h>
#include <modemservices/ConnectSettings.h>
#include <modemservices/NetworkManagerModem.h>

#include <QHash>
#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QPushButton;

namespace dashboard {

class ModemHomePage : public QWidget
{
    Q_OBJECT
public:
    explicit ModemHomePage(QWidget* pParent = nullptr);

    // The text a field shows now ("manufacturer", "model", "operator", "operatorId",
    // "registration", "technology", "signal", "imsi", "number", "lock", "connection",
    // "ip", "apn", "networkManager", "ipv4", "ipv6", "dns").
    QString field(const QString& strKey) const;

public Q_SLOTS:
    void showModem(const mm::ModemSnapshot& modem);
    void showNetworkManager(const mm::NetworkManagerModem& modem);
    // The access point of the last connect, and where it came from.
    void showConnectSettings(const mm::ConnectSettings& settings);

Q_SIGNALS:
    // The person asks to enter the SIM's code.
    void unlockRequested();

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    // The labels, and the words for the modem last shown, in the current language.
    void retranslate();
    void setField(const QString& strKey, const QString& strText);

    QHash<QString, QLabel*> m_hashLabels;
    QHash<QString, QLabel*> m_hashFields;
    void showApn();

    mm::ModemSnapshot m_modem;
    mm::NetworkManagerModem m_networkManager;
    mm::ConnectSettings m_settings;
    bool m_bSettingsKnown = false;
    QPushButton* m_pUnlock;
};

// Words for ModemManager's values, as the page shows them, in the current language.
QString registrationText(unsigned int nRegistrationState);
QString accessTechnologyText(unsigned int nAccessTechnologies);
QString modemStateText(int nState);

} // namespace dashboard
