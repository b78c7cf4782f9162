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
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace dashboard {

namespace {

QSpinBox* spinBox(const QString& strName, int nMin, int nMax, int nValue)
{
    auto* pSpin = new QSpinBox;
    pSpin->setObjectName(strName);
    pSpin->setRange(nMin, nMax);
    pSpin->setValue(nValue);
    return pSpin;
}

QCheckBox* checkBox(const QString& strText, const QString& strName, bool bChecked)
{
    auto* pCheck = new QCheckBox(strText);
    pCheck->setObjectName(strName);
    pCheck->setChecked(bChecked);
    return pCheck;
}

ScriptStep notifyStep(quint32 nCode)
{
    ScriptStep step;
    step.kind = ScriptStep::Notify;
    step.nCode = nCode;
    return step;
}

} // namespace

SimulatorPanel::SimulatorPanel(sim::SimEnvironment& environment, HostActions& actions,
                               const DashboardOptions& options, QWidget* pParent)
    : QDockWidget(QStringLiteral("Simulator"), pParent)
    , m_environment(environment)
    , m_actions(actions)
{
    setObjectName(QStringLiteral("simulatorPanel"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    auto* pContent = new QWidget;
    auto* pLayout = new QHBoxLayout(pContent);
    // The two narrow groups share a column: the panel then fits beside the log on a
    // laptop's screen.
    auto* pDeviceColumn = new QVBoxLayout;
    pDeviceColumn->addWidget(buildDeviceGroup(options));
    pDeviceColumn->addWidget(buildUssdStateGroup());
    pDeviceColumn->addStretch(1);
    pLayout->addLayout(pDeviceColumn);
    pLayout->addWidget(buildPluginGroup(), 0, Qt::AlignTop);
    pLayout->addWidget(buildHostGroup(options), 0, Qt::AlignTop);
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
    return m_pContent->sizeHint() + chrome.expandedTo(QSize(0, 0)) + QSize(nSlack, nSlack);
}

QPushButton* SimulatorPanel::stepButton(const QString& strText, const QString& strName,
                                        const ScriptStep& step)
{
    auto* pButton = new QPushButton(strText);
    pButton->setObjectName(strName);
    connect(pButton, &QPushButton::clicked, this, [this, step]() { runStep(step, m_actions); });
    return pButton;
}

QGroupBox* SimulatorPanel::buildDeviceGroup(const DashboardOptions& options)
{
    auto* pGroup = new QGroupBox(QStringLiteral("Device"));
    auto* pForm = new QFormLayout(pGroup);

    auto* pCustomize = new QComboBox;
    pCustomize->setObjectName(QStringLiteral("customizeCombo"));
    pCustomize->setEditable(true);
    pCustomize->addItems(customisationNames(configFileOf(options.strRoot)));
    pCustomize->setCurrentText(options.strCustomize);
    pCustomize->setToolTip(QStringLiteral("Customisation name the device reports; the toolbar "
                                          "reads its configuration once, at start-up"));
    connect(pCustomize, &QComboBox::currentTextChanged, this, [](const QString& strName) {
        sim::SimDeviceService::setCustomizeName(strName.toUtf8());
    });
    pForm->addRow(QStringLiteral("Customisation"), pCustomize);

    auto* pImsi = new QLineEdit(QLatin1String(kDefaultImsi));
    pImsi->setObjectName(QStringLiteral("imsiEdit"));
    connect(pImsi, &QLineEdit::textChanged, this,
            [](const QString& strImsi) { sim::SimDeviceService::setImsi(strImsi.toLatin1()); });
    pForm->addRow(QStringLiteral("IMSI"), pImsi);

    auto* pNumber = new QLineEdit(QLatin1String(kDefaultNumber));
    pNumber->setObjectName(QStringLiteral("numberEdit"));
    connect(pNumber, &QLineEdit::textChanged, this, [](const QString& strNumber) {
        sim::SimDeviceService::setUserNumMemAbility(0, kOwnNumberRecord, 1, 0, 0);
        sim::SimDeviceService::setUserNumber(kOwnNumberRecord, strNumber.toLatin1());
    });
    pForm->addRow(QStringLiteral("Own number"), pNumber);

    QSpinBox* pStatus = spinBox(QStringLiteral("srvStatusSpin"), 0, 9, 2);
    pStatus->setToolTip(QStringLiteral("Network service status; 2 makes the toolbar query "
                                       "the USSD state a second later"));
    auto* pReady = new QPushButton(QStringLiteral("0x102 USSD query ready"));
    pReady->setObjectName(QStringLiteral("notify102Button"));
    connect(pReady, &QPushButton::clicked, this, [this, pStatus]() {
        ScriptStep step;
        step.kind = ScriptStep::NetworkStatus;
        step.nValue = pStatus->value();
        runStep(step, m_actions);
    });
    auto* pStatusRow = new QHBoxLayout;
    pStatusRow->addWidget(pStatus);
    pStatusRow->addWidget(pReady, 1);
    pForm->addRow(QStringLiteral("Service status"), pStatusRow);
    return pGroup;
}

QGroupBox* SimulatorPanel::buildPluginGroup()
{
    auto* pGroup = new QGroupBox(QStringLiteral("Plug-ins"));
    auto* pLayout = new QVBoxLayout(pGroup);
    sim::SimPluginContainer* pContainer = sim::SimHost::container();

    QCheckBox* pUssd =
        checkBox(QStringLiteral("USSD plug-in loaded"), QStringLiteral("ussdLoadedCheck"), true);
    connect(pUssd, &QCheckBox::toggled, this, [pContainer](bool bLoaded) {
        pContainer->setLoaded(QLatin1String(host::kUssdPluginId), bLoaded);
    });
    QCheckBox* pDialup = checkBox(QStringLiteral("Dial-up plug-in loaded"),
                                  QStringLiteral("dialupLoadedCheck"), true);
    connect(pDialup, &QCheckBox::toggled, this, [pContainer](bool bLoaded) {
        pContainer->setLoaded(QLatin1String(host::kDialupPluginId), bLoaded);
    });
    QCheckBox* pMatch =
        checkBox(QStringLiteral("IMSI dynamic match"), QStringLiteral("dynamicMatchCheck"), false);
    pMatch->setToolTip(QStringLiteral("Read once, when the tool bar is built"));
    connect(pMatch, &QCheckBox::toggled, this,
            [this](bool bMatch) { m_environment.ussd.setDynamicMatch(bMatch); });
    pLayout->addWidget(pUssd);
    pLayout->addWidget(pDialup);
    pLayout->addWidget(pMatch);

    const QString listBits[] = {QStringLiteral("bit 0: 43035"), QStringLiteral("bit 1: 43047"),
                                QStringLiteral("bit 2: 43057"),
                                QStringLiteral("bit 3: USSD window")};
    auto* pFlags = new QHBoxLayout;
    auto* pFlagColumns = new QVBoxLayout;
    for (int nBit = 0; nBit < 4; ++nBit) {
        m_pFlagBits[nBit] =
            checkBox(listBits[nBit], QStringLiteral("flagBit%1Check").arg(nBit), true);
        connect(m_pFlagBits[nBit], &QCheckBox::toggled, this, &SimulatorPanel::applyDynamicFlags);
        pFlagColumns->addWidget(m_pFlagBits[nBit]);
    }
    pFlags->addSpacing(20);
    pFlags->addLayout(pFlagColumns);
    pLayout->addLayout(pFlags);
    applyDynamicFlags();

    auto* pAvailability = new QHBoxLayout;
    pAvailability->addWidget(stepButton(QStringLiteral("0x243 off"),
                                        QStringLiteral("notify243Button"),
                                        notifyStep(kNotifyUssdUnavailable)));
    pAvailability->addWidget(stepButton(QStringLiteral("0x245 on"),
                                        QStringLiteral("notify245Button"),
                                        notifyStep(kNotifyUssdAvailable)));
    pLayout->addLayout(pAvailability);
    pLayout->addStretch(1);
    return pGroup;
}

QGroupBox* SimulatorPanel::buildUssdStateGroup()
{
    auto* pGroup = new QGroupBox(QStringLiteral("USSD state (0x180)"));
    auto* pForm = new QFormLayout(pGroup);
    QCheckBox* pFlag1 = checkBox(QString(), QStringLiteral("ussdFlag1Check"), true);
    QCheckBox* pFlag2 = checkBox(QString(), QStringLiteral("ussdFlag2Check"), false);
    QSpinBox* pState = spinBox(QStringLiteral("ussdStateSpin"), 0, 15, 7);
    QCheckBox* pFlag3 = checkBox(QString(), QStringLiteral("ussdFlag3Check"), true);
    pForm->addRow(QStringLiteral("Flag 1"), pFlag1);
    pForm->addRow(QStringLiteral("Flag 2"), pFlag2);
    pForm->addRow(QStringLiteral("State"), pState);
    pForm->addRow(QStringLiteral("Flag 3"), pFlag3);

    auto* pSend = new QPushButton(QStringLiteral("Send 0x180"));
    pSend->setObjectName(QStringLiteral("notify180Button"));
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
    return pGroup;
}

QGroupBox* SimulatorPanel::buildHostGroup(const DashboardOptions& options)
{
    auto* pGroup = new QGroupBox(QStringLiteral("Host"));
    auto* pForm = new QFormLayout(pGroup);

    m_pLanguage = new QComboBox;
    QComboBox* pLanguage = m_pLanguage;
    pLanguage->setObjectName(QStringLiteral("languageCombo"));
    const QList<Language> listLanguages = languages();
    for (const Language& language : listLanguages) {
        pLanguage->addItem(language.strName, language.strCode);
    }
    pLanguage->setCurrentIndex(pLanguage->findData(options.strLanguage));
    auto* pSwitch = new QPushButton(QStringLiteral("0x140"));
    pSwitch->setObjectName(QStringLiteral("notify140Button"));
    pSwitch->setToolTip(QStringLiteral("Switch the host's language, then notify"));
    connect(pSwitch, &QPushButton::clicked, this,
            [this, pLanguage]() { m_actions.switchLanguage(pLanguage->currentData().toString()); });
    auto* pLanguageRow = new QHBoxLayout;
    pLanguageRow->addWidget(pLanguage, 1);
    pLanguageRow->addWidget(pSwitch);
    pForm->addRow(QStringLiteral("Language"), pLanguageRow);

    ScriptStep connectStep;
    connectStep.kind = ScriptStep::Connect;
    auto* pHostRow = new QHBoxLayout;
    pHostRow->addWidget(stepButton(QStringLiteral("Toggle connection"),
                                   QStringLiteral("toggleConnectionButton"), connectStep));
    pHostRow->addWidget(stepButton(QStringLiteral("0x249 device switch"),
                                   QStringLiteral("notify249Button"),
                                   notifyStep(kNotifyDeviceSwitched)));
    pForm->addRow(pHostRow);

    // Every code of the host contract that carries no record, as the host sends it.
    auto* pCodes = new QComboBox;
    pCodes->setObjectName(QStringLiteral("notifyCodeCombo"));
    for (const HostNotificationInfo& info : kHostNotifications) {
        if (!info.pszRecord) {
            pCodes->addItem(
                QStringLiteral("0x%1 %2").arg(info.nCode, 0, 16).arg(QLatin1String(info.pszName)),
                info.nCode);
        }
    }
    auto* pSendCode = new QPushButton(QStringLiteral("Notify"));
    pSendCode->setObjectName(QStringLiteral("notifyCodeButton"));
    connect(pSendCode, &QPushButton::clicked, this,
            [this, pCodes]() { runStep(notifyStep(pCodes->currentData().toUInt()), m_actions); });
    auto* pCodeRow = new QHBoxLayout;
    pCodeRow->addWidget(pCodes, 1);
    pCodeRow->addWidget(pSendCode);
    pForm->addRow(QStringLiteral("Notification"), pCodeRow);

    QSpinBox* pDevEvent = spinBox(QStringLiteral("devEventSpin"), 0, 0xffff, 6601);
    auto* pRaiseDev = new QPushButton(QStringLiteral("Raise"));
    pRaiseDev->setObjectName(QStringLiteral("devEventButton"));
    connect(pRaiseDev, &QPushButton::clicked, this, [this, pDevEvent]() {
        ScriptStep step;
        step.kind = ScriptStep::DevEvent;
        step.nValue = pDevEvent->value();
        runStep(step, m_actions);
    });
    auto* pDevRow = new QHBoxLayout;
    pDevRow->addWidget(pDevEvent, 1);
    pDevRow->addWidget(pRaiseDev);
    pForm->addRow(QStringLiteral("Device event"), pDevRow);

    QSpinBox* pNetEvent = spinBox(QStringLiteral("netEventSpin"), 0, 16, 4);
    QSpinBox* pNetStatus = spinBox(QStringLiteral("netStatusSpin"), -1, 9, 2);
    pNetStatus->setSpecialValueText(QStringLiteral("no status"));
    auto* pRaiseNet = new QPushButton(QStringLiteral("Raise"));
    pRaiseNet->setObjectName(QStringLiteral("netEventButton"));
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
    pForm->addRow(QStringLiteral("Network event"), pNetRow);
    return pGroup;
}

void SimulatorPanel::showLanguage(const QString& strLanguage)
{
    m_pLanguage->setCurrentIndex(m_pLanguage->findData(strLanguage));
}

void SimulatorPanel::applyDynamicFlags()
{
    int nFlags = 0;
    for (int nBit = 0; nBit < 4; ++nBit) {
        if (m_pFlagBits[nBit]->isChecked()) {
            nFlags |= 1 << nBit;
        }
    }
    m_environment.ussd.setDynamicFlags(true, nFlags);
}

} // namespace dashboard
