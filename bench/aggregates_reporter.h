// SPDX-License-Identifier: MIT
#pragma once
// The benchmarks' console table, with each benchmark's median and fastest
// repetition (real time, seconds) held back by name for the summary the
// program prints after the run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace kestrune {

class AggregatesReporter final : public benchmark::ConsoleReporter {
 public:
  AggregatesReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  struct Figures {
    double Median = 0, Min = 0;  // Min: only where the "min" statistic is asked for
  };
  std::map<std::string, Figures> Seconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate) continue;
      const double s = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      Figures& f = Seconds[run.run_name.function_name];
      if (run.aggregate_name == "median") f.Median = s;
      if (run.aggregate_name == "min") f.Min = s;
    }
  }
};

}  // namespace kestrune
