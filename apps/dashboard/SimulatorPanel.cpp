// SPDX-License-Identifier: BSD-3-Clause
#include "SimulatorPanel.h"

#include "DashboardOptions.h"
#include "HostActions.h"
#include "NotifyScript.h"
#include "RootContents.h"
#include "SimulatedHost.h"

#include <HostNotifications.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPluginContainer.h>
#include <sim/SimPlugins.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace dashboard {

namespace {

// A control of the panel, found by its name.
template <typename Widget> Widget* named(const QString& strName)
{
    // The widget starts without a parent. The caller has to add it to a layout or a parent widget,
    // which then owns it. The object name stays the same when the visible text changes with the
    // language.
    auto* pWidget = new Widget;
    pWidget->setObjectName(strName);
    return pWidget;
}

QSpinBox* spinBox(const QString& strName, int nMin, int nMax, int nValue)
{
    auto* pSpin = named<QSpinBox>(strName);
    // The range has to come before the value: a new spin box runs from 0 to 99, so a start value
    // of 6601 set first would be cut to 99.
    pSpin->setRange(nMin, nMax);
    pSpin->setValue(nValue);
    return pSpin;
}

QCheckBox* checkBox(const QString& strName, bool bChecked)
{
    // The box is ticked before the caller can connect to it, so the starting state reaches no
    // slot. A caller that needs it applied must do so itself, as buildPluginGroup does for the
    // flag bits.
    auto* pCheck = named<QCheckBox>(strName);
    pCheck->setChecked(bChecked);
    return pCheck;
}

ScriptStep notifyStep(quint32 nCode)
{
    // The step's other fields keep their defaults, as a plain notification needs only its code.
    ScriptStep step;
    step.kind = ScriptStep::Notify;
    step.nCode = nCode;
    return step;
}

} // namespace

SimulatorPanel::SimulatorPanel(sim::SimEnvironment& environment, HostActions& actions,
                               const DashboardOptions& options, QWidget* pParent)
    : QDockWidget(pParent)
    , m_environment(environment)
    , m_actions(actions)
{
    setObjectName(QStringLiteral("simulatorPanel"));
    // The dock's title names its entry in the View menu too.
    translated([this] { setWindowTitle(tr("Simulator")); });
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    auto* pContent = new QWidget;
    auto* pLayout = new QHBoxLayout(pContent);
    // The two wide groups share a column, the narrow ones stand beside it: the panel
    // then fits beside a log of 60 characters on a laptop's screen, in every language.
    auto* pDeviceColumn = new QVBoxLayout;
    pDeviceColumn->addWidget(buildDeviceGroup(options));
    pDeviceColumn->addWidget(buildHostGroup(options));
    pDeviceColumn->addStretch(1);
    pLayout->addLayout(pDeviceColumn);
    pLayout->addWidget(buildPluginGroup(), 0, Qt::AlignTop);
    pLayout->addWidget(buildUssdStateGroup(), 0, Qt::AlignTop);
    pLayout->addStretch(1);

    m_pContent = pContent;
    auto* pScroll = new QScrollArea;
    pScroll->setObjectName(QStringLiteral("simulatorScroll"));
    pScroll->setWidgetResizable(true);
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setWidget(pContent);
    setWidget(pScroll);
}

QSize SimulatorPanel::contentSizeHint() const
{
    // The dock's title bar and frame, as its own layout counts them, come on top, and a
    // line's height of slack for the separators and frames the dock area adds.
    const QSize chrome = layout()->minimumSize() - widget()->minimumSizeHint();
    const int nSlack = fontMetrics().height();
    // The chrome is kept from going negative. If the dock's minimum is 90x40 and the scroll area's
    // is 100x20, the difference of -10x20 counts as 0x20; with content of 800x300 and a font
    // height of 16 the hint is then 816x336.
    return m_pContent->sizeHint() + chrome.expandedTo(QSize(0, 0)) + QSize(nSlack, nSlack);
}

// Runs the function once for the language now in force and keeps it for the next change. A stored
// function captures widget pointers, so those widgets must live as long as the panel.
void SimulatorPanel::translated(std::function<void()> setTexts)
{
    // Called before the move, since the parameter may be empty afterwards.
    setTexts();
    m_listTexts.push_back(std::move(setTexts));
}

