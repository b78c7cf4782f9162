// SPDX-License-Identifier: BSD-3-Clause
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
    std::string strSuffix;
    double dMargin;
};

const double kLinearExponent = 1.25;

struct Memory
{
    std::string strWhat;
    std::string strBenchmark;
    std::string strCounter;
    std::string strUnit;
    std::string strBaseline;
    double dMaxExcess;
};

struct Limit
{
    std::string strWhat;
    std::string strBenchmark;
    std::string strCounter;
    std::string strUnit;
    double dMax;
    std::string strFloor;
};

std::vector<Limit>& limits()
{
    static std::vector<Limit> list;
    return list;
}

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
                              const std::vector<long>& listSizes, const std::string& strSuffix)
{
    std::vector<double> listExponents;
    for (std::size_t i = 1; i < listSizes.size(); ++i) {
        const Result* pSmall =
            reporter.find(strFamily + "/" + std::to_string(listSizes[i - 1]) + strSuffix);
        const Result* pLarge =
            reporter.find(strFamily + "/" + std::to_string(listSizes[i]) + strSuffix);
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
               const std::vector<long>& listSizes, const std::string& strBaseline,
               const std::string& strSuffix, double dMargin)
{
    growths().push_back({strWhat, strFamily, listSizes, strBaseline, strSuffix, dMargin});
}

void addMemory(const std::string& strWhat, const std::string& strBenchmark,
               const std::string& strCounter, const std::string& strUnit,
               const std::string& strBaseline, double dMaxExcess)
{
    memories().push_back({strWhat, strBenchmark, strCounter, strUnit, strBaseline, dMaxExcess});
}

void addLimit(const std::string& strWhat, const std::string& strBenchmark,
              const std::string& strCounter, const std::string& strUnit, double dMax,
              const std::string& strFloor)
{
    limits().push_back({strWhat, strBenchmark, strCounter, strUnit, dMax, strFloor});
}

bool smoke(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--mtb_smoke") {
            return true;
        }
    }
    return false;
}

