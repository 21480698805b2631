#include "measure.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

namespace geoplanix::bench {
namespace {

/// Makes the high-water mark of the process's memory start again from what it holds now.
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

/// A message of several lines as one, for a cell of the table.
std::string OneLine(std::string message) {
  while (!message.empty() && message.back() == '\n') message.pop_back();
  std::replace(message.begin(), message.end(), '\n', ' ');
  return message;
}

void PrintHeader() {
  std::printf("T = %.3f s\n\n%-58s %7s %7s %7s %8s %7s\n", Yardstick(), "", "s", "in T", "target",
              "peak MB", "target");
  std::fflush(stdout);
}

/// One line for each benchmark, beside its target.
class Table : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override {
    if (MeasuredYardstickHere()) PrintHeader();
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const char* title = run.run_name.function_name.c_str();
      if (run.error_occurred) {
        std::printf("%-58s  FAILED: %s\n", title, OneLine(run.error_message).c_str());
        continue;
      }
      const auto figure = [&](const char* name) { return run.counters.at(name).value; };
      const bool limits_memory = figure("target MB") > 0;
      const bool missed =
          figure("T") > figure("target T") || (limits_memory && figure("MB") > figure("target MB"));
      std::printf("%-58s %7.2f %7.3g %7g %8.0f %7s%s\n", title, figure("T") * Yardstick(),
                  figure("T"), figure("target T"), figure("MB"),
                  limits_memory ? std::to_string(int(figure("target MB"))).c_str() : "",
                  missed ? "  MISSED" : "");
    }
    std::fflush(stdout);
  }
};

}  // namespace

void Measure(benchmark::State& state, Target target, const std::function<void()>& work) {
  const double yardstick = Yardstick();
  while (state.KeepRunning()) {
    ForgetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    try {
      work();
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    state.counters = {{"T", elapsed.count() / yardstick},
                      {"target T", target.in_t},
                      {"MB", PeakMegabytes()},
                      {"target MB", target.megabytes}};
  }
}

}  // namespace geoplanix::bench

/// Runs the benchmarks and prints the table. Two options of its own serve a run of one process for
/// each benchmark: --yardstick prints T in seconds, and --table_header the table's head.
int main(int argc, char** argv) {
  using geoplanix::bench::Yardstick;
  if (argc == 2 && std::string_view(argv[1]) == "--yardstick") {
    std::printf("%.17g\n", Yardstick());
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--table_header") {
    geoplanix::bench::PrintHeader();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  geoplanix::bench::Table table;
  benchmark::RunSpecifiedBenchmarks(&table);
  return 0;
}
