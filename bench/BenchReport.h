// The shared main of the benchmarks: runs Google Benchmark as usual, then prints the
// comparisons each benchmark file registered, as lines that scripts/bench.sh gathers
// into one table:
//   RATIO|<what>|<plug-in s>|<baseline s>|<ratio>|<goal>|<ok|MISSED>
//   GROWTH|<what>|<sizes>|<exponents>|<baseline exponents>|<ok|MISSED>
//   MEMORY|<what>|<value>
#pragma once

#include <string>
#include <vector>

namespace mtbbench {

// The plug-in's time against a baseline's; the goal is the highest acceptable ratio,
// none when 0 (a figure shown for information).
void addRatio(const std::string& strWhat, const std::string& strSubject,
              const std::string& strBaseline, double dGoal);

// How the time of the named benchmark family grows with its size argument: the
// exponent between neighbouring sizes is 1 for linear and 2 for quadratic growth.
// Growth counts as linear while every exponent stays at or below 1.25, or, with a
// baseline family, at most 0.15 above the baseline's exponent between the same sizes,
// or no slower than the baseline at the larger size: a subject faster than its
// baseline on the linear part of the work shows a steeper exponent when both share a
// superlinear part, without adding any growth of its own.
void addGrowth(const std::string& strWhat, const std::string& strFamily,
               const std::vector<long>& listSizes, const std::string& strBaseline = {});

// A counter of the named benchmark, printed with its unit.
void addMemory(const std::string& strWhat, const std::string& strBenchmark,
               const std::string& strCounter, const std::string& strUnit);

int run(int argc, char** argv);

} // namespace mtbbench
