// SPDX-License-Identifier: BSD-3-Clause
// The provider database's lookup of a SIM's operator against a bare pull-reader pass
// over the same file (every token read, nothing kept), the floor of any reader of it.
// Debian's serviceproviders.xml (mobile-broadband-provider-info), a virtual operator
// that shares its network id with two other providers. Then what a connect's caller
// (the GUI thread) waits of it: the chooser looks up on a thread of its own.
#include "BenchReport.h"

#include <modemmanager/ModemSnapshot.h>
#include <modemservices/ApnChooser.h>
#include <modemservices/ProviderDatabase.h>

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void BM_ProviderLookup(benchmark::State& state)
{
    const QString strPath = mm::ProviderDatabase::defaultPath();
    if (!QFile::exists(strPath)) {
        state.SkipWithError("mobile-broadband-provider-info is not installed");
        return;
    }
    for (auto _ : state) {
        const mm::ProviderMatch match = mm::ProviderDatabase::lookup(
            strPath, QStringLiteral("26201"), QStringLiteral("Congstar"));
        if (match.listApns.size() != 1) {
            state.SkipWithError("the lookup found another number of access points");
            break;
        }
        benchmark::DoNotOptimize(match.listApns.constFirst().strApn.constData());
    }
}

void BM_ProviderBare(benchmark::State& state)
{
    const QString strPath = mm::ProviderDatabase::defaultPath();
    for (auto _ : state) {
        QFile file(strPath);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the file");
            break;
        }
        QXmlStreamReader reader(&file);
        long nTokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++nTokens;
        }
        benchmark::DoNotOptimize(nTokens);
    }
}

// The time settingsThen keeps its caller, for a SIM not looked up yet; the lookup's end
// is waited for outside the timing.
void BM_ProviderLookupCaller(benchmark::State& state)
{
    if (!QFile::exists(mm::ProviderDatabase::defaultPath())) {
        state.SkipWithError("mobile-broadband-provider-info is not installed");
        return;
    }
    mm::ModemSnapshot modem;
    modem.bPresent = true;
    modem.strSimPath = QStringLiteral("/org/freedesktop/ModemManager1/SIM/0");
    modem.strSimOperatorId = QStringLiteral("26201");
    modem.strSimOperatorName = QStringLiteral("Congstar");
    const QtMessageHandler previous = qInstallMessageHandler(discardMessages);
    for (auto _ : state) {
        state.PauseTiming();
        auto pChooser = std::make_unique<mm::ApnChooser>();
        bool bDone = false;
        state.ResumeTiming();
        pChooser->settingsThen(modem, QString(),
                               [&bDone](const mm::ConnectSettings&) { bDone = true; });
        state.PauseTiming();
        while (!bDone) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        pChooser.reset();
        state.ResumeTiming();
    }
    qInstallMessageHandler(previous);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::RegisterBenchmark("BM_ProviderBare", BM_ProviderBare)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ProviderLookup", BM_ProviderLookup)
        ->Unit(benchmark::kMillisecond);
    // A fixed count: only the call is timed, the lookup's wait after it would make the
    // run last a thousand times the measured time.
    benchmark::RegisterBenchmark("BM_ProviderLookupCaller", BM_ProviderLookupCaller)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    const std::string strQt = QT_VERSION_MAJOR == 5 ? "Qt 5, " : "Qt 6, ";
    mtbbench::addRatio(strQt + "provider database lookup, Debian's serviceproviders.xml",
                       "BM_ProviderLookup", "BM_ProviderBare", 1.3);
    // The GUI thread waits for none of the reading: a twentieth of it at most.
    mtbbench::addRatio(strQt + "provider database lookup, the caller's wait / a reader pass",
                       "BM_ProviderLookupCaller/iterations:20", "BM_ProviderBare", 0.05);
    return mtbbench::run(argc, argv);
}
