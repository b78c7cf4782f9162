// SPDX-License-Identifier: BSD-3-Clause
#include "ModemHomePage.h"

#include <modemmanager/ModemSnapshot.h>

#include <ModemManager.h>

#include <QFormLayout>
#include <QLabel>

#include <utility>

namespace dashboard {

namespace {

const std::pair<const char*, const char*> kFields[] = {{"manufacturer", "Manufacturer"},
                                                       {"model", "Model"},
                                                       {"operator", "Operator"},
                                                       {"operatorId", "Operator id"},
                                                       {"registration", "Registration"},
                                                       {"technology", "Access technology"},
                                                       {"signal", "Signal quality"},
                                                       {"imsi", "IMSI"},
                                                       {"number", "Own number"},
                                                       {"connection", "Connection"},
                                                       {"ip", "IP address"}};

QString orDash(const QString& strText)
{
    return strText.isEmpty() ? QStringLiteral("–") : strText;
}

} // namespace

QString registrationText(unsigned int nRegistrationState)
{
    switch (nRegistrationState) {
    case MM_MODEM_3GPP_REGISTRATION_STATE_IDLE:
        return QStringLiteral("not registered");
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME:
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME_SMS_ONLY:
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME_CSFB_NOT_PREFERRED:
        return QStringLiteral("home network");
    case MM_MODEM_3GPP_REGISTRATION_STATE_SEARCHING:
        return QStringLiteral("searching");
    case MM_MODEM_3GPP_REGISTRATION_STATE_DENIED:
        return QStringLiteral("denied");
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_SMS_ONLY:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_CSFB_NOT_PREFERRED:
        return QStringLiteral("roaming");
    case MM_MODEM_3GPP_REGISTRATION_STATE_EMERGENCY_ONLY:
        return QStringLiteral("emergency calls only");
    default:
        return QStringLiteral("unknown");
    }
}

QString accessTechnologyText(unsigned int nAccessTechnologies)
{
    // The fastest one the modem uses.
    const std::pair<unsigned int, const char*> kTechnologies[] = {
        {MM_MODEM_ACCESS_TECHNOLOGY_5GNR, "5G NR"},
        {MM_MODEM_ACCESS_TECHNOLOGY_LTE, "LTE"},
        {MM_MODEM_ACCESS_TECHNOLOGY_HSPA_PLUS, "HSPA+"},
        {MM_MODEM_ACCESS_TECHNOLOGY_HSPA, "HSPA"},
        {MM_MODEM_ACCESS_TECHNOLOGY_HSUPA, "HSUPA"},
        {MM_MODEM_ACCESS_TECHNOLOGY_HSDPA, "HSDPA"},
        {MM_MODEM_ACCESS_TECHNOLOGY_UMTS, "UMTS"},
        {MM_MODEM_ACCESS_TECHNOLOGY_EDGE, "EDGE"},
        {MM_MODEM_ACCESS_TECHNOLOGY_GPRS, "GPRS"},
        {MM_MODEM_ACCESS_TECHNOLOGY_GSM, "GSM"}};
    for (const auto& technology : kTechnologies) {
        if (nAccessTechnologies & technology.first) {
            return QLatin1String(technology.second);
        }
    }
    return nAccessTechnologies == 0 ? QStringLiteral("none") : QStringLiteral("other");
}

QString modemStateText(int nState)
{
    switch (nState) {
    case MM_MODEM_STATE_FAILED:
        return QStringLiteral("failed");
    case MM_MODEM_STATE_LOCKED:
        return QStringLiteral("SIM locked");
    case MM_MODEM_STATE_DISABLED:
    case MM_MODEM_STATE_DISABLING:
        return QStringLiteral("disabled");
    case MM_MODEM_STATE_ENABLING:
    case MM_MODEM_STATE_ENABLED:
    case MM_MODEM_STATE_SEARCHING:
        return QStringLiteral("not registered");
    case MM_MODEM_STATE_REGISTERED:
        return QStringLiteral("not connected");
    case MM_MODEM_STATE_DISCONNECTING:
        return QStringLiteral("disconnecting");
    case MM_MODEM_STATE_CONNECTING:
        return QStringLiteral("connecting");
    case MM_MODEM_STATE_CONNECTED:
        return QStringLiteral("connected");
    default:
        return QStringLiteral("unknown");
    }
}

ModemHomePage::ModemHomePage(QWidget* pParent)
    : QWidget(pParent)
{
    setObjectName(QStringLiteral("modemHomePage"));
    auto* pLayout = new QFormLayout(this);
    for (const auto& field : kFields) {
        auto* pValue = new QLabel;
        pValue->setObjectName(QStringLiteral("modemField_") + QLatin1String(field.first));
        // Operator names and numbers come from the network: never rich text.
        pValue->setTextFormat(Qt::PlainText);
        pValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pLayout->addRow(QLatin1String(field.second) + QLatin1Char(':'), pValue);
        m_hashFields.insert(QLatin1String(field.first), pValue);
    }
}

QString ModemHomePage::field(const QString& strKey) const
{
    const QLabel* pLabel = m_hashFields.value(strKey);
    return pLabel ? pLabel->text() : QString();
}

void ModemHomePage::setField(const QString& strKey, const QString& strText)
{
    if (QLabel* pLabel = m_hashFields.value(strKey)) {
        pLabel->setText(strText);
    }
}

void ModemHomePage::showModem(const mm::ModemSnapshot& modem)
{
    if (!modem.bPresent) {
        for (auto it = m_hashFields.cbegin(); it != m_hashFields.cend(); ++it) {
            it.value()->setText(QStringLiteral("–"));
        }
        setField(QStringLiteral("connection"), modem.service == mm::ModemSnapshot::Service::Absent
                                                   ? QStringLiteral("ModemManager is not running")
                                                   : QStringLiteral("no modem"));
        return;
    }
    setField(QStringLiteral("manufacturer"), orDash(modem.strManufacturer));
    setField(QStringLiteral("model"), orDash(modem.strModel));
    setField(
        QStringLiteral("operator"),
        orDash(modem.strOperatorName.isEmpty() ? modem.strSimOperatorName : modem.strOperatorName));
    setField(QStringLiteral("operatorId"), orDash(modem.operatorId()));
    setField(QStringLiteral("registration"), registrationText(modem.nRegistrationState));
    setField(QStringLiteral("technology"), accessTechnologyText(modem.nAccessTechnologies));
    setField(QStringLiteral("signal"), QStringLiteral("%1 %").arg(modem.nSignalQuality));
    setField(QStringLiteral("imsi"), orDash(modem.strImsi));
    setField(QStringLiteral("number"), orDash(modem.listOwnNumbers.value(0)));
    setField(QStringLiteral("connection"), modemStateText(modem.nState));
    setField(QStringLiteral("ip"),
             modem.isConnected() ? orDash(modem.strIpAddress) : QStringLiteral("–"));
}

} // namespace dashboard
