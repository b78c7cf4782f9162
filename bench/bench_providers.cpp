// SPDX-License-Identifier: BSD-3-Clause
// The provider database's lookup of a SIM's operator against a bare pull-reader pass
// over the same file (every token read, nothing kept), the floor of any reader of it.
// Debian's serviceproviders.xml (mobile-broadband-provider-info), a virtual operator
// that shares its network id with two other providers.
#include "BenchReport.h"

#include <modemservices/ProviderDatabase.h>

#include <QFile>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("BM_ProviderBare", BM_ProviderBare)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ProviderLookup", BM_ProviderLookup)
        ->Unit(benchmark::kMillisecond);
    const std::string strQt = QT_VERSION_MAJOR == 5 ? "Qt 5, " : "Qt 6, ";
    mtbbench::addRatio(strQt + "provider database lookup, Debian's serviceproviders.xml",
                       "BM_ProviderLookup", "BM_ProviderBare", 1.3);
    return mtbbench::run(argc, argv);
}
