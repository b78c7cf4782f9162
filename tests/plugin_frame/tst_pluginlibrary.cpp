// SPDX-License-Identifier: BSD-3-Clause
// The built plug-in library, loaded at run time the way the host loads it: its two
// entry points, the plug-in object they hand out and the interfaces it answers for.
#include "PluginInterfaceRows.h"

#include <FixtureRoot.h>
#include <LogCapture.h>
#include <PluginInterfaces.h>
#include <TestDirs.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPlugins.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

using VerificationDataFn = const char* (*)();
using InstanceFn = QObject* (*)();

// Loads the built plug-in library with QLibrary and drives it through its two exported functions.
// initTestCase() resolves both once, and instance() calls the one that returns the plug-in object.
// From there the tests use QObject and the interfaces, and the library's own classes appear only
// as name strings. cleanup() calls Destroy on the current object, so a window or service from one
// test does not reach the next.
const char kConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <toolbar name="xframe">
    <item type="" module="XFramePlugin" infixpos="" icon="netconn" id="IDS_CONNECT">43016</item>
  </toolbar>
</config>
)";

using namespace pluginrows;

// Widgets of the toolbar window class anywhere in the application.
int toolbarWindowCount()
{
    int nCount = 0;
    const QWidgetList listWidgets = QApplication::allWidgets();
    for (const QWidget* pWidget : listWidgets) {
        // The class is compared by name because this test does not include its declaration, which
        // qobject_cast would need.
        if (qstrcmp(pWidget->metaObject()->className(), "CustomToolBar") == 0) {
            ++nCount;
        }
    }
    return nCount;
}

} // namespace

class tst_PluginLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void verificationData();
    void instanceIsSharedUntilDeleted();
    void interfaceQuery_data();
    void interfaceQuery();
    void serviceThroughQueryInterface();
    void hostLifecycle();

private:
    // Calls into the library each time and caches nothing here, so after the object was deleted
    // the caller gets the new one.
    QObject* instance() const { return m_pInstance(); }

    // Keeps every test's log lines off the output.
    std::unique_ptr<testsupport::LogCapture> m_pLog;
    // The two function pointers below hold only while this library stays loaded; no test unloads
    // it.
    QLibrary m_library;
    VerificationDataFn m_pVerificationData = nullptr;
    InstanceFn m_pInstance = nullptr;
};

void tst_PluginLibrary::initTestCase()
{
    MTB_VERIFY_DIR(QStringLiteral(MTB_PLUGIN_DIR));
    const QString strPath = QStringLiteral(MTB_PLUGIN_DIR "/libMainToolBarUIPlugin.so");
    // Checked before loading so that a missing build result is reported with its path.
    QVERIFY2(QFileInfo::exists(strPath), qPrintable(strPath));
    m_library.setFileName(strPath);
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_pVerificationData = reinterpret_cast<VerificationDataFn>(
        m_library.resolve("qt_plugin_query_verification_data"));
    m_pInstance = reinterpret_cast<InstanceFn>(m_library.resolve("qt_plugin_instance"));
    // resolve() returns null for a symbol that is not exported, and the tests call both pointers
    // without a further check.
    QVERIFY2(m_pVerificationData, qPrintable(m_library.errorString()));
    QVERIFY2(m_pInstance, qPrintable(m_library.errorString()));
}

void tst_PluginLibrary::init()
{
    m_pLog.reset();
    m_pLog = std::make_unique<testsupport::LogCapture>();
}

void tst_PluginLibrary::cleanup()
{
    // The host's shutdown: no window or service may outlive a test.
    if (auto* pPlugin = qobject_cast<IUIPlugin*>(instance())) {
        // instance() makes a plug-in object if the test left none, so Destroy also follows a test
        // that deleted its object or failed midway.
        pPlugin->Destroy();
    }
    QCOMPARE(toolbarWindowCount(), 0);
    m_pLog.reset();
}

