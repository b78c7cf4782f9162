// SPDX-License-Identifier: BSD-3-Clause
// A SIM as it comes: PIN-locked, and its access point in the provider database only.
// The dashboard on the ModemManager mock asks for the code from the connect button,
// tells wrong codes with the tries left, the last try before it is used, the PUK and a
// blocked SIM; it then connects with the database's access point, asking once among
// several. No log holds a code: every category's debug lines included.
#include <ApnChoiceDialog.h>
#include <DashboardFixture.h>
#include <LogCapture.h>
#include <LogPane.h>
#include <MockModemManager.h>
#include <ModemHomePage.h>
#include <SimCodeDialog.h>

#include <modemmanager/ModemManagerService.h>
#include <sim/SimHost.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QtTest>

#include <memory>

using dashboard::DashboardWindow;
using mmmock::MockModemManager;
using testsupport::kConnect;
using testsupport::kDisconnect;
using testsupport::kQuillnetOnly;

namespace {

// Codes that no other text of the run holds (IMSI 262011234567890, number +4915112345678):
// of the longest length, so that no object address or id in Qt's debug lines has one.
const QString kPin = QStringLiteral("73050419");
// Eight digits like the right PIN, so the dialog lets it be sent and it is the SIM, not the
// dialog, that refuses it.
const QString kWrongPin = QStringLiteral("60481937");
const QString kPuk = QStringLiteral("31415926");
const QString kWrongPuk = QStringLiteral("27182818");
// pukWithANewPinUnlocks types 97530865 as the repeat that does not match, this value with its last
// digit changed; keep the two different.
const QString kNewPin = QStringLiteral("97530864");

} // namespace

// Each test gets its own mock, log capture and window from init(), while the private bus is
// started once for the run. A test plugs a locked modem, clicks connect, answers the dialogs by
// their object names and then compares the calls the mock recorded with what the window shows. The
// search of the logs for codes hangs on cleanup(), so a new test has it without asking.
class tst_MmUnlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pinUnlocksThenTheChosenApnConnects();
    void cancelLeavesTheModemLocked();
    void lastTryThenPukThenBlocked();
    void pukWithANewPinUnlocks();
    void wrongPinInTheWindowsLanguage();

private:
    // mapLock goes to the mock as the modem's SimLock: the codes, and where a test needs them the
    // tries left, the kind of lock and the state after unlocking. True means that the window
    // already shows the lock.
    bool plugLockedModem(const QVariantMap& mapLock);
    // Null until the window has made the dialog. Tests also call it after the dialog has closed,
    // so finding one does not mean that a code is being asked for; codeAsked() tells that.
    dashboard::SimCodeDialog* codeDialog() const;
    dashboard::ApnChoiceDialog* apnDialog() const;
    bool codeAsked() const;
    // Types the codes into the dialog's fields and presses OK.
    void enter(const QString& strCode, const QString& strNewPin = QString(),
               const QString& strNewPinAgain = QString());
    bool clickConnect();
    // No line of any log holds one of the codes.
    void checkNoCodeLogged();

    mmmock::PrivateBus m_bus;
    MockModemManager m_mock;
    // Made before the window and released after it, so that it is there for as long as the window
    // may log.
    std::unique_ptr<testsupport::LogCapture> m_pLog;
    std::unique_ptr<DashboardWindow> m_pWindow;
    QString m_strModem;
};

void tst_MmUnlock::initTestCase()
{
    // Every category's debug lines, Qt's own included: a code must be in none.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    QString strError;
    QVERIFY2(m_bus.start(&strError), qPrintable(strError));
}

void tst_MmUnlock::init()
{
    m_pLog = std::make_unique<testsupport::LogCapture>();
    QString strError;
    QVERIFY2(m_mock.start(m_bus.address(), QByteArray(), &strError), qPrintable(strError));
    dashboard::DashboardOptions options = testsupport::sampleOptions();
    // The window runs the ModemManager service itself: no test starts it, and cleanup() checks
    // that it went with the window.
    options.bModemManager = true;
    // The window's log router hands every line on to the capture too.
    options.bEchoLog = true;
    m_pWindow = testsupport::startDashboard(options);
    QVERIFY(m_pWindow);
    // Read at each connect. The SIM's operator has no APN setting: the database gives it.
    sim::SimHost::removeSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"));
    // This only offers access points. An Apn setting wins over it, which pukWithANewPinUnlocks
    // shows by storing one after init() has run.
    sim::SimHost::setSetting(QStringLiteral("ModemManager"), QStringLiteral("ProviderDatabase"),
                             QStringLiteral(MTB_TEST_DATA_DIR "/data/serviceproviders.xml"));
}

