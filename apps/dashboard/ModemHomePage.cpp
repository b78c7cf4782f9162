// SPDX-License-Identifier: BSD-3-Clause
#include "ModemHomePage.h"

#include "BidiText.h"
#include "SimCodeDialog.h"

#include <modemmanager/ModemSnapshot.h>

#include <ModemManager.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace dashboard {

namespace {

// The context of the page's tr(), for the words outside it.
constexpr const char kContext[] = "dashboard::ModemHomePage";

// Does for the free functions and the field table what tr() does within the class. The context
// must match the one in the QT_TRANSLATE_NOOP marks, or the texts stay English.
QString translated(const char* pszText)
{
    return QCoreApplication::translate(kContext, pszText);
}

// The field's key, its label in the sources' English, and whether its value is a number,
// a code or an address.
struct Field
{
    // Key of both label hashes and ending of the labels' object names. It must be unique: a second
    // entry with the same key would replace the first in the hashes, and the first row would no
    // longer be updated.
    const char* pszKey;
    // Kept as the source text, so that retranslate() can look it up again for each new language.
    const char* pszLabel;
    // When true, setField() passes the value through leftToRight().
    bool bLeftToRight;
};

// The order here is the order of the rows on the page, and the split into columns depends on it
// too: an entry placed after "networkManager" lands in the second column. A new entry needs a
// setField() call with the same key, or its value is not filled in.
const Field kFields[] = {
    {"manufacturer", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Manufacturer"), false},
    {"model", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Model"), false},
    {"operator", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Operator"), false},
    {"operatorId", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Operator id"), true},
    {"registration", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Registration"), false},
    {"technology", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Access technology"), false},
    {"signal", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Signal quality"), false},
    {"imsi", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "IMSI"), true},
    {"number", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Own number"), true},
    {"lock", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "SIM lock"), false},
    {"connection", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Connection"), false},
    {"ip", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "IP address"), true},
    {"apn", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "Access point"), false},
    {"networkManager", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "NetworkManager connection"),
     false},
    {"ipv4", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "IPv4 addresses"), true},
    {"ipv6", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "IPv6 addresses"), true},
    {"dns", QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "DNS servers"), true}};

// The fields from this one on are NetworkManager's: the page's second column.
constexpr const char kFirstNetworkField[] = "networkManager";

// A dash stands for a value that is not known, so that no row looks as if it had been forgotten.
QString orDash(const QString& strText)
{
    return strText.isEmpty() ? QStringLiteral("–") : strText;
}

} // namespace

// The SMS-only and "CSFB not preferred" variants read like plain home or roaming. A state without
// a case of its own, also one that a later ModemManager may add, reads "unknown".
QString registrationText(unsigned int nRegistrationState)
{
    switch (nRegistrationState) {
    case MM_MODEM_3GPP_REGISTRATION_STATE_IDLE:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "not registered"));
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME:
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME_SMS_ONLY:
    case MM_MODEM_3GPP_REGISTRATION_STATE_HOME_CSFB_NOT_PREFERRED:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "home network"));
    case MM_MODEM_3GPP_REGISTRATION_STATE_SEARCHING:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "searching"));
    case MM_MODEM_3GPP_REGISTRATION_STATE_DENIED:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "denied"));
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_SMS_ONLY:
    case MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING_CSFB_NOT_PREFERRED:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "roaming"));
    case MM_MODEM_3GPP_REGISTRATION_STATE_EMERGENCY_ONLY:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "emergency calls only"));
    default:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "unknown"));
    }
}

// The argument is a bit mask, and several bits may be set at once. The names are standard terms
// and are not translated; only "none" and "other" are.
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
    // The first match wins, so the table must stay sorted from the fastest to the slowest. With
    // the LTE and UMTS bits both set, the 5G NR entry does not match, LTE does, and UMTS is not
    // reached.
    for (const auto& technology : kTechnologies) {
        if (nAccessTechnologies & technology.first) {
            return QLatin1String(technology.second);
        }
    }
    // Zero means no technology in use; bits that the table does not list, such as EVDO alone, give
    // "other".
    return nAccessTechnologies == 0
               ? translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "none"))
               : translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "other"));
}

