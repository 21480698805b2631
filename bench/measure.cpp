#include "measure.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace geoplanix::bench {
namespace {

void ForgetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

/// One line for each benchmark, beside its target.
class Table : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override {
    std::printf("T = %.2f s\n\n%-62s %7s %7s %8s %7s\n", Yardstick(), "", "in T", "target",
                "peak MB", "target");
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto figure = [&](const char* name) { return run.counters.at(name).value; };
      const bool limits_memory = figure("target MB") > 0;
      const bool missed =
          figure("T") > figure("target T") || (limits_memory && figure("MB") > figure("target MB"));
      std::printf("%-62s %7.2f %7g %8.0f %7s%s\n", run.run_name.function_name.c_str(), figure("T"),
                  figure("target T"), figure("MB"),
                  limits_memory ? std::to_string(int(figure("target MB"))).c_str() : "",
                  missed ? "  MISSED" : "");
      std::fflush(stdout);
    }
  }
};

}  // namespace

void Measure(benchmark::State& state, Target target, const std::function<void()>& work) {
  const double yardstick = Yardstick();
  while (state.KeepRunning()) {
    ForgetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    state.counters = {{"T", elapsed.count() / yardstick},
                      {"target T", target.in_t},
                      {"MB", PeakMegabytes()},
                      {"target MB", target.megabytes}};
  }
}

}  // namespace geoplanix::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  geoplanix::bench::Table table;
  benchmark::RunSpecifiedBenchmarks(&table);
  return 0;
}