void tst_MmUnlock::cleanup()
{
    // Null when init() failed before the window was made; the check reads the window's log pane.
    if (m_pWindow) {
        checkNoCodeLogged();
    }
    // The window goes while the mock's bus service is still up, and taking it down must have
    // stopped the ModemManager service before the mock stops.
    m_pWindow.reset();
    QVERIFY(!mm::ModemManagerService::isRunning());
    m_mock.stop();
    m_pLog.reset();
}

bool tst_MmUnlock::plugLockedModem(const QVariantMap& mapLock)
{
    // 26201 is the operator whose section adds the kQuillnetOnly button, and "Quillnet" is the
    // provider name that the home page and the log line show with the chosen access point.
    const QString strSim =
        m_mock.addSim({{QStringLiteral("Imsi"), QStringLiteral("262011234567890")},
                       {QStringLiteral("OperatorIdentifier"), QStringLiteral("26201")},
                       {QStringLiteral("OperatorName"), QStringLiteral("Quillnet")}});
    m_strModem = m_mock.addModem(strSim, {{QStringLiteral("SimLock"), mapLock}});
    // The callers only see a bool, so the mock's reason is written out here.
    if (m_strModem.isEmpty()) {
        qWarning("%s", qPrintable(m_mock.error()));
        return false;
    }
    // Waits for the watch's snapshot and for the home page as well: a caller compares the page's
    // texts right after this returns, without a wait of its own.
    return QTest::qWaitFor(
        [this] {
            return m_pWindow->modemHost()->watch.snapshot().nState == 2 &&
                   !testsupport::homeField(*m_pWindow, QStringLiteral("lock"))
                        .startsWith(QStringLiteral("none"));
        },
        10000);
}

dashboard::SimCodeDialog* tst_MmUnlock::codeDialog() const
{
    return m_pWindow->findChild<dashboard::SimCodeDialog*>(QStringLiteral("simCodeDialog"));
}

dashboard::ApnChoiceDialog* tst_MmUnlock::apnDialog() const
{
    return m_pWindow->findChild<dashboard::ApnChoiceDialog*>(QStringLiteral("apnChoiceDialog"));
}

bool tst_MmUnlock::codeAsked() const
{
    // Visible, not merely present: the window keeps a closed dialog, and its message would still
    // be the old one.
    return codeDialog() && codeDialog()->isVisible();
}

void tst_MmUnlock::enter(const QString& strCode, const QString& strNewPin,
                         const QString& strNewPinAgain)
{
    dashboard::SimCodeDialog* pDialog = codeDialog();
    QVERIFY(pDialog);
    // Found by object name, not by label, so this also works in the German window.
    auto* pCode = pDialog->findChild<QLineEdit*>(QStringLiteral("simCode"));
    QVERIFY(pCode);
    QCOMPARE(pCode->echoMode(), QLineEdit::Password);
    // Key events pass through the field's own input check, as a person's typing does; "12a" ends
    // as "12". They add to what the field holds, so a test that typed something before must clear
    // it first.
    QTest::keyClicks(pCode, strCode);
    // Only the PUK form needs a new PIN; for a plain PIN the two fields are left alone.
    if (!strNewPin.isEmpty()) {
        QTest::keyClicks(pDialog->findChild<QLineEdit*>(QStringLiteral("simNewPin")), strNewPin);
        QTest::keyClicks(pDialog->findChild<QLineEdit*>(QStringLiteral("simNewPinAgain")),
                         strNewPinAgain);
    }
    QPushButton* pOk = pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // A click on a disabled button does nothing, and the test would then time out later without
    // telling why.
    QVERIFY(pOk && pOk->isEnabled());
    // The click is handled before this call returns, so the checks below need no wait. Because the
    // dialog is hidden by then, a codeAsked() that turns true after enter() means a new question
    // and not the one just answered.
    QTest::mouseClick(pOk, Qt::LeftButton);
    // The code leaves the window with the click.
    QVERIFY(!pDialog->isVisible());
    QVERIFY(pCode->text().isEmpty());
}

bool tst_MmUnlock::clickConnect()
{
    // By its text in the host's language.
    QAction* pConnect = testsupport::configButton(*m_pWindow, kConnect);
    // configButton() goes by the button's text, so after switchLanguage("de") the English lookup
    // gives null and the German text is tried.
    return testsupport::clickButton(
        *m_pWindow,
        pConnect ? pConnect : testsupport::configButton(*m_pWindow, QStringLiteral("Verbinden")));
}