// Signed, unlike the registration state, because MM_MODEM_STATE_FAILED is negative. The words
// answer whether there is a connection: a registered modem reads "not connected", while one that
// is enabled or still searching reads "not registered".
QString modemStateText(int nState)
{
    switch (nState) {
    case MM_MODEM_STATE_FAILED:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "failed"));
    case MM_MODEM_STATE_INITIALIZING:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "initializing"));
    case MM_MODEM_STATE_LOCKED:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "SIM locked"));
    case MM_MODEM_STATE_DISABLED:
    case MM_MODEM_STATE_DISABLING:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "disabled"));
    case MM_MODEM_STATE_ENABLING:
    case MM_MODEM_STATE_ENABLED:
    case MM_MODEM_STATE_SEARCHING:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "not registered"));
    case MM_MODEM_STATE_REGISTERED:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "not connected"));
    case MM_MODEM_STATE_DISCONNECTING:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "disconnecting"));
    case MM_MODEM_STATE_CONNECTING:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "connecting"));
    case MM_MODEM_STATE_CONNECTED:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "connected"));
    default:
        return translated(QT_TRANSLATE_NOOP("dashboard::ModemHomePage", "unknown"));
    }
}

// Builds one row per entry of kFields and keeps the labels in the two hashes, through which the
// other methods reach them. No texts are set here; retranslate() supplies them at the end.
ModemHomePage::ModemHomePage(QWidget* pParent)
    : QWidget(pParent)
    , m_pUnlock(new QPushButton)
{
    setObjectName(QStringLiteral("modemHomePage"));
    // The modem beside what NetworkManager made of its connection.
    auto* pColumns = new QHBoxLayout(this);
    auto* pModemLayout = new QFormLayout;
    auto* pNetworkLayout = new QFormLayout;
    pColumns->addLayout(pModemLayout);
    pColumns->addLayout(pNetworkLayout);
    // Takes up the spare width, so that the two columns stay together at the leading edge.
    pColumns->addStretch();
    for (QFormLayout* pForm : {pModemLayout, pNetworkLayout}) {
        // Each value beside its label: a value of Latin letters or digits reads left to
        // right within its own width, also on a page that reads right to left.
        pForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        pForm->setAlignment(Qt::AlignTop);
    }
    QFormLayout* pLayout = pModemLayout;
    for (const auto& field : kFields) {
        // Switches once and stays switched: this entry and those after it go to the second form.
        if (std::strcmp(field.pszKey, kFirstNetworkField) == 0) {
            pLayout = pNetworkLayout;
        }
        auto* pName = new QLabel;
        pName->setObjectName(QStringLiteral("modemLabel_") + QLatin1String(field.pszKey));
        m_hashLabels.insert(QLatin1String(field.pszKey), pName);
        auto* pValue = new QLabel;
        pValue->setObjectName(QStringLiteral("modemField_") + QLatin1String(field.pszKey));
        // Operator names and numbers come from the network: never rich text.
        pValue->setTextFormat(Qt::PlainText);
        // Lets the user select and copy a value such as the IMSI.
        pValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pLayout->addRow(pName, pValue);
        m_hashFields.insert(QLatin1String(field.pszKey), pValue);
    }
    m_pUnlock->setObjectName(QStringLiteral("modemUnlockButton"));
    // Hidden until showModem() finds a locked modem with tries left.
    m_pUnlock->hide();
    // Signal to signal: the page only reports the click, and whoever is connected to
    // unlockRequested acts on it.
    connect(m_pUnlock, &QPushButton::clicked, this, &ModemHomePage::unlockRequested);
    // This also makes the button a child of the page. It has to come before retranslate(), which
    // may show the button through showModem(): a button without a parent would open as a window of
    // its own.
    pModemLayout->addRow(QString(), m_pUnlock);
    // Must come last, since it uses the labels in both hashes and the button.
    retranslate();
}

void ModemHomePage::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(pEvent);
}

// Sets the fixed texts, then shows the stored modem and NetworkManager data again, because many
// values contain translated words. It runs from the constructor and at each language change.
void ModemHomePage::retranslate()
{
    // The pointer from the hash is used unchecked; this holds because the constructor inserted a
    // label for each entry of the same table.
    for (const auto& field : kFields) {
        m_hashLabels.value(QLatin1String(field.pszKey))
            ->setText(translated(field.pszLabel) + QLatin1Char(':'));
    }
    m_pUnlock->setText(tr("Enter the SIM's code…"));
    // The words for the modem's values too.
    showModem(m_modem);
    showNetworkManager(m_networkManager);
}

