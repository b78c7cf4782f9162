// SPDX-License-Identifier: BSD-3-Clause
// The shared main of the benchmarks. It runs each comparison's two sides in interleaved
// rounds (plug-in, floor, then floor, plug-in, ...), each side once per round, and
// prints every round's times as lines that scripts/bench.sh gathers; the verdicts come
// from scripts/bench-verdict.py, one rule for every row:
//   ROUNDS|<what>|<goal>|<statistic>|<plug-in s per round>|<baseline s per round>
//   SLOPE|<what>|<sizes>|<rule>|<plug-in s per round, per size>|<baseline, or ->
//   MEMORY|<what>|<value>|<baseline value>|<goal>|<ok|MISSED|MISSING|info>
//   LIMIT|<what>|<at most>|<unit>|<plug-in value per round>|<floor value per round, or ->
// Rounds are separated by spaces, sizes by ';'; a side that did not run in a round
// (failed, skipped or filtered out) is '-', and a comparison with such a side is
// MISSING. The program exits with 1 when a side is missing or a memory goal is missed
// (only a missing side with --mtb_smoke).
// Options: --mtb_rounds=N (default 15), --mtb_smoke (2 rounds, a quick run that only
// shows the code still works), --mtb_rss_limit_mb=N (default 512): a process whose
// resident memory passes it is stopped, with a message, and exits with 3.
#pragma once

#include <string>
#include <vector>

namespace mtbbench {

// How a comparison's rounds are summed up: the median of the per-round ratios, or the
// ratio of the two sides' median times.
enum class Statistic { MedianOfRatios, RatioOfMedians };

// The plug-in's time against a baseline's; the goal is the highest acceptable ratio,
// none when 0 (a figure shown for information). nRounds, when given, replaces the
// run's number of rounds for this comparison (e.g. many single-event rounds).
void addRatio(const std::string& strWhat, const std::string& strSubject,
              const std::string& strBaseline, double dGoal,
              Statistic statistic = Statistic::MedianOfRatios, int nRounds = 0);

// How the time of the named benchmark family grows with its size argument (the first
// argument; strSuffix names the further ones, e.g. "/0"): the slope of log time over
// log size, fitted in each round, is 1 for linear and 2 for quadratic growth. Without
// a baseline, growth counts as linear while the slope stays at or below 1.25; with
// one, it may be at most dMargin above the baseline's.
void addGrowth(const std::string& strWhat, const std::string& strFamily,
               const std::vector<long>& listSizes, const std::string& strBaseline = {},
               const std::string& strSuffix = {}, double dMargin = 0.1);

// A counter of the named benchmark, printed with its unit; with a baseline benchmark,
// the goal is the largest acceptable excess over the baseline's counter.
void addMemory(const std::string& strWhat, const std::string& strBenchmark,
               const std::string& strCounter, const std::string& strUnit,
               const std::string& strBaseline = {}, double dMaxExcess = 0);

// A counter of the named benchmark against a fixed highest value.
void addMemoryLimit(const std::string& strWhat, const std::string& strBenchmark,
                    const std::string& strCounter, const std::string& strUnit, double dLimit);

// A counter of the named benchmark with an upper bound of its own (a stall the user
// would see, a count of rebuilds), taken once a round, next to the same counter of a
// floor benchmark (the same work without the plug-in) when one is named; judged on the
// median of the rounds and its interval, as a ratio is.
void addLimit(const std::string& strWhat, const std::string& strBenchmark,
              const std::string& strCounter, const std::string& strUnit, double dMax,
              const std::string& strFloor = {});

// True for a --mtb_smoke run; the benchmark files then register fewer sizes.
bool smoke(int argc, char** argv);

int run(int argc, char** argv);

} // namespace mtbbench