void tst_MmUnlock::checkNoCodeLogged()
{
    testsupport::settle();
    QStringList listLines = m_pLog->texts();
    // Two places to search: what reached the capture, and what a person can read in the window's
    // log pane.
    listLines += m_pWindow->logPane()->visibleLines();
    // Without enough lines the search below would find nothing and pass for the wrong reason.
    QVERIFY(listLines.size() > 10);
    // All five codes are looked for after each test, whichever it used. The filter matches parts
    // of a line, so a code inside a longer text is found too, and the failure message prints the
    // lines that hold it.
    for (const QString& strCode : {kPin, kWrongPin, kPuk, kWrongPuk, kNewPin}) {
        const QStringList listHolding = listLines.filter(strCode);
        QVERIFY2(listHolding.isEmpty(), qPrintable(listHolding.join(QLatin1Char('\n'))));
    }
}

void tst_MmUnlock::pinUnlocksThenTheChosenApnConnects()
{
    // No PinRetries given: the mock starts at the 3 tries that the home page shows next.
    QVERIFY(plugLockedModem({{QStringLiteral("Pin"), kPin}}));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("lock")),
             QStringLiteral("PIN wanted, 3 tries left"));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
             QStringLiteral("SIM locked"));
    // Locked, the SIM tells nothing: the common section.
    QVERIFY(!testsupport::visibleButtonTexts(*m_pWindow).contains(kQuillnetOnly));

    QVERIFY(clickConnect());
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    QCOMPARE(codeDialog()->message(), QStringLiteral("Enter the PIN of the SIM.\n3 tries left."));
    // Too short a PIN cannot be sent.
    auto* pCode = codeDialog()->findChild<QLineEdit*>(QStringLiteral("simCode"));
    // The letter is refused while typing and the two digits stay, which are too few for a PIN, so
    // OK stays disabled.
    QTest::keyClicks(pCode, QStringLiteral("12a"));
    QCOMPARE(pCode->text(), QStringLiteral("12"));
    QVERIFY(
        !codeDialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    // Otherwise enter() would type the wrong PIN behind the "12" still in the field.
    pCode->clear();

    // The answer to a wrong PIN is the dialog again with one try fewer, 3 to 2, without another
    // click on connect.
    enter(kWrongPin);
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("Wrong PIN.\nEnter the PIN of the SIM.\n2 tries left."));
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);

    // The connect click from before the PIN is still pending: with the right code the window goes
    // on by itself to the access point and the connection.
    enter(kPin);
    // The SIM's data come as after a SIM change: the operator's section; then the
    // provider has two internet access points, and the person picks one.
    QTRY_VERIFY_WITH_TIMEOUT(apnDialog() && apnDialog()->isVisible(), 10000);
    // The device switch settles first: the rebuild may come after the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::visibleButtonTexts(*m_pWindow).contains(kQuillnetOnly),
                             5000);
    QCOMPARE(apnDialog()->names(),
             (QStringList{QStringLiteral("Contract"), QStringLiteral("Prepaid")}));
    auto* pList = apnDialog()->findChild<QListWidget*>(QStringLiteral("apnChoices"));
    // Row 1 is the second name, "Prepaid"; taking the row that is not first shows that the choice
    // counts and not the order in the database.
    pList->setCurrentRow(1);
    apnDialog()->accept();
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // Each recorded call is the list of its arguments. Two calls, in this order: the "12" was
    // never sent, and no code was sent twice.
    QCOMPARE(m_mock.calls(QStringLiteral("SendPin")), (QList<QVariantList>{{kWrongPin}, {kPin}}));
    QList<QVariantList> listConnects = m_mock.calls(QStringLiteral("Connect"));
    QCOMPARE(listConnects.size(), 1);
    // The first argument of the call is the map of connect properties, with the access point under
    // "apn".
    QCOMPARE(listConnects.constFirst().constFirst().toMap().value(QStringLiteral("apn")),
             QVariant(QStringLiteral("prepaid.quillnet.example")));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("apn")),
             QStringLiteral("prepaid.quillnet.example (your choice for Quillnet: Prepaid)"));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("lock")), QStringLiteral("none"));
    QVERIFY(m_pLog->containsExactly(QStringLiteral(
        "Connect settings: APN \"prepaid.quillnet.example\" from the choice (Quillnet: "
        "\"Prepaid\")")));

    // Again: the choice is remembered, nothing is asked.
    QVERIFY(
        testsupport::clickButton(*m_pWindow, testsupport::configButton(*m_pWindow, kDisconnect)));
    // The button must read connect again before the next click, as the same place serves for
    // disconnecting.
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kConnect, 10000);
    QVERIFY(clickConnect());
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // The dialog from the first connect still exists, hence the check that it is hidden and not
    // that it is missing.
    QVERIFY(!apnDialog()->isVisible());
    QVERIFY(!codeAsked());
    listConnects = m_mock.calls(QStringLiteral("Connect"));
    // The mock keeps counting over the whole test, so the second connect makes 2 and is found at
    // index 1.
    QCOMPARE(listConnects.size(), 2);
    QCOMPARE(listConnects.at(1).constFirst().toMap().value(QStringLiteral("apn")),
             QVariant(QStringLiteral("prepaid.quillnet.example")));
}