// Gives the value as the label shows it, but passed through withoutIsolates(), since setField()
// may have stored it through leftToRight(). An unknown key gives an empty string, while a known
// value that is missing gives the dash.
QString ModemHomePage::field(const QString& strKey) const
{
    const QLabel* pLabel = m_hashFields.value(strKey);
    return pLabel ? withoutIsolates(pLabel->text()) : QString();
}

// An unknown key is ignored without a message, so a misspelt key shows up only as a row that does
// not change.
void ModemHomePage::setField(const QString& strKey, const QString& strText)
{
    QLabel* pLabel = m_hashFields.value(strKey);
    if (!pLabel) {
        return;
    }
    // Numbers, codes and addresses read left to right in every language; a selectable
    // label takes its direction from its text, not from its widget.
    const bool bLeftToRight =
        std::any_of(std::begin(kFields), std::end(kFields), [&strKey](const Field& field) {
            return field.bLeftToRight && strKey == QLatin1String(field.pszKey);
        });
    pLabel->setText(bLeftToRight ? leftToRight(strText) : strText);
}

// Keeps a copy, because showModem() and a language change write the access point's row again
// later.
void ModemHomePage::showConnectSettings(const mm::ConnectSettings& settings)
{
    m_settings = settings;
    m_bSettingsKnown = true;
    showApn();
}

void ModemHomePage::showApn()
{
    using Source = mm::ConnectSettings::Source;
    // The dash means that no settings have come yet. That differs from "none" below, which means
    // that they came without an access point.
    if (!m_bSettingsKnown) {
        setField(QStringLiteral("apn"), QStringLiteral("–"));
        return;
    }
    QString strText;
    // An empty access point counts as Nowhere whatever the source says. Otherwise a Database
    // source with no name would read " (from the provider database: …)" with nothing in front.
    switch (m_settings.strApn.isEmpty() ? Source::Nowhere : m_settings.source) {
    case Source::Configuration:
        strText = tr("%1 (from the configuration)").arg(m_settings.strApn);
        break;
    case Source::Database:
        strText = tr("%1 (from the provider database: %2, %3)")
                      .arg(m_settings.strApn, m_settings.strProvider, m_settings.strEntryName);
        break;
    case Source::Choice:
        // All three values go into one arg() call, so a "%2" inside a provider's name stays as it
        // is instead of being filled in by the next value.
        strText = tr("%1 (your choice for %2: %3)")
                      .arg(m_settings.strApn, m_settings.strProvider, m_settings.strEntryName);
        break;
    case Source::Nowhere:
        strText = tr("none: no setting and no entry in the provider database");
        break;
    }
    setField(QStringLiteral("apn"), strText);
}

