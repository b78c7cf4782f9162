// SPDX-License-Identifier: BSD-3-Clause
// Reading the configuration: MainToolbarConfigParse against a bare pull-reader pass
// over the same file (every token read, nothing kept), the floor of any reader of it.
// Files of 10 to 100,000 tool items; a second set whose operator section removes
// every other item.
#include "BenchReport.h"

#include <MainToolbarConfigParse.h>

#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// The sizes that both the registered runs and the comparisons are built from. Their names must
// agree (BM_ConfigModel/1000 is looked up by that text), so main shortens the list for a smoke run
// before it registers or compares anything.
std::vector<long> g_listSizes = {10, 1000, 10000, 100000};

// The value is also half of the key under which rootFor keeps each file's directory.
enum Variant { Common = 0, RemoveHalf = 1 };

// Builds the XML text in memory. Item i carries the id IDS_ITEM_i and the number 43000 + i; the
// removals find items by that id, the command map by that number, so the loops must keep the same
// numbering.
QByteArray document(long nItems, Variant variant)
{
    QByteArray ba = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n"
                    "  <function>\n    <toolbarblanksize>6</toolbarblanksize>\n"
                    "    <logolink>true</logolink>\n    <logourl>www.example.com</logourl>\n"
                    "    <maininterface>UI-HOME</maininterface>\n  </function>\n"
                    "  <toolbar name=\"xframe\">\n";
    for (long i = 0; i < nItems; ++i) {
        ba += "    <item type=\"\" module=\"XFramePlugin\" infixpos=\"\" icon=\"icon" +
              QByteArray::number(qlonglong(i)) + "\" icon2=\"\" id=\"IDS_ITEM_" +
              QByteArray::number(qlonglong(i)) + "\" menu=\"\">" +
              QByteArray::number(qlonglong(43000 + i)) + "</item>\n";
    }
    ba += "  </toolbar>\n  <commandmap>\n";
    // One command for every tenth item: 1000 items give 100 entries, for 43000, 43010 and so on up
    // to 43990.
    for (long i = 0; i < nItems; i += 10) {
        ba += "    <item id=\"" + QByteArray::number(qlonglong(43000 + i)) +
              "\" url=\"http://www.example.com/" + QByteArray::number(qlonglong(i)) + "\"/>\n";
    }
    ba += "  </commandmap>\n";
    if (variant == RemoveHalf) {
        ba += "  <customize name=\"common\">\n    <toolbar name=\"xframe\">\n";
        // Even indices go: of 10 items, 0, 2, 4, 6 and 8 are removed and five stay. An odd count
        // rounds down (11 leave 5), which is the nItems / 2 that readModel expects.
        for (long i = 0; i < nItems; i += 2) {
            ba += "      <item action=\"rem\" id=\"IDS_ITEM_" + QByteArray::number(qlonglong(i)) +
                  "\"/>\n";
        }
        ba += "    </toolbar>\n  </customize>\n";
    }
    return ba + "</config>\n";
}