void tst_MmUnlock::cancelLeavesTheModemLocked()
{
    QVERIFY(plugLockedModem({{QStringLiteral("Pin"), kPin}}));
    QVERIFY(clickConnect());
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    // The full, right PIN is typed but not confirmed: cancelling must clear it and send nothing.
    QTest::keyClicks(codeDialog()->findChild<QLineEdit*>(QStringLiteral("simCode")), kPin);
    codeDialog()->reject();
    testsupport::settle();
    QVERIFY(codeDialog()->findChild<QLineEdit*>(QStringLiteral("simCode"))->text().isEmpty());
    QCOMPARE(m_mock.calls(QStringLiteral("SendPin")), QList<QVariantList>());
    QCOMPARE(m_mock.calls(QStringLiteral("Connect")), QList<QVariantList>());
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
             QStringLiteral("SIM locked"));
    // The home page offers the code again.
    auto* pUnlock = m_pWindow->findChild<QPushButton*>(QStringLiteral("modemUnlockButton"));
    // isVisibleTo() asks whether the button itself is hidden within its window, whether or not the
    // window is on the screen at that moment.
    QVERIFY(pUnlock && pUnlock->isVisibleTo(pUnlock->window()));
    pUnlock->click();
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    enter(kPin);
    // Without AfterUnlock the modem comes out of the lock as "disabled", so this text also proves
    // that the PIN was taken.
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::homeField(*m_pWindow, QStringLiteral("connection")),
                              QStringLiteral("disabled"), 10000);
    // Unlocked from the home page: nothing connects.
    testsupport::settle();
    // The difference from pinUnlocksThenTheChosenApnConnects: there the code was asked for by a
    // connect click, which then went on; here only unlocking was wanted.
    QCOMPARE(m_mock.calls(QStringLiteral("Connect")), QList<QVariantList>());
    QVERIFY(!pUnlock->isVisibleTo(pUnlock->window()));
}

void tst_MmUnlock::lastTryThenPukThenBlocked()
{
    // One PIN try and two PUK tries give the whole way down in three wrong codes: the PIN goes
    // from 1 to 0 and the PUK is wanted, then the PUK goes from 2 to 1 and from 1 to blocked.
    QVERIFY(plugLockedModem({{QStringLiteral("Pin"), kPin},
                             {QStringLiteral("PinRetries"), 1},
                             {QStringLiteral("Puk"), kPuk},
                             {QStringLiteral("PukRetries"), 2}}));
    QVERIFY(clickConnect());
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    // The last try is told before it is used.
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("Enter the PIN of the SIM.\nThis is the last try: after a wrong PIN "
                            "the SIM wants its PUK."));
    enter(kWrongPin);
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("The PIN was wrong too often: the SIM now wants its PUK.\nEnter the "
                            "PUK and a new PIN for the SIM.\n2 tries left."));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("lock")),
             QStringLiteral("PUK wanted, 2 tries left"));
    // The new PIN is given twice the same, so only the PUK can be what is refused.
    enter(kWrongPuk, kNewPin, kNewPin);
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("Wrong PUK.\nEnter the PUK and a new PIN for the SIM.\nThis is the "
                            "last try: a wrong PUK blocks the SIM for good."));
    enter(kWrongPuk, kNewPin, kNewPin);
    // Blocked: said, and nothing more is asked.
    QTRY_VERIFY_WITH_TIMEOUT(
        codeAsked() && codeDialog()->message().startsWith(QStringLiteral("The SIM is blocked")),
        10000);
    // The same dialog serves as a notice now: the code field is hidden and there is no OK button
    // at all, so closing it is the only way out.
    QVERIFY(
        !codeDialog()->findChild<QLineEdit*>(QStringLiteral("simCode"))->isVisibleTo(codeDialog()));
    QVERIFY(!codeDialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    codeDialog()->reject();
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("lock")),
             QStringLiteral("blocked: no tries left for the PUK"));
    QVERIFY(!m_pWindow->findChild<QPushButton*>(QStringLiteral("modemUnlockButton"))
                 ->isVisibleTo(m_pWindow.get()));
    // Connecting with a blocked SIM tells the reason again instead of doing nothing; the counts
    // below show that it sent no further code and no connect.
    QVERIFY(clickConnect());
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    QVERIFY(codeDialog()->message().startsWith(QStringLiteral("The SIM is blocked")));
    codeDialog()->reject();
    QCOMPARE(m_mock.calls(QStringLiteral("SendPuk")).size(), 2);
    QCOMPARE(m_mock.calls(QStringLiteral("Connect")), QList<QVariantList>());
    QCOMPARE(testsupport::connectButtonText(*m_pWindow), kConnect);
}