void SimulatorPanel::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        retranslate();
        // The texts' new sizes would reach the panel's size hint only with the layout
        // requests still to come; the window lays the docks out before those.
        const QList<QLayout*> listLayouts = m_pContent->findChildren<QLayout*>();
        for (QLayout* pLayout : listLayouts) {
            pLayout->invalidate();
        }
        const QList<QWidget*> listWidgets = m_pContent->findChildren<QWidget*>();
        for (QWidget* pWidget : listWidgets) {
            pWidget->updateGeometry();
        }
    }
    QDockWidget::changeEvent(pEvent);
}

void SimulatorPanel::retranslate()
{
    // Each tr call inside looks its text up again, which is what brings in the new language. The
    // functions run once per language change, so they should only set texts and never create
    // widgets or connections.
    for (const std::function<void()>& setTexts : m_listTexts) {
        setTexts();
    }
}

QPushButton* SimulatorPanel::stepButton(const QString& strName, const ScriptStep& step)
{
    auto* pButton = named<QPushButton>(strName);
    // The step is copied into the slot and is the same for every click. Buttons whose step depends
    // on other controls are therefore connected by hand, so that the values are read at the click.
    // The caller sets the button's text.
    connect(pButton, &QPushButton::clicked, this, [this, step]() { runStep(step, m_actions); });
    return pButton;
}

QGroupBox* SimulatorPanel::buildDeviceGroup(const DashboardOptions& options)
{
    QGroupBox* pGroup = named<QGroupBox>(QStringLiteral("deviceGroup"));
    auto* pForm = new QFormLayout(pGroup);
    QLabel* pCustomizeLabel = named<QLabel>(QStringLiteral("customizeRowLabel"));
    QLabel* pImsiLabel = named<QLabel>(QStringLiteral("imsiRowLabel"));
    QLabel* pNumberLabel = named<QLabel>(QStringLiteral("numberRowLabel"));
    QLabel* pStatusLabel = named<QLabel>(QStringLiteral("serviceStatusRowLabel"));

    auto* pCustomize = named<QComboBox>(QStringLiteral("customizeCombo"));
    pCustomize->setEditable(true);
    pCustomize->addItems(customisationNames(configFileOf(options.strRoot)));
    pCustomize->setCurrentText(options.strCustomize);
    connect(pCustomize, &QComboBox::currentTextChanged, this, [](const QString& strName) {
        sim::SimDeviceService::setCustomizeName(strName.toUtf8());
    });
    pForm->addRow(pCustomizeLabel, pCustomize);

    auto* pImsi = new QLineEdit(QLatin1String(kDefaultImsi));
    pImsi->setObjectName(QStringLiteral("imsiEdit"));
    // Numbers read left to right in every language.
    pImsi->setLayoutDirection(Qt::LeftToRight);
    connect(pImsi, &QLineEdit::textChanged, this,
            [](const QString& strImsi) { sim::SimDeviceService::setImsi(strImsi.toLatin1()); });
    pForm->addRow(pImsiLabel, pImsi);

    auto* pNumber = new QLineEdit(QLatin1String(kDefaultNumber));
    pNumber->setObjectName(QStringLiteral("numberEdit"));
    pNumber->setLayoutDirection(Qt::LeftToRight);
    connect(pNumber, &QLineEdit::textChanged, this, [](const QString& strNumber) {
        sim::SimDeviceService::setUserNumMemAbility(0, kOwnNumberRecord, 1, 0, 0);
        sim::SimDeviceService::setUserNumber(kOwnNumberRecord, strNumber.toLatin1());
    });
    pForm->addRow(pNumberLabel, pNumber);

    QSpinBox* pStatus = spinBox(QStringLiteral("srvStatusSpin"), 0, 9, 2);
    auto* pReady = named<QPushButton>(QStringLiteral("notify102Button"));
    connect(pReady, &QPushButton::clicked, this, [this, pStatus]() {
        ScriptStep step;
        step.kind = ScriptStep::NetworkStatus;
        step.nValue = pStatus->value();
        runStep(step, m_actions);
    });
    auto* pStatusRow = new QHBoxLayout;
    pStatusRow->addWidget(pStatus);
    pStatusRow->addWidget(pReady, 1);
    pForm->addRow(pStatusLabel, pStatusRow);

    translated([=] {
        pGroup->setTitle(tr("Device"));
        pCustomizeLabel->setText(tr("Customisation"));
        pCustomize->setToolTip(tr("Customisation name the device reports; the toolbar reads "
                                  "its configuration once, at start-up"));
        pImsiLabel->setText(tr("IMSI"));
        pImsi->setToolTip(tr("The SIM's IMSI; with IMSI dynamic match the toolbar asks the "
                             "SIM's flags by it"));
        pNumberLabel->setText(tr("Own number"));
        pNumber->setToolTip(tr("The SIM's own number, which the operator pages are opened with"));
        pStatusLabel->setText(tr("Service status"));
        pStatus->setToolTip(tr("Network service status; 2 makes the toolbar query the USSD "
                               "state a second later"));
        pReady->setText(tr("0x102 USSD query ready"));
        pReady->setToolTip(tr("Sends 0x102 (USSD query ready): the toolbar reads the service "
                              "status beside and queries the USSD state"));
    });
    return pGroup;
}

