// SPDX-License-Identifier: BSD-3-Clause
// The shared main of the benchmarks: runs Google Benchmark as usual, then prints the
// comparisons each benchmark file registered, as lines that scripts/bench.sh gathers
// into one table:
//   RATIO|<what>|<plug-in s>|<baseline s>|<ratio>|<goal>|<ok|MISSED|MISSING>
//   GROWTH|<what>|<sizes>|<exponents>|<baseline exponents>|<ok|MISSED|MISSING>
//   MEMORY|<what>|<value>|<baseline value>|<goal>|<ok|MISSED|MISSING|info>
//   LIMIT|<what>|<value>|<floor value>|<goal>|<ok|MISSED|MISSING>
// A comparison with a side that did not run (failed, skipped or filtered out) is
// MISSING. The program exits with 1 when any goal is missed or any side is missing;
// with --mtb_smoke (a quick run that only shows the code still works) only a missing
// side fails it.
#pragma once

#include <string>
#include <vector>

namespace mtbbench {

// The plug-in's time against a baseline's; the goal is the highest acceptable ratio,
// none when 0 (a figure shown for information).
void addRatio(const std::string& strWhat, const std::string& strSubject,
              const std::string& strBaseline, double dGoal);

// How the time of the named benchmark family grows with its size argument (the first
// argument; strSuffix names the further ones, e.g. "/0"): the exponent between
// neighbouring sizes is 1 for linear and 2 for quadratic growth. Without a baseline,
// growth counts as linear while every exponent stays at or below 1.25; with one, each
// exponent may be at most dMargin above the baseline's between the same sizes.
void addGrowth(const std::string& strWhat, const std::string& strFamily,
               const std::vector<long>& listSizes, const std::string& strBaseline = {},
               const std::string& strSuffix = {}, double dMargin = 0.1);

// A counter of the named benchmark, printed with its unit; with a baseline benchmark,
// the goal is the largest acceptable excess over the baseline's counter.
void addMemory(const std::string& strWhat, const std::string& strBenchmark,
               const std::string& strCounter, const std::string& strUnit,
               const std::string& strBaseline = {}, double dMaxExcess = 0);

// A counter of the named benchmark with an upper bound of its own (a stall the user
// would see, a count of rebuilds), shown beside the same counter of a floor benchmark
// (the same work without the plug-in) when one is named.
void addLimit(const std::string& strWhat, const std::string& strBenchmark,
              const std::string& strCounter, const std::string& strUnit, double dMax,
              const std::string& strFloor = {});

// True for a --mtb_smoke run; the benchmark files then register fewer sizes.
bool smoke(int argc, char** argv);

int run(int argc, char** argv);

} // namespace mtbbench