void tst_MmUnlock::pukWithANewPinUnlocks()
{
    // One access point for this SIM's operator: no question.
    sim::SimHost::setSetting(QStringLiteral("ModemManager.Connect"), QStringLiteral("Apn"),
                             QStringLiteral("configured.example"));
    // Starts at the PUK without a PIN tried first. "registered" as the state after unlocking lets
    // the pending connect go on.
    QVERIFY(plugLockedModem({{QStringLiteral("Lock"), QStringLiteral("sim-puk")},
                             {QStringLiteral("Puk"), kPuk},
                             {QStringLiteral("AfterUnlock"), QStringLiteral("registered")}}));
    QVERIFY(clickConnect());
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    auto* pDialog = codeDialog();
    QVERIFY(pDialog->findChild<QLineEdit*>(QStringLiteral("simNewPin"))->isVisibleTo(pDialog));
    // The new PIN twice, the same: else it cannot be sent.
    QTest::keyClicks(pDialog->findChild<QLineEdit*>(QStringLiteral("simCode")), kPuk);
    QTest::keyClicks(pDialog->findChild<QLineEdit*>(QStringLiteral("simNewPin")), kNewPin);
    // Same length, last digit different: only comparing the two fields can keep OK disabled.
    QTest::keyClicks(pDialog->findChild<QLineEdit*>(QStringLiteral("simNewPinAgain")),
                     QStringLiteral("97530865"));
    QVERIFY(!pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    // All three fields are emptied, since enter() adds its keys to what is there.
    for (const char* pszName : {"simCode", "simNewPin", "simNewPinAgain"}) {
        pDialog->findChild<QLineEdit*>(QLatin1String(pszName))->clear();
    }
    enter(kPuk, kNewPin, kNewPin);
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::connectButtonText(*m_pWindow), kDisconnect, 10000);
    // One call, with the PUK first and the new PIN second; the pair that did not match was never
    // sent.
    QCOMPARE(m_mock.calls(QStringLiteral("SendPuk")), (QList<QVariantList>{{kPuk, kNewPin}}));
    QCOMPARE(testsupport::homeField(*m_pWindow, QStringLiteral("apn")),
             QStringLiteral("configured.example (from the configuration)"));
}

void tst_MmUnlock::wrongPinInTheWindowsLanguage()
{
    // Switched before the modem comes, so the dialog is first shown in German. The message then
    // has its three parts translated: the refusal, the request and the count of tries.
    m_pWindow->switchLanguage(QStringLiteral("de"));
    QVERIFY(plugLockedModem({{QStringLiteral("Pin"), kPin}}));
    QVERIFY(clickConnect());
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    enter(kWrongPin);
    QTRY_VERIFY_WITH_TIMEOUT(codeAsked(), 10000);
    QCOMPARE(codeDialog()->message(),
             QStringLiteral("Falsche PIN.\nGeben Sie die PIN der SIM-Karte ein.\nNoch 2 "
                            "Versuche."));
    // Closed by hand, so that cleanup() takes the window down with no question open.
    codeDialog()->reject();
}

// The class with Q_OBJECT is defined in this source file and not in a header, so moc's output is
// included after it; without that the test slots would not link.
QTEST_MAIN(tst_MmUnlock)
#include "tst_mmunlock.moc"