void tst_PluginLibrary::verificationData()
{
    const QByteArray baData(m_pVerificationData());
    const QList<QByteArray> listLines = baData.split('\n');
    // split() would add an empty fifth element for a trailing newline, so the text must end right
    // after the build key.
    QCOMPARE(listLines.size(), 4);
    QCOMPARE(listLines.at(0), QByteArray("pattern=QT_PLUGIN_VERIFICATION_DATA"));
    QCOMPARE(listLines.at(1), QByteArray("version=" QT_VERSION_STR));
    // Fixed whatever the build type; only the build key tells it.
    QCOMPARE(listLines.at(2), QByteArray("debug=false"));
#ifdef QT_NO_DEBUG
    // The expected word follows the build type of this test, so the test and the library have to
    // be built alike.
    const QByteArray baBuild("release");
#else
    const QByteArray baBuild("debug");
#endif
    // The prefix is nine characters long, which is what mid(9) below cuts off to leave the key's
    // words.
    QVERIFY(listLines.at(3).startsWith("buildkey="));
    // The build key names the build type, as Qt's own keys do.
    const QList<QByteArray> listKeyWords = listLines.at(3).mid(9).split(' ');
    QVERIFY2(listKeyWords.contains(baBuild), listLines.at(3).constData());
    QCOMPARE(listKeyWords.last(), QByteArray("full-config"));
}

void tst_PluginLibrary::instanceIsSharedUntilDeleted()
{
    QObject* pFirst = instance();
    QVERIFY(pFirst);
    QCOMPARE(instance(), pFirst);
    QCOMPARE(pFirst->metaObject()->className(), "CMainToolBarUIPlugin");
    // Without a parent no other object deletes it, which leaves the host free to do so.
    QVERIFY(!pFirst->parent());

    // The marker tells the old object from a new one at a reused address.
    pFirst->setObjectName(QStringLiteral("deleted by the host"));
    // The library has to notice this deletion; returning the old pointer from instance() would
    // hand out freed memory.
    delete pFirst;
    QObject* pSecond = instance();
    QVERIFY(pSecond);
    QVERIFY(pSecond->objectName().isEmpty());
    QCOMPARE(instance(), pSecond);
}

void tst_PluginLibrary::interfaceQuery_data()
{
    pluginrows::addPluginInterfaceRows();
}

void tst_PluginLibrary::interfaceQuery()
{
    QFETCH(QByteArray, baName);
    QFETCH(int, nFace);

    sim::SimEnvironment env;
    QObject* pObject = instance();
    auto* pUiPlugin = qobject_cast<IUIPlugin*>(pObject);
    auto* pNotify = qobject_cast<INotify*>(pObject);
    QVERIFY(pUiPlugin);
    QVERIFY(pNotify);
    // Three distinct faces, or a wrong one could pass for a right one.
    QVERIFY(static_cast<void*>(pUiPlugin) != static_cast<void*>(pObject));
    QVERIFY(static_cast<void*>(pNotify) != static_cast<void*>(pUiPlugin));

    // qt_metacast() returns the address of the face asked for, which need not be the object's own
    // address. The comparisons are therefore made on void* against the pointers that qobject_cast
    // gave.
    void* pAnswer = pObject->qt_metacast(baName.constData());
    // There is no default branch, so a new Face value needs a case here or its rows would pass
    // unchecked.
    switch (nFace) {
    case NoFace:
        QVERIFY(!pAnswer);
        break;
    case ObjectFace:
        QCOMPARE(pAnswer, static_cast<void*>(pObject));
        break;
    case UIPluginFace:
        QCOMPARE(pAnswer, static_cast<void*>(pUiPlugin));
        // A call through the answer shows that it works as this interface and does not merely have
        // the right address.
        QCOMPARE(static_cast<IUIPlugin*>(pAnswer)->GetName(),
                 QStringLiteral("MainToolBarUIPlugin"));
        break;
    case NotifyFace:
        QCOMPARE(pAnswer, static_cast<void*>(pNotify));
        // Notify must return 0 for this code with no data, and the call again goes through the
        // answered pointer.
        QCOMPARE(static_cast<INotify*>(pAnswer)->Notify(0xFFFFu, nullptr, 0), 0);
        break;
    }
}

