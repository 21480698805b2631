// Every speed is given as a multiple of T, the time that CGAL takes for the Delaunay triangulation
// of 1,000,000 random points in the same run. So figures from different machines compare.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace geoplanix::bench {

/// T in seconds, measured in this process on first use.
double Yardstick();

struct Target {
  double in_t = 0;
  double megabytes = 0;  ///< 0 when there is no target for memory.
  /// Work that leaves nothing behind may be timed more than once; the fastest run counts, as the
  /// faster of two does for T.
  int runs = 1;
};

/// Times `work`, with the peak of the process's memory meanwhile, and puts both in the table.
void Measure(benchmark::State& state, Target target, const std::function<void()>& work);

}  // namespace geoplanix::bench

/// Registers `void function(benchmark::State&)`, which sets its scene and then calls `Measure`.
#define GEOPLANIX_BENCHMARK(function, title) \
  BENCHMARK(function)->Name(title)->Iterations(1)->UseManualTime()