// One plug-in library root per file, written on first use.
QString rootFor(long nItems, Variant variant)
{
    static std::map<std::pair<long, int>, std::unique_ptr<QTemporaryDir>> s_roots;
    // A reference into the map, so that filling it below stores the directory. The map is static:
    // the directories stay until the program ends, and later rounds read the same files.
    std::unique_ptr<QTemporaryDir>& pDir = s_roots[{nItems, int(variant)}];
    if (!pDir) {
        pDir = std::make_unique<QTemporaryDir>();
        QDir().mkpath(pDir->path() + QStringLiteral("/plugins/XFramePlugin"));
        QFile file(pDir->path() + QStringLiteral("/plugins/XFramePlugin/Config.xml"));
        const QByteArray baXml = document(nItems, variant);
        // A short write counts as a failure too. The file is flushed and closed when it goes out
        // of scope, before a reader opens it.
        if (!file.open(QIODevice::WriteOnly) || file.write(baXml) != baXml.size()) {
            return QString();
        }
    }
    return pDir->path();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// Called after each pass, so that what the simulated host records does not pile up over the
// iterations. In readModel's loop it runs inside the timed part.
void forgetRecords()
{
    sim::SimDeviceService::clearCalls();
    sim::SimHost::clearJournal();
}

// Every token of the file, nothing kept; the number of tokens.
long bareTokens(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    QXmlStreamReader reader(&file);
    long nTokens = 0;
    // atEnd() also turns true on a parse error, so a malformed file ends the loop as well.
    while (!reader.atEnd()) {
        reader.readNext();
        ++nTokens;
    }
    return nTokens;
}

void readModel(benchmark::State& state, Variant variant, bool bLogged)
{
    const long nItems = state.range(0);
    // The model's constructor takes no path; the host's library path selects the file. rootFor
    // writes it here, outside the timing.
    sim::SimHost::setPluginLibraryPath(rootFor(nItems, variant));
    if (bLogged) {
        QLoggingCategory::setFilterRules(QStringLiteral("maintoolbar.*.debug=true"));
    }
    // The message handler and the filter rules are process-wide, and rounds of other benchmarks
    // follow, so both are set back after the loop.
    const QtMessageHandler previous = qInstallMessageHandler(discardMessages);
    const long nExpected = variant == RemoveHalf ? nItems / 2 : nItems;
    // One untimed pass first, on both sides: a run of one timed pass then measures the
    // reading, not the heap's first growth to the model's size.
    {
        const MainToolbarConfigParse warmUp;
    }
    forgetRecords();
    for (auto _ : state) {
        MainToolbarConfigParse model;
        // Guards against timing a read that found nothing or ignored the removals: 1000 items must
        // give 1000 entries, or 500 with half removed. It leaves by break, not return, so that the
        // handler and the rules are still restored.
        if (model.m_pMapConfigDataFromXml->size() != nExpected) {
            state.SkipWithError("the model read a different number of items");
            break;
        }
        benchmark::DoNotOptimize(model.m_pMapConfigDataFromXml->constData());
        forgetRecords();
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("maintoolbar.*.debug=false"));
    // Counts the items in the file, not those kept, as readBare does, so the two rates compare.
    state.SetItemsProcessed(state.iterations() * nItems);
}

void readBare(benchmark::State& state, Variant variant)
{
    const QString strPath =
        rootFor(state.range(0), variant) + QStringLiteral("/plugins/XFramePlugin/Config.xml");
    // The untimed pass that matches readModel's warm-up; a failure to open shows in the loop.
    bareTokens(strPath);
    for (auto _ : state) {
        const long nTokens = bareTokens(strPath);
        if (nTokens < 0) {
            state.SkipWithError("cannot open the file");
            break;
        }
        benchmark::DoNotOptimize(nTokens);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ConfigModel(benchmark::State& state)
{
    readModel(state, Common, false);
}

void BM_ConfigBare(benchmark::State& state)
{
    readBare(state, Common);
}

void BM_ConfigModelRemoveHalf(benchmark::State& state)
{
    readModel(state, RemoveHalf, false);
}

void BM_ConfigBareRemoveHalf(benchmark::State& state)
{
    readBare(state, RemoveHalf);
}

// With the debug output on (into a handler that drops it): what the log lines cost.
void BM_ConfigModelLogged(benchmark::State& state)
{
    // The same file as BM_ConfigModelRemoveHalf, so the two differ only in the debug output.
    readModel(state, RemoveHalf, true);
}

// Each Arg becomes state.range(0) and the "/1000" ending of the run's name, which main's
// comparisons spell out.
void sizes(benchmark::internal::Benchmark* pBenchmark)
{
    for (long nSize : g_listSizes) {
        pBenchmark->Arg(nSize);
    }
    pBenchmark->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // A host runs with the plug-in's debug output off; BM_ConfigModelLogged turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("maintoolbar.*.debug=false"));
    sim::SimHost::reset();
    sim::SimDeviceService::reset();
    if (mtbbench::smoke(argc, argv)) {
        // Two sizes remain, the fewest that a growth slope can be fitted through.
        g_listSizes = {10, 1000};
    }
    benchmark::RegisterBenchmark("BM_ConfigBare", BM_ConfigBare)->Apply(sizes);
    benchmark::RegisterBenchmark("BM_ConfigModel", BM_ConfigModel)->Apply(sizes);
    benchmark::RegisterBenchmark("BM_ConfigBareRemoveHalf", BM_ConfigBareRemoveHalf)->Apply(sizes);
    benchmark::RegisterBenchmark("BM_ConfigModelRemoveHalf", BM_ConfigModelRemoveHalf)
        ->Apply(sizes);
    benchmark::RegisterBenchmark("BM_ConfigModelLogged", BM_ConfigModelLogged)->Apply(sizes);
    const std::vector<long>& kSizes = g_listSizes;
    // Keeps the rows of a Qt 5 and a Qt 6 build apart.
    const std::string strQt = QT_VERSION_MAJOR == 5 ? "Qt 5, " : "Qt 6, ";
    for (long nSize : kSizes) {
        const std::string strSize = std::to_string(nSize);
        mtbbench::addRatio(strQt + "config read, " + strSize + " items",
                           "BM_ConfigModel/" + strSize, "BM_ConfigBare/" + strSize, 1.5);
    }
    for (long nSize : kSizes) {
        const std::string strSize = std::to_string(nSize);
        mtbbench::addRatio(strQt + "config read, " + strSize + " items, half removed",
                           "BM_ConfigModelRemoveHalf/" + strSize,
                           "BM_ConfigBareRemoveHalf/" + strSize, 1.5);
    }
    for (long nSize : kSizes) {
        const std::string strSize = std::to_string(nSize);
        // Goal 0: shown for information. The floor is the bare pass over the same half-removed
        // file.
        mtbbench::addRatio(
            strQt + "config read, " + strSize + " items, half removed, debug output on",
            "BM_ConfigModelLogged/" + strSize, "BM_ConfigBareRemoveHalf/" + strSize, 0);
    }
    // No baseline, so the fixed slope limit of 1.25 applies: ten times the items may take about 18
    // times as long (10 to the power 1.25), where quadratic growth would take 100 times.
    mtbbench::addGrowth(strQt + "config read", "BM_ConfigModel", kSizes);
    mtbbench::addGrowth(strQt + "config read, half removed", "BM_ConfigModelRemoveHalf", kSizes);
    return mtbbench::run(argc, argv);
}