// Shows a whole snapshot at once and writes all rows of the modem's column, so nothing from an
// earlier modem remains. The snapshot is stored first, for retranslate() to show again.
void ModemHomePage::showModem(const mm::ModemSnapshot& modem)
{
    m_modem = modem;
    const bool bLocked = modem.bPresent && modem.nState == MM_MODEM_STATE_LOCKED;
    // With no tries left the button would lead nowhere, so it is hidden. A negative count, handled
    // below as an unknown number of tries, keeps it visible.
    m_pUnlock->setVisible(bLocked && modem.unlockRetries() != 0);
    if (!modem.bPresent) {
        // Clears every row, including NetworkManager's and the access point's, which do not depend
        // on the modem being present. The calls below put those back, so they must follow the
        // loop.
        for (auto it = m_hashFields.cbegin(); it != m_hashFields.cend(); ++it) {
            it.value()->setText(QStringLiteral("–"));
        }
        showNetworkManager(m_networkManager);
        // The connection row tells why the page is empty; written before the loop, it would be
        // replaced by a dash.
        setField(QStringLiteral("connection"), modem.service == mm::ModemSnapshot::Service::Absent
                                                   ? tr("ModemManager is not running")
                                                   : tr("no modem"));
        showApn();
        return;
    }
    setField(QStringLiteral("manufacturer"), orDash(modem.strManufacturer));
    setField(QStringLiteral("model"), orDash(modem.strModel));
    // The operator's name from the network comes first, the one from the SIM only stands in when
    // that is empty, and a dash when both are.
    setField(
        QStringLiteral("operator"),
        orDash(modem.strOperatorName.isEmpty() ? modem.strSimOperatorName : modem.strOperatorName));
    setField(QStringLiteral("operatorId"), orDash(modem.operatorId()));
    setField(QStringLiteral("registration"), registrationText(modem.nRegistrationState));
    setField(QStringLiteral("technology"), accessTechnologyText(modem.nAccessTechnologies));
    // Per cent, whatever a modem sends.
    setField(QStringLiteral("signal"), tr("%1 %").arg(qMin(modem.nSignalQuality, 100u)));
    setField(QStringLiteral("imsi"), orDash(modem.strImsi));
    // value(0) gives an empty string for an empty list, where at(0) would not be allowed. Further
    // numbers are not shown.
    setField(QStringLiteral("number"), orDash(modem.listOwnNumbers.value(0)));
    const QString strLock = lockName(modem.nUnlockRequired);
    const int nRetries = modem.unlockRetries();
    // A count of 0 reads as blocked, 1 as the last try, 3 as "3 tries left", and a negative count
    // leaves the tries out.
    if (!bLocked) {
        // This literal is marked for translation in accessTechnologyText(); if the text there
        // changes, the word here loses its translation.
        setField(QStringLiteral("lock"), translated("none"));
    } else if (nRetries == 0) {
        setField(QStringLiteral("lock"), tr("blocked: no tries left for the %1").arg(strLock));
    } else if (nRetries == 1) {
        setField(QStringLiteral("lock"), tr("%1 wanted, last try").arg(strLock));
    } else if (nRetries > 0) {
        // tr() fills in %n and picks the plural form of the language from nRetries; arg() then
        // puts the lock's name in place of %1.
        setField(QStringLiteral("lock"),
                 tr("%1 wanted, %n tries left", nullptr, nRetries).arg(strLock));
    } else {
        setField(QStringLiteral("lock"), tr("%1 wanted").arg(strLock));
    }
    setField(QStringLiteral("connection"), modemStateText(modem.nState));
    // An address is shown only while the modem is connected, so one left in the snapshot does not
    // look current.
    setField(QStringLiteral("ip"),
             modem.isConnected() ? orDash(modem.strIpAddress) : QStringLiteral("–"));
    showApn();
}

// Fills the second column, independently of the modem's own state. Like showModem(), it stores its
// argument first, because showModem() and retranslate() call it again with the stored copy.
void ModemHomePage::showNetworkManager(const mm::NetworkManagerModem& modem)
{
    m_networkManager = modem;
    // What NetworkManager set up; before it has, nothing.
    const bool bUp = modem.isActivated();
    const QString strSeparator = QStringLiteral(", ");
    QString strConnection;
    // The first obstacle found decides the text: a missing service comes before an unmanaged
    // modem, and that before the state of the connection. The order matters, as the later answers
    // mean little without the service.
    if (modem.service != mm::NetworkManagerModem::Service::Present) {
        strConnection = tr("NetworkManager is not running");
    } else if (!modem.managesModem()) {
        strConnection = tr("the modem is not managed by NetworkManager");
    } else if (modem.isActivating()) {
        // The name already appears while the connection is being set up; the address rows below go
        // by bUp alone.
        strConnection = tr("%1 (activating)").arg(modem.strConnectionName);
    } else {
        strConnection = bUp ? modem.strConnectionName : QStringLiteral("–");
    }
    setField(QStringLiteral("networkManager"), strConnection);
    // Two addresses are shown as "a, b". An empty list joins to an empty string, which orDash()
    // turns into the same dash as a connection that is not up.
    setField(QStringLiteral("ipv4"),
             bUp ? orDash(modem.listIpv4Addresses.join(strSeparator)) : QStringLiteral("–"));
    setField(QStringLiteral("ipv6"),
             bUp ? orDash(modem.listIpv6Addresses.join(strSeparator)) : QStringLiteral("–"));
    setField(QStringLiteral("dns"),
             bUp ? orDash(modem.listDnsServers.join(strSeparator)) : QStringLiteral("–"));
}

} // namespace dashboard
