#include "measure.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <limits>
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
  std::printf("%-58s %6s %7s %7s %7s %8s %7s\n", "", "T s", "s", "in T", "target", "peak MB",
              "target");
  std::fflush(stdout);
}

/// One line for each benchmark, beside its target.
class Table : public benchmark::BenchmarkReporter {
 public:
  explicit Table(bool with_header) : with_header_(with_header) {}

  bool ReportContext(const Context& /*context*/) override {
    if (with_header_) PrintHeader();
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
      std::printf("%-58s %6.2f %7.2f %7.3g %7g %8.0f %7s%s\n", title, Yardstick(),
                  figure("T") * Yardstick(), figure("T"), figure("target T"), figure("MB"),
                  limits_memory ? std::to_string(int(figure("target MB"))).c_str() : "",
                  missed ? "  MISSED" : "");
    }
    std::fflush(stdout);
  }

 private:
  bool with_header_;
};

}  // namespace

void Measure(benchmark::State& state, Target target, const std::function<void()>& work) {
  const double yardstick = Yardstick();
  while (state.KeepRunning()) {
    double fastest = std::numeric_limits<double>::infinity();
    double peak = 0;
    for (int run = 0; run < target.runs; ++run) {
      ForgetPeakMemory();
      const auto start = std::chrono::steady_clock::now();
      try {
        work();
      } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
      }
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      fastest = std::min(fastest, elapsed.count());
      // Memory that a run frees may stay with the process: the first run's peak is the work's.
      if (run == 0) peak = PeakMegabytes();
    }
    state.SetIterationTime(fastest);
    state.counters = {{"T", fastest / yardstick},
                      {"target T", target.in_t},
                      {"MB", peak},
                      {"target MB", target.megabytes}};
  }
}

}  // namespace geoplanix::bench

/// Runs the benchmarks and prints the table. A run of one process for each benchmark prints the
/// head alone with --table_header, and then the rows alone with --table_rows.
int main(int argc, char** argv) {
  const std::string_view option = argc > 1 ? argv[1] : "";
  if (option == "--table_header") {
    geoplanix::bench::PrintHeader();
    return 0;
  }
  const bool rows_only = option == "--table_rows";
  if (rows_only) argv[1] = argv[0], --argc, ++argv;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // Before any scene is made, which would then share the memory and the caches with CGAL.
  geoplanix::bench::Yardstick();
  geoplanix::bench::Table table(!rows_only);
  benchmark::RunSpecifiedBenchmarks(&table);
  return 0;
}
