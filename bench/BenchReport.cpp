#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <unistd.h>

namespace mtbbench {
namespace {

struct Ratio
{
    std::string strWhat;
    std::string strSubject;
    std::string strBaseline;
    double dGoal;
};

struct Growth
{
    std::string strWhat;
    std::string strFamily;
    std::vector<long> listSizes;
    std::string strBaseline;
};

const double kLinearExponent = 1.25;
const double kBaselineMargin = 0.15;

struct Memory
{
    std::string strWhat;
    std::string strBenchmark;
    std::string strCounter;
    std::string strUnit;
};

std::vector<Ratio>& ratios()
{
    static std::vector<Ratio> list;
    return list;
}

std::vector<Growth>& growths()
{
    static std::vector<Growth> list;
    return list;
}

std::vector<Memory>& memories()
{
    static std::vector<Memory> list;
    return list;
}

struct Result
{
    double dSeconds = 0;
    std::map<std::string, double> counters;
};

// Shows every run as the console reporter does and keeps its time per iteration.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal: a log file gets plain lines.
    CollectingReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            // Of several repetitions the fastest counts: it is the one least disturbed
            // by the rest of the machine.
            const double dSeconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Result& result = m_results[run.benchmark_name()];
            if (result.dSeconds > 0 && result.dSeconds <= dSeconds) {
                continue;
            }
            result.dSeconds = dSeconds;
            for (const auto& counter : run.counters) {
                result.counters[counter.first] = counter.second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const Result* find(const std::string& strName) const
    {
        const auto it = m_results.find(strName);
        return it == m_results.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Result> m_results;
};

// Exponents of the growth between neighbouring sizes; empty unless all were measured.
std::vector<double> exponents(const CollectingReporter& reporter, const std::string& strFamily,
                              const std::vector<long>& listSizes)
{
    std::vector<double> listExponents;
    for (std::size_t i = 1; i < listSizes.size(); ++i) {
        const Result* pSmall = reporter.find(strFamily + "/" + std::to_string(listSizes[i - 1]));
        const Result* pLarge = reporter.find(strFamily + "/" + std::to_string(listSizes[i]));
        if (!pSmall || !pLarge || pSmall->dSeconds <= 0 || pLarge->dSeconds <= 0) {
            return {};
        }
        listExponents.push_back(std::log(pLarge->dSeconds / pSmall->dSeconds) /
                                std::log(double(listSizes[i]) / double(listSizes[i - 1])));
    }
    return listExponents;
}

std::string joined(const std::vector<double>& listValues)
{
    std::string str;
    for (double dValue : listValues) {
        char szValue[32];
        std::snprintf(szValue, sizeof(szValue), "%.2f", dValue);
        str += (str.empty() ? "" : " ") + std::string(szValue);
    }
    return str;
}

} // namespace

void addRatio(const std::string& strWhat, const std::string& strSubject,
              const std::string& strBaseline, double dGoal)
{
    ratios().push_back({strWhat, strSubject, strBaseline, dGoal});
}

void addGrowth(const std::string& strWhat, const std::string& strFamily,
               const std::vector<long>& listSizes, const std::string& strBaseline)
{
    growths().push_back({strWhat, strFamily, listSizes, strBaseline});
}

void addMemory(const std::string& strWhat, const std::string& strBenchmark,
               const std::string& strCounter, const std::string& strUnit)
{
    memories().push_back({strWhat, strBenchmark, strCounter, strUnit});
}

int run(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::fflush(stdout);
    for (const Ratio& ratio : ratios()) {
        const Result* pSubject = reporter.find(ratio.strSubject);
        const Result* pBaseline = reporter.find(ratio.strBaseline);
        if (!pSubject || !pBaseline || pBaseline->dSeconds <= 0) {
            continue;
        }
        const double dRatio = pSubject->dSeconds / pBaseline->dSeconds;
        if (ratio.dGoal <= 0) {
            std::printf("RATIO|%s|%.6g|%.6g|%.2f|-|info\n", ratio.strWhat.c_str(),
                        pSubject->dSeconds, pBaseline->dSeconds, dRatio);
            continue;
        }
        std::printf("RATIO|%s|%.6g|%.6g|%.2f|%.2f|%s\n", ratio.strWhat.c_str(), pSubject->dSeconds,
                    pBaseline->dSeconds, dRatio, ratio.dGoal,
                    dRatio <= ratio.dGoal ? "ok" : "MISSED");
    }
    for (const Growth& growth : growths()) {
        const std::vector<double> listExponents =
            exponents(reporter, growth.strFamily, growth.listSizes);
        const std::vector<double> listBaseline =
            growth.strBaseline.empty() ? std::vector<double>()
                                       : exponents(reporter, growth.strBaseline, growth.listSizes);
        if (listExponents.empty()) {
            continue;
        }
        bool bLinear = true;
        for (std::size_t i = 0; i < listExponents.size(); ++i) {
            double dLimit = kLinearExponent;
            bool bNoSlower = false;
            if (i < listBaseline.size()) {
                dLimit = std::max(dLimit, listBaseline[i] + kBaselineMargin);
                const std::string strLarge = "/" + std::to_string(growth.listSizes[i + 1]);
                const Result* pSubject = reporter.find(growth.strFamily + strLarge);
                const Result* pBaseline = reporter.find(growth.strBaseline + strLarge);
                bNoSlower = pSubject && pBaseline && pSubject->dSeconds <= pBaseline->dSeconds;
            }
            bLinear = bLinear && (listExponents[i] <= dLimit || bNoSlower);
        }
        std::string strSizes;
        for (long nSize : growth.listSizes) {
            strSizes += (strSizes.empty() ? "" : " ") + std::to_string(nSize);
        }
        std::printf("GROWTH|%s|%s|%s|%s|%s\n", growth.strWhat.c_str(), strSizes.c_str(),
                    joined(listExponents).c_str(),
                    listBaseline.empty() ? "-" : joined(listBaseline).c_str(),
                    bLinear ? "ok" : "MISSED");
    }
    for (const Memory& memory : memories()) {
        const Result* pResult = reporter.find(memory.strBenchmark);
        if (!pResult) {
            continue;
        }
        const auto it = pResult->counters.find(memory.strCounter);
        if (it != pResult->counters.end()) {
            std::printf("MEMORY|%s|%.0f %s\n", memory.strWhat.c_str(), it->second,
                        memory.strUnit.c_str());
        }
    }
    return 0;
}

} // namespace mtbbench
