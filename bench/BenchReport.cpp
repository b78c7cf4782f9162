// SPDX-License-Identifier: BSD-3-Clause
#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <thread>

#include <unistd.h>

namespace mtbbench {
namespace {

// Runs registered benchmark comparisons in rounds and prints one '|'-separated line for each, then
// a summary. The add functions fill four lists; run() then has measureRounds() drive a Runner,
// which runs one benchmark at a time through CollectingReporter and remembers results per name and
// round. Ratios run first in a round, so growths and limits can reuse what those runs measured.
// The report functions print the stored rounds, while the memory figures come from separate runs
// made during reporting. Only memory goals are judged here; ratios, growths and limits are printed
// as raw rounds with their goals.
struct Ratio
{
    std::string strWhat;
    std::string strSubject;
    std::string strBaseline;
    double dGoal;
    Statistic statistic;
    // 0 stands for the run's own number of rounds; measureRounds() replaces it before the first
    // round.
    std::size_t nRounds;
    // Entry i of this list and of listBaseline come from the same round, run back to back; an
    // empty entry is a run that gave no result.
    std::vector<std::optional<double>> listSubject;
    std::vector<std::optional<double>> listBaseline;
};

// Times of one benchmark family over several sizes. The times are not kept here but looked up in
// the Runner by name and round when the line is printed.
struct Growth
{
    std::string strWhat;
    std::string strFamily;
    std::vector<long> listSizes;
    // When empty, the family is held to the fixed kLinearSlope; otherwise the baseline family is
    // printed beside it and dMargin is the rule.
    std::string strBaseline;
    std::string strSuffix;
    double dMargin;
};

// Printed as "max 1.25" for a growth that has no baseline family.
const double kLinearSlope = 1.25;

// One counter of one benchmark, taken in a single run rather than in rounds.
struct Memory
{
    std::string strWhat;
    std::string strBenchmark;
    std::string strCounter;
    std::string strUnit;
    std::string strBaseline;
    // The highest value allowed when bLimit is set; otherwise the most by which the value may
    // exceed the baseline's.
    double dGoal;
    bool bLimit;
};

// One counter of a benchmark measured in each round, with an optional floor benchmark whose same
// counter is printed beside it.
struct Limit
{
    std::string strWhat;
    std::string strBenchmark;
    std::string strCounter;
    std::string strUnit;
    double dMax;
    // May be empty; listFloor then stays empty too, and completeness depends on listSubject alone.
    std::string strFloor;
    std::vector<std::optional<double>> listSubject;
    std::vector<std::optional<double>> listFloor;
};

// The lists are function-local statics, built on first call, so that registering from a static
// initialiser in another source file works whatever the initialisation order. They are returned by
// non-const reference because the measuring step writes its rounds into the entries.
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

// Shows every run as the console reporter does and keeps the last one's time per
// iteration and counters.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal: a log file gets plain lines.
    CollectingReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    // Every single run starts a report of its own: the machine is described once.
    bool ReportContext(const Context& context) override
    {
        // Later reports only widen the name column, so that rows of separately run benchmarks
        // don't fall back to a narrower one. Returning true lets the run go ahead.
        if (m_bDescribed) {
            name_field_width_ = std::max(name_field_width_, context.name_field_width);
            return true;
        }
        m_bDescribed = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Failed runs leave m_last as it was, and aggregates such as means are not single
            // measurements.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            Result result;
            // The adjusted time is per iteration in the benchmark's own unit, and the multiplier
            // is that unit's count per second: 250 us / 1e6 gives 0.00025 s. Times of benchmarks
            // with different units thus compare directly.
            result.dSeconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& counter : run.counters) {
                result.counters[counter.first] = counter.second.value;
            }
            // With repetitions, the last one wins.
            m_last = result;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void forget() { m_last.reset(); }
    const std::optional<Result>& last() const { return m_last; }

private:
    bool m_bDescribed = false;
    std::optional<Result> m_last;
};

// Benchmark names are matched as regular expressions, so their special characters need a
// backslash: "BM_Fill(a+b)" becomes "BM_Fill\(a\+b\)". In the replacement, $& is the matched
// character.
std::string escaped(const std::string& strName)
{
    static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(strName, kSpecial, R"(\$&)");
}

// Runs the benchmarks that the comparisons name, each alone, and keeps what each
// round measured.
class Runner
{
public:
    // An empty filter, "." and "all" all mean no filter; for these the user's pattern isn't
    // compiled at all.
    explicit Runner(const std::string& strFilter)
        : m_bFiltered(!strFilter.empty() && strFilter != "." && strFilter != "all")
        , m_filter(m_bFiltered ? strFilter : ".")
    {
    }