QGroupBox* SimulatorPanel::buildPluginGroup()
{
    QGroupBox* pGroup = named<QGroupBox>(QStringLiteral("pluginGroup"));
    auto* pLayout = new QVBoxLayout(pGroup);
    sim::SimPluginContainer* pContainer = sim::SimHost::container();

    QCheckBox* pUssd = checkBox(QStringLiteral("ussdLoadedCheck"), true);
    connect(pUssd, &QCheckBox::toggled, this, [pContainer](bool bLoaded) {
        pContainer->setLoaded(QLatin1String(peerplugins::kUssdPluginId), bLoaded);
    });
    QCheckBox* pDialup = checkBox(QStringLiteral("dialupLoadedCheck"), true);
    connect(pDialup, &QCheckBox::toggled, this, [pContainer](bool bLoaded) {
        pContainer->setLoaded(QLatin1String(peerplugins::kDialupPluginId), bLoaded);
    });
    QCheckBox* pMatch = checkBox(QStringLiteral("dynamicMatchCheck"), false);
    connect(pMatch, &QCheckBox::toggled, this,
            [this](bool bMatch) { m_environment.ussd.setDynamicMatch(bMatch); });
    pLayout->addWidget(pUssd);
    pLayout->addWidget(pDialup);
    pLayout->addWidget(pMatch);

    auto* pFlags = new QHBoxLayout;
    auto* pFlagColumns = new QVBoxLayout;
    for (int nBit = 0; nBit < 4; ++nBit) {
        m_pFlagBits[nBit] = checkBox(QStringLiteral("flagBit%1Check").arg(nBit), true);
        connect(m_pFlagBits[nBit], &QCheckBox::toggled, this, &SimulatorPanel::applyDynamicFlags);
        pFlagColumns->addWidget(m_pFlagBits[nBit]);
    }
    pFlags->addSpacing(20);
    pFlags->addLayout(pFlagColumns);
    pLayout->addLayout(pFlags);
    applyDynamicFlags();

    auto* pAvailability = new QHBoxLayout;
    QPushButton* pOff =
        stepButton(QStringLiteral("notify243Button"), notifyStep(kNotifyUssdUnavailable));
    QPushButton* pOn =
        stepButton(QStringLiteral("notify245Button"), notifyStep(kNotifyUssdAvailable));
    pAvailability->addWidget(pOff);
    pAvailability->addWidget(pOn);
    pLayout->addLayout(pAvailability);
    pLayout->addStretch(1);

    QCheckBox* const* pBits = m_pFlagBits;
    translated([=] {
        pGroup->setTitle(tr("Plug-ins"));
        pUssd->setText(tr("USSD plug-in loaded"));
        pUssd->setToolTip(tr("Whether the host has loaded the USSD plug-in; without it the "
                             "next build of the buttons leaves the USSD commands out"));
        pDialup->setText(tr("Dial-up plug-in loaded"));
        pDialup->setToolTip(tr("Whether the host has loaded the dial-up plug-in; without it "
                               "the connect button does nothing"));
        pMatch->setText(tr("IMSI dynamic match"));
        pMatch->setToolTip(tr("The SIM's flags below choose the USSD buttons; read once, when "
                              "the tool bar is built"));
        // The commands the first three bits stand for; the last, the USSD window.
        const int nCommands[] = {43035, 43047, 43057};
        for (int nBit = 0; nBit < 3; ++nBit) {
            pBits[nBit]->setText(tr("bit %1: %2").arg(nBit).arg(nCommands[nBit]));
            pBits[nBit]->setToolTip(tr("Flag bit %1 of the SIM: shows the button of command %2")
                                        .arg(nBit)
                                        .arg(nCommands[nBit]));
        }
        pBits[3]->setText(tr("bit %1: %2").arg(3).arg(tr("USSD window")));
        pBits[3]->setToolTip(
            tr("Flag bit %1 of the SIM: shows the button of the USSD window").arg(3));
        pOff->setText(tr("0x243 off"));
        pOff->setToolTip(tr("Sends 0x243 (USSD unavailable): the USSD buttons of a dynamically "
                            "matched SIM go"));
        pOn->setText(tr("0x245 on"));
        pOn->setToolTip(tr("Sends 0x245 (USSD available): the SIM's flags choose the USSD "
                           "buttons again"));
    });
    return pGroup;
}