namespace {

// The counter of a benchmark that ran, or null.
const double* counterOf(const CollectingReporter& reporter, const std::string& strBenchmark,
                        const std::string& strCounter)
{
    const Result* pResult = reporter.find(strBenchmark);
    if (!pResult) {
        return nullptr;
    }
    const auto it = pResult->counters.find(strCounter);
    return it == pResult->counters.end() ? nullptr : &it->second;
}

struct Tally
{
    int nMissed = 0;
    int nMissing = 0;
};

void reportRatios(const CollectingReporter& reporter, Tally& tally)
{
    for (const Ratio& ratio : ratios()) {
        const Result* pSubject = reporter.find(ratio.strSubject);
        const Result* pBaseline = reporter.find(ratio.strBaseline);
        if (!pSubject || !pBaseline || pSubject->dSeconds <= 0 || pBaseline->dSeconds <= 0) {
            ++tally.nMissing;
            std::printf("RATIO|%s|-|-|-|%.2f|MISSING\n", ratio.strWhat.c_str(), ratio.dGoal);
            continue;
        }
        const double dRatio = pSubject->dSeconds / pBaseline->dSeconds;
        if (ratio.dGoal <= 0) {
            std::printf("RATIO|%s|%.6g|%.6g|%.2f|-|info\n", ratio.strWhat.c_str(),
                        pSubject->dSeconds, pBaseline->dSeconds, dRatio);
            continue;
        }
        const bool bMet = dRatio <= ratio.dGoal;
        tally.nMissed += bMet ? 0 : 1;
        std::printf("RATIO|%s|%.6g|%.6g|%.2f|%.2f|%s\n", ratio.strWhat.c_str(), pSubject->dSeconds,
                    pBaseline->dSeconds, dRatio, ratio.dGoal, bMet ? "ok" : "MISSED");
    }
}

void reportGrowths(const CollectingReporter& reporter, Tally& tally)
{
    for (const Growth& growth : growths()) {
        const std::vector<double> listExponents =
            exponents(reporter, growth.strFamily, growth.listSizes, growth.strSuffix);
        const std::vector<double> listBaseline =
            growth.strBaseline.empty()
                ? std::vector<double>()
                : exponents(reporter, growth.strBaseline, growth.listSizes, growth.strSuffix);
        std::string strSizes;
        for (long nSize : growth.listSizes) {
            strSizes += (strSizes.empty() ? "" : " ") + std::to_string(nSize);
        }
        if (listExponents.empty() || (!growth.strBaseline.empty() && listBaseline.empty())) {
            ++tally.nMissing;
            std::printf("GROWTH|%s|%s|-|-|MISSING\n", growth.strWhat.c_str(), strSizes.c_str());
            continue;
        }
        bool bMet = true;
        for (std::size_t i = 0; i < listExponents.size(); ++i) {
            const double dLimit =
                listBaseline.empty() ? kLinearExponent : listBaseline[i] + growth.dMargin;
            bMet = bMet && listExponents[i] <= dLimit;
        }
        tally.nMissed += bMet ? 0 : 1;
        std::printf("GROWTH|%s|%s|%s|%s|%s\n", growth.strWhat.c_str(), strSizes.c_str(),
                    joined(listExponents).c_str(),
                    listBaseline.empty() ? "-" : joined(listBaseline).c_str(),
                    bMet ? "ok" : "MISSED");
    }
}

void reportMemories(const CollectingReporter& reporter, Tally& tally)
{
    for (const Memory& memory : memories()) {
        const double* pValue = counterOf(reporter, memory.strBenchmark, memory.strCounter);
        const double* pBaseline = memory.strBaseline.empty()
                                      ? nullptr
                                      : counterOf(reporter, memory.strBaseline, memory.strCounter);
        if (!pValue || (!memory.strBaseline.empty() && !pBaseline)) {
            ++tally.nMissing;
            std::printf("MEMORY|%s|-|-|-|MISSING\n", memory.strWhat.c_str());
            continue;
        }
        if (!pBaseline) {
            std::printf("MEMORY|%s|%.0f %s|-|-|info\n", memory.strWhat.c_str(), *pValue,
                        memory.strUnit.c_str());
            continue;
        }
        const bool bMet = *pValue - *pBaseline <= memory.dMaxExcess;
        tally.nMissed += bMet ? 0 : 1;
        std::printf("MEMORY|%s|%.0f %s|%.0f %s|+%.0f|%s\n", memory.strWhat.c_str(), *pValue,
                    memory.strUnit.c_str(), *pBaseline, memory.strUnit.c_str(), memory.dMaxExcess,
                    bMet ? "ok" : "MISSED");
    }
}

void reportLimits(const CollectingReporter& reporter, Tally& tally)
{
    for (const Limit& limit : limits()) {
        const double* pValue = counterOf(reporter, limit.strBenchmark, limit.strCounter);
        const double* pFloor = limit.strFloor.empty()
                                   ? nullptr
                                   : counterOf(reporter, limit.strFloor, limit.strCounter);
        if (!pValue || (!limit.strFloor.empty() && !pFloor)) {
            ++tally.nMissing;
            std::printf("LIMIT|%s|-|-|%.0f|MISSING\n", limit.strWhat.c_str(), limit.dMax);
            continue;
        }
        const bool bMet = *pValue <= limit.dMax;
        tally.nMissed += bMet ? 0 : 1;
        const std::string strUnit = limit.strUnit.empty() ? "" : " " + limit.strUnit;
        const std::string strFloor =
            pFloor ? std::to_string(long(std::lround(*pFloor))) + strUnit : "-";
        std::printf("LIMIT|%s|%.0f%s|%s|%.0f|%s\n", limit.strWhat.c_str(), *pValue, strUnit.c_str(),
                    strFloor.c_str(), limit.dMax, bMet ? "ok" : "MISSED");
    }
}

} // namespace

int run(int argc, char** argv)
{
    const bool bSmoke = smoke(argc, argv);
    std::vector<char*> listArgs;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) != "--mtb_smoke") {
            listArgs.push_back(argv[i]);
        }
    }
    int nArgs = int(listArgs.size());
    benchmark::Initialize(&nArgs, listArgs.data());
    if (benchmark::ReportUnrecognizedArguments(nArgs, listArgs.data())) {
        return 2;
    }
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::fflush(stdout);
    Tally tally;
    reportRatios(reporter, tally);
    reportGrowths(reporter, tally);
    reportMemories(reporter, tally);
    reportLimits(reporter, tally);
    std::printf("SUMMARY|%d|%d\n", tally.nMissed, tally.nMissing);
    if (tally.nMissing > 0) {
        return 1;
    }
    return tally.nMissed > 0 && !bSmoke ? 1 : 0;
}

} // namespace mtbbench