void tst_PluginLibrary::serviceThroughQueryInterface()
{
    sim::SimEnvironment env;
    auto* pPlugin = qobject_cast<IUIPlugin*>(instance());
    QVERIFY(pPlugin);

    void* pOut = nullptr;
    QVERIFY(pPlugin->QueryInterface(0x1002, &pOut));
    // The void* is read back as a QObject first; the interface is then looked up from there, as
    // its address may differ.
    auto* pService = static_cast<QObject*>(pOut);
    QVERIFY(pService);
    QCOMPARE(pService->metaObject()->className(), "CMainToolBarUIService");
    auto* pToolbar = qobject_cast<IMainToolbar*>(pService);
    QVERIFY(pToolbar);
    QCOMPARE(pToolbar->GetToolbarHeight(), 0);

    void* pAgain = nullptr;
    QVERIFY(pPlugin->QueryInterface(0x1002, &pAgain));
    // A repeated query must return the same service and not make a second one.
    QCOMPARE(pAgain, pOut);
}

void tst_PluginLibrary::hostLifecycle()
{
    sim::SimEnvironment env;
    testsupport::FixtureRoot root;
    QVERIFY(root.writeConfig(kConfig));
    // This capture began in init(), so it also covers the lines logged while the plug-in object is
    // made and initialised.
    testsupport::LogCapture& log = *m_pLog;

    QObject* pObject = instance();
    auto* pPlugin = qobject_cast<IUIPlugin*>(pObject);
    auto* pNotify = qobject_cast<INotify*>(pObject);
    QVERIFY(pPlugin);
    QVERIFY(pNotify);

    QVERIFY(pPlugin->Init());
    QVERIFY(log.containsExactly(
        QStringLiteral("src/VeveDivAdeZodiza/MainToolBarService: Init: called")));
    QCOMPARE(sim::SimDeviceService::registeredNetCallbacks(), 1);

    QWidget frame;
    frame.resize(800, 100);
    frame.show();
    QVERIFY(pPlugin->ShowWindow(&frame, QRect(0, 10, 800, 60)));
    // ShowWindow gives the window this name and makes it a child of the frame, so it can be found
    // without its class.
    auto* pWindow = frame.findChild<QWidget*>(QStringLiteral("MainToolBarUIPlugin_CustomToolBar"));
    QVERIFY(pWindow);
    QVERIFY(pWindow->isVisible());
    QCOMPARE(pWindow->geometry(), QRect(0, 10, 800, 60));

    // Five embedded UI plug-ins and one configured button.
    int nUiButtons = 0;
    int nConfigButtons = 0;
    const QList<QAction*> listActions = pWindow->findChildren<QAction*>();
    for (const QAction* pAction : listActions) {
        // Each comparison adds 1 or 0. The object names separate the two kinds of button, so other
        // actions under the window do not count.
        nUiButtons += pAction->objectName() == QLatin1String("MainToolBar_ActionToolBar");
        nConfigButtons += pAction->objectName() == QLatin1String("MainToolBar_ActionConfigToolbar");
    }
    QCOMPARE(nUiButtons, 5);
    QCOMPARE(nConfigButtons, 1);

    QCOMPARE(pNotify->Notify(0x211, nullptr, 0), 0);
    QCOMPARE(sim::SimHost::count(QStringLiteral("Dialup::IsConnected()")), 1);

    void* pOut = nullptr;
    QVERIFY(pPlugin->QueryInterface(0x1002, &pOut));
    auto* pToolbar = qobject_cast<IMainToolbar*>(static_cast<QObject*>(pOut));
    QVERIFY(pToolbar);
    // The height follows the rectangle given to ShowWindow, 60 here, and no longer the 0 of an
    // uninitialised service.
    QCOMPARE(pToolbar->GetToolbarHeight(), 60);

    // Unregistering comes before Destroy and takes away only the callbacks; the window goes in the
    // later step.
    pPlugin->UnSDKRegisterEvent();
    QCOMPARE(sim::SimDeviceService::registeredNetCallbacks(), 0);
    QCOMPARE(sim::SimDeviceService::registeredDevInitCallbacks(), 0);

    const QPointer<QWidget> pGuard(pWindow);
    pPlugin->Destroy();
    // The frame still exists at this point, so it was Destroy that deleted the window. The guard
    // is needed because pWindow itself dangles from here on.
    QVERIFY(pGuard.isNull());
    QCOMPARE(toolbarWindowCount(), 0);
}

QTEST_MAIN(tst_PluginLibrary)
#include "tst_pluginlibrary.moc"