    // The benchmark's time in this run, or none when it failed, was skipped or is
    // filtered out by the user's --benchmark_filter.
    std::optional<Result> runOnce(const std::string& strName)
    {
        // The pattern given to the library below names one benchmark and takes the place of the
        // user's filter, which therefore has to be applied here.
        if (m_bFiltered && !std::regex_search(strName, m_filter)) {
            return std::nullopt;
        }
        // Without this, a benchmark that fails or matches nothing would return the result of the
        // one before it.
        m_reporter.forget();
        // The anchors keep "BM_X/1" from running "BM_X/10" as well.
        benchmark::RunSpecifiedBenchmarks(&m_reporter, "^" + escaped(strName) + "$");
        std::fflush(stdout);
        return m_reporter.last();
    }

    // Runs the benchmark unless it already ran in the round; what it measured there.
    std::optional<Result> ensureRound(const std::string& strName, std::size_t nRound)
    {
        // Only the outer optional is tested: a benchmark that ran and failed in this round is on
        // record and isn't tried again.
        if (m_rounds[strName].size() <= nRound || !m_rounds[strName][nRound]) {
            note(strName, nRound, runOnce(strName));
        }
        // The outer optional is always set here, since note() fills the slot even for a failed
        // run.
        return *m_rounds[strName][nRound];
    }

    // The first result of a round stays. When two ratios share a benchmark, each keeps its own
    // timing in its own list, but growths and limits see the earlier run.
    void note(const std::string& strName, std::size_t nRound, const std::optional<Result>& result)
    {
        auto& listRounds = m_rounds[strName];
        if (listRounds.size() <= nRound) {
            listRounds.resize(nRound + 1);
        }
        if (!listRounds[nRound]) {
            // emplace sets the outer optional even when the result is empty, which is what tells
            // "ran and failed" from "not yet run".
            listRounds[nRound].emplace(result);
        }
    }

    // Never runs anything: a round not yet run and a run that failed both come back as no value.
    std::optional<double> measured(const std::string& strName, std::size_t nRound) const
    {
        const auto it = m_rounds.find(strName);
        if (it == m_rounds.end() || it->second.size() <= nRound || !it->second[nRound] ||
            !*it->second[nRound]) {
            return std::nullopt;
        }
        return (*it->second[nRound])->dSeconds;
    }

