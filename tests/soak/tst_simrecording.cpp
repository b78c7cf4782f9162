// SPDX-License-Identifier: BSD-3-Clause
// What the simulated host records of its calls: a test's own run reads every entry in
// order, and a run of a million calls, as a benchmark makes, keeps the memory flat.
#include <DeviceService.h>
#include <sim/BoundedRecord.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>
#include <sim/SimPlugins.h>

#include <QFile>
#include <QtTest>

#include <ProcessMemory.h>

namespace {

using sim::DevFn;
using sim::SimDeviceService;
using sim::SimHost;

constexpr int kLimit = sim::BoundedRecord<QString>::kLimit;

using testsupport::liveHeapBytes;
using testsupport::residentBytes;

// One round of what a benchmark or a fuzzer calls: the device service, the USSD plug-in
// and the host's own journal.
void callOnce(sim::FakeUssdPlugin& ussd, int nCall)
{
    char szImsi[VELT_IMSI_BUFFER_SIZE];
    UserNumItem item;
    VELT_DevSrv_GetImsiInfo(szImsi);
    VELT_DevSrv_ReadUserNumItem(1, &item);
    qint32 nValue = nCall;
    ussd.GetUssdStatus(nullptr, nullptr, &nValue, 0);
    SimHost::record(QStringLiteral("Bench::call(%1)").arg(nCall));
}

} // namespace

class tst_SimRecording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void shortRunReadWhole();
    void longRunKeepsTheLatest();
    void millionCallsKeepMemoryFlat();
};

void tst_SimRecording::init()
{
    SimHost::reset();
    SimDeviceService::reset();
}

void tst_SimRecording::shortRunReadWhole()
{
    sim::FakeUssdPlugin ussd;
    const int nCalls = 1000;
    for (int i = 0; i < nCalls; ++i) {
        callOnce(ussd, i);
    }
    const QStringList listJournal = SimHost::journal();
    QCOMPARE(listJournal.size(), 4 * nCalls);
    QCOMPARE(listJournal.first(), QStringLiteral("DevSrv::VELT_DevSrv_GetImsiInfo"));
    QCOMPARE(listJournal.at(3), QStringLiteral("Bench::call(0)"));
    QCOMPARE(listJournal.last(), QStringLiteral("Bench::call(999)"));
    QCOMPARE(SimHost::count(QStringLiteral("Bench::call(")), nCalls);
    QCOMPARE(SimDeviceService::calls().size(), 2 * nCalls);
    QCOMPARE(SimDeviceService::readUserNumIndexes().size(), nCalls);
    QCOMPARE(ussd.statusCalls().size(), nCalls);
    QCOMPARE(ussd.statusCalls().last().nValueIn, nCalls - 1);
}

void tst_SimRecording::longRunKeepsTheLatest()
{
    const int nExtra = 10;
    for (int i = 0; i < kLimit + nExtra; ++i) {
        SimHost::record(QString::number(i));
    }
    const QStringList listJournal = SimHost::journal();
    QCOMPARE(listJournal.size(), kLimit);
    QCOMPARE(listJournal.first(), QString::number(nExtra));
    QCOMPARE(listJournal.last(), QString::number(kLimit + nExtra - 1));
    SimHost::clearJournal();
    SimHost::record(QStringLiteral("after"));
    QCOMPARE(SimHost::journal(), QStringList{QStringLiteral("after")});
}

void tst_SimRecording::millionCallsKeepMemoryFlat()
{
    sim::FakeUssdPlugin ussd;
    // Every record filled to its bound first: from here on each entry replaces one.
    int nCall = 0;
    for (; nCall < kLimit; ++nCall) {
        callOnce(ussd, nCall);
    }
    const qint64 nHeap = liveHeapBytes();
    const qint64 nResident = residentBytes();
    const int nCalls = 1000 * 1000;
    for (; nCall < kLimit + nCalls; ++nCall) {
        callOnce(ussd, nCall);
    }
    const qint64 nHeapGrowth = liveHeapBytes() - nHeap;
    const qint64 nResidentGrowth = residentBytes() - nResident;
    qInfo("%d rounds of calls: live heap %+lld bytes, resident %+lld bytes", nCalls,
          static_cast<long long>(nHeapGrowth), static_cast<long long>(nResidentGrowth));
    // Each round records four journal entries of 60 to 100 bytes: kept, a million rounds
    // would add some 300 MB. The bounds leave room for the allocator's own caches only.
    QVERIFY2(nHeapGrowth <= 1024 * 1024, qPrintable(QString::number(nHeapGrowth)));
#ifndef MTB_SANITIZED
    QVERIFY2(nResidentGrowth <= 16 * 1024 * 1024, qPrintable(QString::number(nResidentGrowth)));
#endif
    QCOMPARE(SimHost::journal().size(), kLimit);
    QCOMPARE(SimHost::journal().last(), QStringLiteral("Bench::call(%1)").arg(nCall - 1));
    QCOMPARE(SimDeviceService::callCount(DevFn::GetImsiInfo), kLimit + nCalls);
}

QTEST_GUILESS_MAIN(tst_SimRecording)
#include "tst_simrecording.moc"
