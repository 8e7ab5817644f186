// The Esc key polls of a replay and what they cost. S_EntAll asks EscPressed
// before every hundredth entity; here the same polls fall between 1 M pieces
// of work of about an entity's size (the coordinates of a line formatted into
// a buffer). scripts/bench runs this once with an X display to ask and once
// without, in turn, and compares the two:
//
//   Polled/real_time   the work with EscPressed before every hundredth piece,
//                      wall time (a round trip to the display is time spent
//                      waiting, not computing)
//   Work/real_time     the work alone, the floor
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "MyFunc.h"

namespace {

constexpr int kPieces = 1'000'000;

// Four coordinates per piece, as a line has.
const std::vector<double>& Coordinates() {
  static const std::vector<double> values = [] {
    std::vector<double> list(4 * static_cast<std::size_t>(kPieces));
    for (std::size_t k = 0; k < list.size(); ++k) list[k] = static_cast<double>(k % 40000) * 0.25 - 5000.0;
    return list;
  }();
  return values;
}

std::size_t Piece(const double* coordinates) {
  char buffer[kFloatStrMax];
  std::size_t total = 0;
  for (int k = 0; k < 4; ++k) total += static_cast<std::size_t>(FloatStrTo(buffer, coordinates[k]) - buffer);
  return total;
}

void Polled(benchmark::State& state) {
  const double* coordinates = Coordinates().data();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int p = 0; p < kPieces; ++p) {
      if (p % 100 == 0 && EscPressed()) break;
      total += Piece(coordinates + 4 * static_cast<std::size_t>(p));
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}

void Work(benchmark::State& state) {
  const double* coordinates = Coordinates().data();
  for (auto _ : state) {
    std::size_t total = 0;
    for (int p = 0; p < kPieces; ++p) total += Piece(coordinates + 4 * static_cast<std::size_t>(p));
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}

BENCHMARK(Polled)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Work)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
