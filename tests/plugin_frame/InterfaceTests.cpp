// SPDX-License-Identifier: BSD-3-Clause
// The interfaces the plug-in object and the service answer for, and the plug-in
// object's own answers.
#include "PluginFrameTest.h"
#include "PluginInterfaceRows.h"

#include <MainToolBarService.h>

#include <QtTest>

using namespace pluginframe;
using testsupport::LogCapture;

using namespace pluginrows;

// The rows come from a shared helper, which has to provide the columns baName and nFace that the
// test fetches.
void tst_PluginFrame::pluginInterfaceQuery_data()
{
    pluginrows::addPluginInterfaceRows();
}

// Asks the meta-object for a face by name and compares addresses. With several base classes each
// base can sit at its own offset in the object, so every face needs its own static_cast. A face
// not listed in the switch leaves the expected pointer null, meaning the name must be refused.
void tst_PluginFrame::pluginInterfaceQuery()
{
    QFETCH(QByteArray, baName);
    QFETCH(int, nFace);

    void* pExpected = nullptr;
    switch (nFace) {
    case ObjectFace:
        pExpected = static_cast<QObject*>(&m_plugin);
        break;
    case UIPluginFace:
        pExpected = static_cast<IUIPlugin*>(&m_plugin);
        break;
    case NotifyFace:
        pExpected = static_cast<INotify*>(&m_plugin);
        break;
    default:
        break;
    }
    QCOMPARE(m_plugin.qt_metacast(baName.constData()), pExpected);
}

void tst_PluginFrame::serviceInterfaceQuery_data()
{
    QTest::addColumn<QByteArray>("baName");
    QTest::addColumn<int>("nFace");

    QTest::newRow("class name") << QByteArray("CMainToolBarUIService") << int(ObjectFace);
    QTest::newRow("IMainToolbar") << QByteArray("IMainToolbar") << int(MainToolbarFace);
    // The interface id must lead to the same address as the plain class name in the row above.
    QTest::newRow("IMainToolbar id")
        << QByteArray("com.korvane.dashlume.plugin.IMainToolbar") << int(MainToolbarFace);
    QTest::newRow("QObject") << QByteArray("QObject") << int(ObjectFace);
    // The service must refuse the ids of the plug-in object's interfaces; NoFace stands for a null
    // result.
    QTest::newRow("IUIPlugin id") << QByteArray("com.korvane.dashlume.plugin.IUIPlugin")
                                  << int(NoFace);
    QTest::newRow("INotify id") << QByteArray("com.korvane.dashlume.plugin.INotify") << int(NoFace);
}

void tst_PluginFrame::serviceInterfaceQuery()
{
    QFETCH(QByteArray, baName);
    QFETCH(int, nFace);

    CMainToolBarUIService* pService = CMainToolBarUIService::GetInstance();
    QVERIFY(pService);
    // Stays null for NoFace, so those rows demand a refusal.
    void* pExpected = nullptr;
    if (nFace == ObjectFace) {
        pExpected = static_cast<QObject*>(pService);
    } else if (nFace == MainToolbarFace) {
        pExpected = static_cast<IMainToolbar*>(pService);
    }
    QCOMPARE(pService->qt_metacast(baName.constData()), pExpected);
}

// The service id 0x1002 yields the one service instance, the same on both calls. The void pointer
// holds the QObject address, so a caller has to cast it back to QObject first and use qobject_cast
// from there; casting it straight to IMainToolbar could give a wrong address.
void tst_PluginFrame::queryServiceObject()
{
    LogCapture& log = startLog();
    void* pFirst = nullptr;
    void* pSecond = nullptr;
    QVERIFY(m_plugin.QueryInterface(0x1002, &pFirst));
    QVERIFY(m_plugin.QueryInterface(0x1002, &pSecond));
    QCOMPARE(pFirst,
             static_cast<void*>(static_cast<QObject*>(CMainToolBarUIService::GetInstance())));
    QCOMPARE(pSecond, pFirst);
    QCOMPARE(qobject_cast<IMainToolbar*>(static_cast<QObject*>(pFirst)),
             static_cast<IMainToolbar*>(CMainToolBarUIService::GetInstance()));
    QCOMPARE(log.count(exact("src/VeveDivAdeZodiza/MainToolBarUIPlugin: QueryInterface called")),
             2);
}

void tst_PluginFrame::queryOtherIds_data()
{
    QTest::addColumn<int>("nId");
    QTest::newRow("USSD number 0x1001") << 0x1001;
    QTest::newRow("main-menu number 0x1003") << 0x1003;
    QTest::newRow("zero") << 0;
    QTest::newRow("minus one") << -1;
    // The low 16 bits of 0x11002 are 0x1002, so this row fails if the id is ever cut to a 16-bit
    // word before the comparison.
    QTest::newRow("service id in a higher word") << 0x11002;
}

void tst_PluginFrame::queryOtherIds()
{
    QFETCH(int, nId);

    LogCapture& log = startLog();
    // The out pointer starts at a known address instead of null, so the test can tell an untouched
    // pointer from one that was cleared. A refused id must leave it as it was.
    int nSentinel = 0;
    void* pOut = &nSentinel;
    QVERIFY(!m_plugin.QueryInterface(nId, &pOut));
    QCOMPARE(pOut, static_cast<void*>(&nSentinel));
    // The call is logged for a refused id too, and nothing else is.
    QVERIFY(log.containsExactly(
        QStringLiteral("src/VeveDivAdeZodiza/MainToolBarUIPlugin: QueryInterface called")));
}

void tst_PluginFrame::reservedAnswers()
{
    QCOMPARE(m_plugin.Reserved2(), 0);
    QCOMPARE(m_plugin.Reserved3(), 0);
    QCOMPARE(m_plugin.Reserved5(), 0);
    QCOMPARE(m_plugin.Reserved6(), 0);
    QCOMPARE(m_plugin.Reserved7(), 0);
    QCOMPARE(m_plugin.Launch(), 0);
    // isNull() is stricter than isEmpty(): an empty but non-null string would fail here.
    QVERIFY(m_plugin.Reserved4().isNull());
}

void tst_PluginFrame::reserved8_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bExpected");
    QTest::newRow("null") << QString() << false;
    QTest::newRow("empty") << QStringLiteral("") << false;
    QTest::newRow("text") << QStringLiteral("Home") << true;
    // A single blank counts as text, so the argument must not be trimmed before the emptiness
    // test.
    QTest::newRow("one blank") << QStringLiteral(" ") << true;
}

void tst_PluginFrame::reserved8()
{
    QFETCH(QString, strText);
    QFETCH(bool, bExpected);
    QCOMPARE(m_plugin.Reserved8(strText), bExpected);
}

// The name must not depend on Init(), so a host can read it from a plug-in that has not been
// started.
void tst_PluginFrame::nameBeforeAndAfterInit()
{
    QCOMPARE(m_plugin.GetName(), QStringLiteral("MainToolBarUIPlugin"));
    QVERIFY(m_plugin.Init());
    QCOMPARE(m_plugin.GetName(), QStringLiteral("MainToolBarUIPlugin"));
}