    // Counters of one run of the benchmark, made on first use.
    const std::optional<Result>& counters(const std::string& strName)
    {
        const auto it = m_counters.find(strName);
        if (it != m_counters.end()) {
            return it->second;
        }
        // Returns a reference into the map. Map elements don't move when others are added, so a
        // result obtained earlier stays valid while the next benchmark is run and stored.
        return m_counters[strName] = runOnce(strName);
    }

private:
    CollectingReporter m_reporter;
    // Has to be declared before m_filter, whose initialiser reads it.
    bool m_bFiltered;
    std::regex m_filter;
    // Per benchmark and round: not yet run, or what it measured (none when it failed).
    std::map<std::string, std::vector<std::optional<std::optional<Result>>>> m_rounds;
    // Kept apart from m_rounds, so a memory comparison makes its own run even when the rounds
    // already ran the same benchmark.
    std::map<std::string, std::optional<Result>> m_counters;
};

// Builds the name under which the library registers a size: family "BM_Fill", size 64 and suffix
// "/real_time" give "BM_Fill/64/real_time".
std::string sizeName(const std::string& strFamily, long nSize, const std::string& strSuffix)
{
    return strFamily + "/" + std::to_string(nSize) + strSuffix;
}

// Rounds in order, separated by blanks, with "-" for one without a result, so positions still
// match between subject and baseline: 0.00025, none, 0.5 gives "0.00025 - 0.5".
std::string roundsText(const std::vector<std::optional<double>>& listSeconds)
{
    std::string str;
    for (const std::optional<double>& seconds : listSeconds) {
        char szValue[32] = "-";
        if (seconds) {
            std::snprintf(szValue, sizeof(szValue), "%.6g", *seconds);
        }
        str += (str.empty() ? "" : " ") + std::string(szValue);
    }
    return str;
}

// An empty list is not complete, although all_of alone would accept it: a comparison that never
// ran has to count as missing.
bool complete(const std::vector<std::optional<double>>& listSeconds)
{
    return !listSeconds.empty() &&
           std::all_of(listSeconds.begin(), listSeconds.end(),
                       [](const std::optional<double>& seconds) { return seconds.has_value(); });
}

// Sizes of a growth that no comparison ran in this round run now.
void measureGrowths(Runner& runner, std::size_t nRound)
{
    for (const Growth& growth : growths()) {
        for (long nSize : growth.listSizes) {
            runner.ensureRound(sizeName(growth.strFamily, nSize, growth.strSuffix), nRound);
            if (!growth.strBaseline.empty()) {
                runner.ensureRound(sizeName(growth.strBaseline, nSize, growth.strSuffix), nRound);
            }
        }
    }
}

// Returns a copy, because callers pass the temporary that ensureRound() returns; a pointer into it
// would dangle.
std::optional<double> counterIn(const std::optional<Result>& result, const std::string& strCounter)
{
    if (!result) {
        return std::nullopt;
    }
    const auto it = result->counters.find(strCounter);
    return it == result->counters.end() ? std::nullopt : std::optional<double>(it->second);
}

// Each limit's benchmark and its floor once in the round, one or the other first; limits
// on counters of the same benchmark share its run.
void measureLimits(Runner& runner, std::size_t nRound)
{
    for (Limit& limit : limits()) {
        // Even rounds run the subject first, odd rounds the floor.
        const bool bSubjectFirst = nRound % 2 == 0;
        // In an odd round this call fills the floor's slot, and the later call for the floor only
        // reads it back.
        if (!bSubjectFirst && !limit.strFloor.empty()) {
            runner.ensureRound(limit.strFloor, nRound);
        }
        limit.listSubject.push_back(
            counterIn(runner.ensureRound(limit.strBenchmark, nRound), limit.strCounter));
        if (!limit.strFloor.empty()) {
            limit.listFloor.push_back(
                counterIn(runner.ensureRound(limit.strFloor, nRound), limit.strCounter));
        }
    }
}

void measureRounds(Runner& runner, std::size_t nRounds)
{
    std::size_t nAllRounds = nRounds;
    for (Ratio& ratio : ratios()) {
        // A ratio's own number of rounds wins over the run's. With 15 rounds for the run and one
        // ratio asking for 30, nAllRounds becomes 30 and rounds 15 to 29 run that ratio alone.
        ratio.nRounds = ratio.nRounds > 0 ? ratio.nRounds : nRounds;
        nAllRounds = std::max(nAllRounds, ratio.nRounds);
    }
    for (std::size_t nRound = 0; nRound < nAllRounds; ++nRound) {
        std::size_t nIndex = 0;
        for (Ratio& ratio : ratios()) {
            if (nRound >= ratio.nRounds) {
                continue;
            }
            // Each comparison's sides run next to each other, first one then the other
            // first, so that a change of the machine's load touches both alike.
            const bool bSubjectFirst = (nRound + nIndex++) % 2 == 0;
            const std::string& strFirst = bSubjectFirst ? ratio.strSubject : ratio.strBaseline;
            const std::string& strSecond = bSubjectFirst ? ratio.strBaseline : ratio.strSubject;
            // Calls runOnce() rather than ensureRound(), so both sides are measured afresh and
            // side by side even if another ratio already ran one of them in this round.
            const std::optional<Result> first = runner.runOnce(strFirst);
            const std::optional<Result> second = runner.runOnce(strSecond);
            const std::optional<double> firstSeconds =
                first ? std::optional<double>(first->dSeconds) : std::nullopt;
            const std::optional<double> secondSeconds =
                second ? std::optional<double>(second->dSeconds) : std::nullopt;
            runner.note(strFirst, nRound, first);
            runner.note(strSecond, nRound, second);
            // Undoes the alternation, so each list holds one side whatever the order of the runs.
            ratio.listSubject.push_back(bSubjectFirst ? firstSeconds : secondSeconds);
            ratio.listBaseline.push_back(bSubjectFirst ? secondSeconds : firstSeconds);
        }
        // Growths and limits stop at the run's own count, the number of rounds that
        // reportGrowths() reads back. They follow the ratios so that results already noted are
        // reused.
        if (nRound < nRounds) {
            measureGrowths(runner, nRound);
            measureLimits(runner, nRound);
        }
    }
}

// nMissed counts goals that were measured and not met, nMissing comparisons that lack at least one
// result. run() treats the two differently.
struct Tally
{
    int nMissed = 0;
    int nMissing = 0;
};

// Prints the goal, the statistic's name and both sides' rounds without computing the ratio; only
// incomplete data is counted.
void reportRatios(Tally& tally)
{
    for (const Ratio& ratio : ratios()) {
        const bool bComplete = complete(ratio.listSubject) && complete(ratio.listBaseline);
        tally.nMissing += bComplete ? 0 : 1;
        std::printf("ROUNDS|%s|%.3f|%s|%s|%s\n", ratio.strWhat.c_str(), ratio.dGoal,
                    ratio.statistic == Statistic::MedianOfRatios ? "median-of-ratios"
                                                                 : "ratio-of-medians",
                    roundsText(ratio.listSubject).c_str(), roundsText(ratio.listBaseline).c_str());
    }
}

// Per size, the rounds' times; sizes separated by ';'.
std::string growthText(const Runner& runner, const std::string& strFamily, const Growth& growth,
                       std::size_t nRounds, bool* pbComplete)
{
    // Two sizes with two rounds each read "0.1 0.2;0.3 0.4".
    std::string str;
    for (long nSize : growth.listSizes) {
        std::vector<std::optional<double>> listSeconds;
        for (std::size_t nRound = 0; nRound < nRounds; ++nRound) {
            listSeconds.push_back(
                runner.measured(sizeName(strFamily, nSize, growth.strSuffix), nRound));
        }
        *pbComplete = *pbComplete && complete(listSeconds);
        str += (str.empty() ? "" : ";") + roundsText(listSeconds);
    }
    return str;
}

// Prints the sizes, the rule and the times, without computing a slope.
void reportGrowths(const Runner& runner, std::size_t nRounds, Tally& tally)
{
    for (const Growth& growth : growths()) {
        std::string strSizes;
        for (long nSize : growth.listSizes) {
            strSizes += (strSizes.empty() ? "" : " ") + std::to_string(nSize);
        }
        // Shared by both growthText() calls, which can only turn it false: a gap in either family
        // makes the growth missing, once.
        bool bComplete = true;
        const std::string strSubject =
            growthText(runner, growth.strFamily, growth, nRounds, &bComplete);
        const std::string strBaseline =
            growth.strBaseline.empty()
                ? std::string("-")
                : growthText(runner, growth.strBaseline, growth, nRounds, &bComplete);
        tally.nMissing += bComplete ? 0 : 1;
        char szRule[64];
        if (growth.strBaseline.empty()) {
            std::snprintf(szRule, sizeof(szRule), "max %.2f", kLinearSlope);
        } else {
            std::snprintf(szRule, sizeof(szRule), "margin %.2f", growth.dMargin);
        }
        std::printf("SLOPE|%s|%s|%s|%s|%s\n", growth.strWhat.c_str(), strSizes.c_str(), szRule,
                    strSubject.c_str(), strBaseline.c_str());
    }
}

// Returns a pointer into the result, so the result has to outlive its use; those held by
// Runner::counters() do. Null covers both a failed run and a counter the benchmark doesn't set.
const double* counterOf(const std::optional<Result>& result, const std::string& strCounter)
{
    if (!result) {
        return nullptr;
    }
    const auto it = result->counters.find(strCounter);
    return it == result->counters.end() ? nullptr : &it->second;
}

// Three kinds of entry leave by different ways: an upper limit, a plain value with no baseline,
// printed as "info" and never missed, and an excess over a baseline. Running the benchmarks
// happens here too, on first use of each name.
void reportMemories(Runner& runner, Tally& tally)
{
    for (const Memory& memory : memories()) {
        const double* pValue = counterOf(runner.counters(memory.strBenchmark), memory.strCounter);
        const double* pBaseline =
            memory.strBaseline.empty()
                ? nullptr
                : counterOf(runner.counters(memory.strBaseline), memory.strCounter);
        // A baseline that was asked for but gave no counter counts as missing; it must not fall
        // through to the "info" case below.
        if (!pValue || (!memory.strBaseline.empty() && !pBaseline)) {
            ++tally.nMissing;
            std::printf("MEMORY|%s|-|-|-|MISSING\n", memory.strWhat.c_str());
            continue;
        }
        if (memory.bLimit) {
            const bool bMet = *pValue <= memory.dGoal;
            tally.nMissed += bMet ? 0 : 1;
            std::printf("MEMORY|%s|%.0f %s|-|<=%.0f|%s\n", memory.strWhat.c_str(), *pValue,
                        memory.strUnit.c_str(), memory.dGoal, bMet ? "ok" : "MISSED");
            continue;
        }
        if (!pBaseline) {
            std::printf("MEMORY|%s|%.0f %s|-|-|info\n", memory.strWhat.c_str(), *pValue,
                        memory.strUnit.c_str());
            continue;
        }
        // With a value of 1300, a baseline of 1000 and a goal of 256, the excess of 300 is a miss;
        // an excess equal to the goal is still met.
        const bool bMet = *pValue - *pBaseline <= memory.dGoal;
        tally.nMissed += bMet ? 0 : 1;
        std::printf("MEMORY|%s|%.0f %s|%.0f %s|+%.0f|%s\n", memory.strWhat.c_str(), *pValue,
                    memory.strUnit.c_str(), *pBaseline, memory.strUnit.c_str(), memory.dGoal,
                    bMet ? "ok" : "MISSED");
    }
}

// Prints the maximum beside the rounds without comparing them; a floor that was named has to be
// complete as well.
void reportLimits(Tally& tally)
{
    for (const Limit& limit : limits()) {
        const bool bComplete =
            complete(limit.listSubject) && (limit.strFloor.empty() || complete(limit.listFloor));
        tally.nMissing += bComplete ? 0 : 1;
        std::printf("LIMIT|%s|%g|%s|%s|%s\n", limit.strWhat.c_str(), limit.dMax,
                    limit.strUnit.c_str(), roundsText(limit.listSubject).c_str(),
                    limit.strFloor.empty() ? "-" : roundsText(limit.listFloor).c_str());
    }
}

// The second field of statm is the resident size in pages. With 4096-byte pages, 25600 pages * 4 /
// 1024 gives 100 MB. Where the file can't be read the result is 0, which doesn't pass a bound of 0
// or more.
long residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long nPages = 0;
    long nResident = 0;
    if (!(statm >> nPages >> nResident)) {
        return 0;
    }
    return nResident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

// Stops the process once its resident memory passes the bound: a benchmark that
// accumulates fills the machine within seconds, long before it would end.
void watchMemory(long nLimitMb)
{
    // The bound is captured by value because the detached thread outlives this call; it polls
    // until the process ends.
    std::thread([nLimitMb] {
        for (;;) {
            const long nResident = residentMegabytes();
            if (nResident > nLimitMb) {
                std::fprintf(stderr,
                             "\nbenchmark stopped: resident memory %ld MB passed the bound of "
                             "%ld MB (--mtb_rss_limit_mb)\n",
                             nResident, nLimitMb);
                std::printf("\nSTOPPED|resident memory %ld MB passed the bound of %ld MB\n",
                            nResident, nLimitMb);
                // _exit() doesn't flush stdio buffers, so both streams are flushed by hand. It
                // also skips static destructors, which would otherwise run while the benchmark
                // thread is still working.
                std::fflush(stdout);
                std::fflush(stderr);
                _exit(3);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }).detach();
}

// The value of --<strName>=N, or the default.
long option(int argc, char** argv, const std::string& strName, long nDefault)
{
    const std::string strPrefix = "--" + strName + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        if (strArg.compare(0, strPrefix.size(), strPrefix) == 0) {
            return std::strtol(strArg.c_str() + strPrefix.size(), nullptr, 10);
        }
    }
    return nDefault;
}

} // namespace

void addRatio(const std::string& strWhat, const std::string& strSubject,
              const std::string& strBaseline, double dGoal, Statistic statistic, int nRounds)
{
    // The values follow the order of the struct's fields, here and in the other add functions; a
    // field added in the middle shifts them. A negative nRounds becomes 0, the default, instead of
    // wrapping to a huge unsigned number.
    ratios().push_back({strWhat,
                        strSubject,
                        strBaseline,
                        dGoal,
                        statistic,
                        std::size_t(std::max(nRounds, 0)),
                        {},
                        {}});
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
    memories().push_back(
        {strWhat, strBenchmark, strCounter, strUnit, strBaseline, dMaxExcess, false});
}

// Shares the list with addMemory(); the set flag makes dLimit a ceiling on the value itself, with
// no baseline.
void addMemoryLimit(const std::string& strWhat, const std::string& strBenchmark,
                    const std::string& strCounter, const std::string& strUnit, double dLimit)
{
    memories().push_back({strWhat, strBenchmark, strCounter, strUnit, {}, dLimit, true});
}

void addLimit(const std::string& strWhat, const std::string& strBenchmark,
              const std::string& strCounter, const std::string& strUnit, double dMax,
              const std::string& strFloor)
{
    limits().push_back({strWhat, strBenchmark, strCounter, strUnit, dMax, strFloor, {}, {}});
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

int run(int argc, char** argv)
{
    const bool bSmoke = smoke(argc, argv);
    // A smoke run takes two rounds whatever --mtb_rounds says, which is enough to go through both
    // orders of each pair. Ratios with their own count keep it.
    const long nRounds = bSmoke ? 2 : option(argc, argv, "mtb_rounds", 15);
    watchMemory(option(argc, argv, "mtb_rss_limit_mb", 512));
    std::vector<char*> listArgs;
    for (int i = 0; i < argc; ++i) {
        // The --mtb_ options are taken out first, since the library would report them as
        // unrecognised and end the run.
        if (std::string(argv[i]).compare(0, 6, "--mtb_") != 0) {
            listArgs.push_back(argv[i]);
        }
    }
    int nArgs = int(listArgs.size());
    benchmark::Initialize(&nArgs, listArgs.data());
    if (benchmark::ReportUnrecognizedArguments(nArgs, listArgs.data())) {
        return 2;
    }
    if (nRounds < 1) {
        std::fprintf(stderr, "error: --mtb_rounds takes a number of rounds, 1 or more\n");
        return 2;
    }
    // Made after Initialize(), which is what reads the user's filter from the command line.
    Runner runner(benchmark::GetBenchmarkFilter());
    measureRounds(runner, std::size_t(nRounds));
    Tally tally;
    reportRatios(tally);
    reportGrowths(runner, std::size_t(nRounds), tally);
    reportLimits(tally);
    // May still run benchmarks, so it has to come before Shutdown().
    reportMemories(runner, tally);
    benchmark::Shutdown();
    std::printf("SUMMARY|%d|%d\n", tally.nMissed, tally.nMissing);
    std::fflush(stdout);
    // Missing results fail even a smoke run, which is how a renamed or broken benchmark shows up.
    // Missed goals fail only a full run, so one miss and nothing missing returns 1 normally and 0
    // with --mtb_smoke.
    if (tally.nMissing > 0) {
        return 1;
    }
    return tally.nMissed > 0 && !bSmoke ? 1 : 0;
}

} // namespace mtbbench