QGroupBox* SimulatorPanel::buildUssdStateGroup()
{
    QGroupBox* pGroup = named<QGroupBox>(QStringLiteral("ussdStateGroup"));
    auto* pForm = new QFormLayout(pGroup);
    QCheckBox* pFlag1 = checkBox(QStringLiteral("ussdFlag1Check"), true);
    QCheckBox* pFlag2 = checkBox(QStringLiteral("ussdFlag2Check"), false);
    QSpinBox* pState = spinBox(QStringLiteral("ussdStateSpin"), 0, 15, 7);
    QCheckBox* pFlag3 = checkBox(QStringLiteral("ussdFlag3Check"), true);
    QLabel* pFlag1Label = named<QLabel>(QStringLiteral("ussdFlag1RowLabel"));
    QLabel* pFlag2Label = named<QLabel>(QStringLiteral("ussdFlag2RowLabel"));
    QLabel* pStateLabel = named<QLabel>(QStringLiteral("ussdStateRowLabel"));
    QLabel* pFlag3Label = named<QLabel>(QStringLiteral("ussdFlag3RowLabel"));
    pForm->addRow(pFlag1Label, pFlag1);
    pForm->addRow(pFlag2Label, pFlag2);
    pForm->addRow(pStateLabel, pState);
    pForm->addRow(pFlag3Label, pFlag3);

    auto* pSend = named<QPushButton>(QStringLiteral("notify180Button"));
    connect(pSend, &QPushButton::clicked, this, [this, pFlag1, pFlag2, pState, pFlag3]() {
        ScriptStep step;
        step.kind = ScriptStep::UssdState;
        step.record.bFlag1 = pFlag1->isChecked() ? 1 : 0;
        step.record.bFlag2 = pFlag2->isChecked() ? 1 : 0;
        step.record.nUssdState = uint32_t(pState->value());
        step.record.bFlag3 = pFlag3->isChecked() ? 1 : 0;
        runStep(step, m_actions);
    });
    pForm->addRow(pSend);

    translated([=] {
        pGroup->setTitle(tr("USSD state (0x180)"));
        pFlag1Label->setText(tr("Flag %1").arg(1));
        pFlag2Label->setText(tr("Flag %1").arg(2));
        pStateLabel->setText(tr("State"));
        pFlag3Label->setText(tr("Flag %1").arg(3));
        const QString strFlag = tr("Flag %1 of the USSD state record that 0x180 carries");
        pFlag1->setToolTip(strFlag.arg(1));
        pFlag2->setToolTip(strFlag.arg(2));
        pFlag3->setToolTip(strFlag.arg(3));
        pState->setToolTip(tr("The USSD state of the record that 0x180 carries"));
        pSend->setText(tr("Send 0x180"));
        pSend->setToolTip(tr("Sends 0x180 (USSD state) with the record above: it enables and "
                             "disables the USSD buttons"));
    });
    return pGroup;
}

