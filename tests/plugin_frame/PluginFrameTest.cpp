// SPDX-License-Identifier: BSD-3-Clause
// The plug-in frame fixture: configurations, helpers and the per-test host.
#include "PluginFrameTest.h"

#include <CustomToolBar.h>
#include <MainToolBar.h>
#include <MainToolBarService.h>
#include <TestDirs.h>

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

using testsupport::LogCapture;

namespace pluginframe {

// Supplies the fixture of the toolbar tests: configurations, lookups that read the live window,
// and the work done around each test. init() starts a log capture and then a Host, whose
// constructor writes the configuration with one USSD button. A test then initialises the plug-in
// and inspects the outcome through window() and the helpers built on it. cleanup() releases the
// service first, checks that no toolbar window is left, and drops the host and the log last.
const char kSingleUssdConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <toolbar name="xframe">
    <item type="" module="XFramePlugin" infixpos="" icon="netconn" id="IDS_CONNECT">43016</item>
    <item type="" module="XFramePlugin" infixpos="" icon="ussd" id="IDS_XFRAME_USSD">43035</item>
  </toolbar>
</config>
)";

const char kBothUssdConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <toolbar name="xframe">
    <item type="" module="XFramePlugin" infixpos="" icon="ussd" id="IDS_XFRAME_USSD">43035</item>
    <item type="" module="XFramePlugin" infixpos="" icon="ussd2" id="IDS_XFRAME_USSD_POSTPAID">43047</item>
  </toolbar>
</config>
)";

Host::Host()
{
    // QVERIFY would only leave the constructor, so the result is stored for init() to check.
    bConfigWritten = root.writeConfig(kSingleUssdConfig);
}

QString exact(const char* pszText)
{
    return QRegularExpression::escape(QLatin1String(pszText));
}

QString timedServiceLine(const char* pszRest)
{
    return LogCapture::timed(exact(": src/VeveDivAdeZodiza/MainToolBarService: ") + exact(pszRest));
}

CustomToolBar* window()
{
    return CMainToolBarUIService::registeredWindow();
}

int toolbarWindowCount()
{
    int nCount = 0;
    // allWidgets() also lists hidden and parentless widgets, so a window that was never shown or
    // placed in a frame counts too.
    const QWidgetList listWidgets = QApplication::allWidgets();
    for (QWidget* pWidget : listWidgets) {
        nCount += qobject_cast<CustomToolBar*>(pWidget) != nullptr;
    }
    return nCount;
}

ActionInfo* configRecord(const QString& strCommandId)
{
    if (!window() || !window()->mainToolBar()) {
        return nullptr;
    }
    const QList<ActionInfo*>& listRecords = window()->mainToolBar()->actionList();
    for (ActionInfo* pInfo : listRecords) {
        // The id alone does not decide: the object name marks a configured button, and the null
        // check on the action must come before it is read.
        if (pInfo->strCommandId == strCommandId && pInfo->pAction &&
            pInfo->pAction->objectName() == QLatin1String("MainToolBar_ActionConfigToolbar")) {
            return pInfo;
        }
    }
    return nullptr;
}

QAction* configAction(const QString& strCommandId)
{
    ActionInfo* pInfo = configRecord(strCommandId);
    return pInfo ? pInfo->pAction : nullptr;
}

QAction* uiPluginAction(const QString& strName)
{
    // There is no null check as in configRecord(), so a caller needs a successful Init first.
    const QList<ActionInfo*>& listRecords = window()->mainToolBar()->actionList();
    for (ActionInfo* pInfo : listRecords) {
        if (pInfo->strPluginName == strName &&
            pInfo->pAction->objectName() == QLatin1String("MainToolBar_ActionToolBar")) {
            return pInfo->pAction;
        }
    }
    return nullptr;
}

QStringList buttonStates()
{
    QStringList list;
    if (!window() || !window()->mainToolBar()) {
        return list;
    }
    const QList<QAction*> listActions = window()->mainToolBar()->actions();
    for (const QAction* pAction : listActions) {
        // The flags print as 1 or 0, so an unchecked button reads "Home enabled=1 visible=1
        // checked=0" and two lists can be compared as text.
        list.append(QStringLiteral("%1 enabled=%2 visible=%3 checked=%4")
                        .arg(pAction->text())
                        .arg(pAction->isEnabled())
                        .arg(pAction->isVisible())
                        .arg(pAction->isChecked()));
    }
    return list;
}

bool queryTimerActive()
{
    return window()->queryUssdTimer() && window()->queryUssdTimer()->isActive();
}

// The fill byte stays wherever no field is written: ussdRecord(1, 0, 2, 1) gives 01 00 A5 A5 02 00
// 00 00 01 A5 A5 A5.
QByteArray ussdRecord(quint8 nFlag1, quint8 nFlag2, quint32 nState, quint8 nFlag3)
{
    QByteArray baRecord(12, char(0xA5));
    baRecord[0] = char(nFlag1);
    baRecord[1] = char(nFlag2);
    qToLittleEndian<quint32>(nState, baRecord.data() + 4);
    baRecord[8] = char(nFlag3);
    return baRecord;
}

} // namespace pluginframe

using namespace pluginframe;

void tst_PluginFrame::initTestCase()
{
    // The language tests read the simulated host's compiled translations.
    MTB_VERIFY_DIR(QStringLiteral(MTB_TRANSLATIONS_DIR));
}

void tst_PluginFrame::init()
{
    // A failed cleanup leaves the last ones: they must be gone before new ones start.
    m_pHost.reset();
    m_pLog.reset();
    m_pLog = std::make_unique<LogCapture>();
    m_pHost = std::make_unique<Host>();
    QVERIFY(m_pHost->bConfigWritten);
}

void tst_PluginFrame::cleanup()
{
    CMainToolBarUIService::ReleaseInstance();
    // A failed check returns at once and leaves the host and the log for the next init() to drop.
    QVERIFY(!window());
    QCOMPARE(toolbarWindowCount(), 0);
    m_pHost.reset();
    m_pLog.reset();
}

LogCapture& tst_PluginFrame::startLog()
{
    // The same capture is emptied, not replaced, so positions in the log count from this call.
    m_pLog->clear();
    return *m_pLog;
}

QTEST_MAIN(tst_PluginFrame)