QGroupBox* SimulatorPanel::buildHostGroup(const DashboardOptions& options)
{
    QGroupBox* pGroup = named<QGroupBox>(QStringLiteral("hostGroup"));
    auto* pForm = new QFormLayout(pGroup);
    QLabel* pLanguageLabel = named<QLabel>(QStringLiteral("languageRowLabel"));
    QLabel* pCodeLabel = named<QLabel>(QStringLiteral("notificationRowLabel"));
    QLabel* pDevLabel = named<QLabel>(QStringLiteral("devEventRowLabel"));
    QLabel* pNetLabel = named<QLabel>(QStringLiteral("netEventRowLabel"));

    m_pLanguage = new QComboBox;
    QComboBox* pLanguage = m_pLanguage;
    pLanguage->setObjectName(QStringLiteral("languageCombo"));
    // Each language by its own name, whatever the language shown.
    const QList<Language> listLanguages = languages();
    for (const Language& language : listLanguages) {
        pLanguage->addItem(language.strName, language.strCode);
    }
    pLanguage->setCurrentIndex(pLanguage->findData(options.strLanguage));
    auto* pSwitch = new QPushButton(QStringLiteral("0x140"));
    pSwitch->setObjectName(QStringLiteral("notify140Button"));
    connect(pSwitch, &QPushButton::clicked, this,
            [this, pLanguage]() { m_actions.switchLanguage(pLanguage->currentData().toString()); });
    auto* pLanguageRow = new QHBoxLayout;
    pLanguageRow->addWidget(pLanguage, 1);
    pLanguageRow->addWidget(pSwitch);
    pForm->addRow(pLanguageLabel, pLanguageRow);

    ScriptStep connectStep;
    connectStep.kind = ScriptStep::Connect;
    auto* pHostRow = new QHBoxLayout;
    QPushButton* pToggle = stepButton(QStringLiteral("toggleConnectionButton"), connectStep);
    QPushButton* pDeviceSwitch =
        stepButton(QStringLiteral("notify249Button"), notifyStep(kNotifyDeviceSwitched));
    pHostRow->addWidget(pToggle);
    pHostRow->addWidget(pDeviceSwitch);
    pForm->addRow(pHostRow);

    // Every code of the host contract that carries no record, as the host sends it, by
    // the name of the contract.
    auto* pCodes = named<QComboBox>(QStringLiteral("notifyCodeCombo"));
    for (const HostNotificationInfo& info : kHostNotifications) {
        if (!info.pszRecord) {
            pCodes->addItem(
                QStringLiteral("0x%1 %2").arg(info.nCode, 0, 16).arg(QLatin1String(info.pszName)),
                info.nCode);
        }
    }
    auto* pSendCode = named<QPushButton>(QStringLiteral("notifyCodeButton"));
    connect(pSendCode, &QPushButton::clicked, this,
            [this, pCodes]() { runStep(notifyStep(pCodes->currentData().toUInt()), m_actions); });
    auto* pCodeRow = new QHBoxLayout;
    pCodeRow->addWidget(pCodes, 1);
    pCodeRow->addWidget(pSendCode);
    pForm->addRow(pCodeLabel, pCodeRow);

    QSpinBox* pDevEvent = spinBox(QStringLiteral("devEventSpin"), 0, 0xffff, 6601);
    auto* pRaiseDev = named<QPushButton>(QStringLiteral("devEventButton"));
    connect(pRaiseDev, &QPushButton::clicked, this, [this, pDevEvent]() {
        ScriptStep step;
        step.kind = ScriptStep::DevEvent;
        step.nValue = pDevEvent->value();
        runStep(step, m_actions);
    });
    auto* pDevRow = new QHBoxLayout;
    pDevRow->addWidget(pDevEvent, 1);
    pDevRow->addWidget(pRaiseDev);
    pForm->addRow(pDevLabel, pDevRow);

    QSpinBox* pNetEvent = spinBox(QStringLiteral("netEventSpin"), 0, 16, 4);
    QSpinBox* pNetStatus = spinBox(QStringLiteral("netStatusSpin"), -1, 9, 2);
    auto* pRaiseNet = named<QPushButton>(QStringLiteral("netEventButton"));
    connect(pRaiseNet, &QPushButton::clicked, this, [this, pNetEvent, pNetStatus]() {
        ScriptStep step;
        step.kind = ScriptStep::NetEvent;
        step.nValue = pNetEvent->value();
        if (pNetStatus->value() >= 0) {
            step.status = pNetStatus->value();
        }
        runStep(step, m_actions);
    });
    auto* pNetRow = new QHBoxLayout;
    pNetRow->addWidget(pNetEvent);
    pNetRow->addWidget(pNetStatus, 1);
    pNetRow->addWidget(pRaiseNet);
    pForm->addRow(pNetLabel, pNetRow);

    translated([=] {
        pGroup->setTitle(tr("Host"));
        pLanguageLabel->setText(tr("Language"));
        pLanguage->setToolTip(tr("The language the button beside switches the host to"));
        pSwitch->setToolTip(tr("Switches the host's language, then sends 0x140 (language "
                               "changed): the toolbar makes its texts and icons again"));
        pToggle->setText(tr("Toggle connection"));
        pToggle->setToolTip(tr("The dial-up plug-in connects or disconnects; the host then "
                               "sends 0x211 (connection changed)"));
        pDeviceSwitch->setText(tr("0x249 device switch"));
        pDeviceSwitch->setToolTip(tr("Sends 0x249 (device switched): the toolbar makes every "
                                     "button again for the customisation the device reports"));
        pCodeLabel->setText(tr("Notification"));
        pCodes->setToolTip(tr("A notification without data, by its code and name"));
        pSendCode->setText(tr("Notify"));
        pSendCode->setToolTip(tr("Sends the notification chosen beside"));
        pDevLabel->setText(tr("Device event"));
        pDevEvent->setToolTip(tr("The device event's number; 6601 (device ready) makes the "
                                 "toolbar ask for the USSD state, others are only logged"));
        pRaiseDev->setText(tr("Raise"));
        pRaiseDev->setToolTip(
            tr("Raises the device event on a thread of the device service, as a device does"));
        pNetLabel->setText(tr("Network event"));
        pNetEvent->setToolTip(tr("The network event's number; 0, 8 and 9 make the toolbar ask "
                                 "for the USSD state, 4 and 10 carry the status beside, the "
                                 "others are ignored"));
        pNetStatus->setSpecialValueText(tr("no status"));
        pNetStatus->setToolTip(tr("The service status of events 4 and 10: 2 starts the USSD "
                                  "query, any other asks for the USSD state"));
        pRaiseNet->setText(tr("Raise"));
        pRaiseNet->setToolTip(
            tr("Raises the network event on a thread of the device service, as the network "
               "does"));
    });
    return pGroup;
}

// Brings the box into line with a language set elsewhere. It only moves the selection: no switch
// and no notification follow. An unknown code clears the selection.
void SimulatorPanel::showLanguage(const QString& strLanguage)
{
    m_pLanguage->setCurrentIndex(m_pLanguage->findData(strLanguage));
}

// Works the whole mask out anew from the four boxes on each change, so it does not matter which
// one was toggled. Bits 0 and 2 ticked give 1 + 4 = 5; no ticks give 0. All four entries of
// m_pFlagBits must be set before the first call.
void SimulatorPanel::applyDynamicFlags()
{
    int nFlags = 0;
    for (int nBit = 0; nBit < 4; ++nBit) {
        if (m_pFlagBits[nBit]->isChecked()) {
            nFlags |= 1 << nBit;
        }
    }
    // The mask replaces the earlier one in a single call, and the first argument stays true even
    // when no bit is ticked.
    m_environment.ussd.setDynamicFlags(true, nFlags);
}

} // namespace dashboard
