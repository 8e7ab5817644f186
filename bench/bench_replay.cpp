// Replaying stored entities, beside floors measured in the same run:
//
//   EntAll             S_EntAll of a million mixed entities built with the A_
//                      builders (entities per second), with the model's and the
//                      replay's peak memory per million entities as counters
//   Floor_SLine        one S_Line per entity of the same count: the bare cost
//                      of formatting and buffering one coordinate line
//   Floor_EntAllOfCurves  S_EntAll of the model below with 10 000 curves
//   EntAllp/curves:N   S_EntAllp of 200 000 entities whose lines are scattered
//                      over N curves, for N = 1 000 and 10 000
//
// The closing lines print EntAll / Floor_SLine, the time with 10 000 curves
// over the time with 1 000 (a ratio near 1 shows that the polyline pass costs
// entities plus curve numbers, not their product) and EntAllp over the plain
// replay of the same entities. Ratios use the fastest of the repetitions. The
// Esc key is replaced by a probe that is never down, so the figures hold no
// keyboard round trips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"

namespace {

constexpr int kMixedEntities = 1'000'000;
constexpr int kCurveEntities = 200'000;

// ---- Memory of this process (Linux /proc; zero where it cannot be read) --------

double StatusMiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string name;
  while (status >> name) {
    double kib = 0;
    if (name == key && status >> kib) return kib / 1024.0;
    status.ignore(1 << 12, '\n');
  }
  return 0.0;
}

// Starts a new peak at the current resident size.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// ---- Models ----------------------------------------------------------------------

class Coordinates {
 public:
  explicit Coordinates(uint64_t seed) : random_(seed) {}
  // Half computed values with all fifteen digits, half rounded to hundredths.
  double Next() {
    double v = coordinate_(random_);
    if (random_() % 2 == 0) v = std::round(v * 100.0) / 100.0;
    return v;
  }
  uint64_t Raw() { return random_(); }

 private:
  std::mt19937_64 random_;
  std::uniform_real_distribution<double> coordinate_{-20000.0, 20000.0};
};

// Every replayable kind, with attributes that change now and then as in a
// drawing, so that attribute lines appear between the entities.
void BuildMixed(TJGdata& jg, int count) {
  Coordinates c(20240611);
  jg.WidF = true;
  for (int i = 0; i < count; ++i) {
    if (i % 50 == 0) jg.A_LGrp((i / 50) % 16);
    if (i % 13 == 0) jg.A_Lay((i / 13) % 16);
    if (i % 7 == 0) jg.A_Col((i / 7) % 9 + 1, 0);
    if (i % 11 == 0) jg.A_Ltp((i / 11) % 9 + 1, 0);
    if (i % 17 == 0) jg.A_Wid((i / 17) % 4);
    if (i % 19 == 0) jg.A_Mjs((i / 19) % 11, 2.5, 2.5, 0.5, 3, 0);
    if (i % 23 == 0) jg.A_SCol(static_cast<int32_t>(c.Raw() % 16777216));
    const double x = c.Next(), y = c.Next();
    switch (i % 20) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        jg.A_Line(x, y, c.Next(), c.Next());
        break;
      case 8: case 9: jg.A_Circle(x, y, 1.0 + (i % 97)); break;
      case 10: case 11: jg.A_Arc(x, y, 5.0, 10.0, 200.0, 1.0, 0.0); break;
      case 12: jg.A_Text(i % 10, x, y, 1.0, 0.0, u"寸法 A-12"); break;
      case 13: jg.A_Ten(x, y); break;
      case 14: jg.A_Mark(x, y, 1.0, 0.0, i % 12); break;
      case 15: jg.A_Dim(x, y, x + 100.0, y, x, y + 2.0, 1.0, 0.0, u""); break;
      case 16: jg.A_Solid2(x, y, x + 3.0, y + 1.0); break;
      case 17: jg.A_Solid4(x, y, x + 3.0, y, x + 3.0, y + 2.0, x, y + 2.0); break;
      case 18: jg.A_SolidC(x, y, 4.0, 1.0, 0.0, 0.0, 360.0, 0); break;
      default: jg.A_SolidO(x, y, 4.0, 1.0, 0.0, 0.0, 360.0, 2.0); break;
    }
  }
  jg.S_Init();
}

struct MixedModel {
  TJGdata jg;
  double modelMiBPerMillion = 0.0;
  double peakMiBPerMillion = 0.0;
};

MixedModel& Mixed() {
  static std::unique_ptr<MixedModel> model = [] {
    ResetPeak();
    const double before = StatusMiB("VmRSS:");
    auto m = std::make_unique<MixedModel>();
    BuildMixed(m->jg, kMixedEntities);
    const double perMillion = 1e6 / m->jg.EntN;
    m->modelMiBPerMillion = (StatusMiB("VmHWM:") - before) * perMillion;
    m->jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    m->peakMiBPerMillion = (StatusMiB("VmHWM:") - before) * perMillion;
    m->jg.StopJwwGaibu();
    return m;
  }();
  return *model;
}

// Three quarters lines scattered at random over the curves, the rest circles.
TJGdata& Curves(int curves) {
  static std::map<int, std::unique_ptr<TJGdata>> models;
  std::unique_ptr<TJGdata>& jg = models[curves];
  if (!jg) {
    jg = std::make_unique<TJGdata>();
    Coordinates c(7);
    for (int i = 0; i < kCurveEntities; ++i) {
      const double x = c.Next(), y = c.Next();
      if (i % 4 == 3) {
        jg->A_Circle(x, y, 2.0);
        continue;
      }
      jg->A_Line(x, y, c.Next(), c.Next());
      jg->EntLine[jg->EntLineN - 1].CrvNo = static_cast<int32_t>(c.Raw() % curves) + 1;
    }
    jg->S_Init();
  }
  return *jg;
}

// ---- Benchmarks ------------------------------------------------------------------

void EntAll(benchmark::State& state) {
  MixedModel& m = Mixed();
  for (auto _ : state) {
    state.PauseTiming();
    m.jg.StopJwwGaibu();
    state.ResumeTiming();
    m.jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  }
  state.SetItemsProcessed(state.iterations() * m.jg.EntN);
  state.counters["lines_out"] = m.jg.t_MemN;
  state.counters["model_MiB_per_M"] = m.modelMiBPerMillion;
  state.counters["peak_MiB_per_M"] = m.peakMiBPerMillion;
  m.jg.StopJwwGaibu();
}

void Floor_SLine(benchmark::State& state) {
  Coordinates c(20240611);
  std::vector<double> v(4 * kMixedEntities);
  for (double& d : v) d = c.Next();
  TJGdata jg;
  for (auto _ : state) {
    state.PauseTiming();
    jg.StopJwwGaibu();
    state.ResumeTiming();
    for (std::size_t k = 0; k < v.size(); k += 4) jg.S_Line(v[k], v[k + 1], v[k + 2], v[k + 3]);
  }
  state.SetItemsProcessed(state.iterations() * kMixedEntities);
}

// The plain replay of the model with 10 000 curves: the floor of EntAllp.
void Floor_EntAllOfCurves(benchmark::State& state) {
  TJGdata& jg = Curves(10000);
  for (auto _ : state) {
    state.PauseTiming();
    jg.StopJwwGaibu();
    state.ResumeTiming();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  }
  state.SetItemsProcessed(state.iterations() * jg.EntN);
  jg.StopJwwGaibu();
}

void EntAllp(benchmark::State& state) {
  TJGdata& jg = Curves(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    jg.StopJwwGaibu();
    state.ResumeTiming();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  }
  state.SetItemsProcessed(state.iterations() * jg.EntN);
  state.counters["lines_out"] = jg.t_MemN;
  jg.StopJwwGaibu();
}

BENCHMARK(EntAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Floor_SLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Floor_EntAllOfCurves)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EntAllp)->ArgName("curves")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Keeps the fastest real time per iteration of every benchmark (over
// --benchmark_repetitions) for the closing ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const auto [it, added] = times_.emplace(run.run_name.str(), run.GetAdjustedRealTime());
      if (!added && run.GetAdjustedRealTime() < it->second) it->second = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio(const char* label, const std::string& a, const std::string& b) const {
    const auto x = times_.find(a), y = times_.find(b);
    if (x == times_.end() || y == times_.end() || y->second <= 0) return;
    std::printf("%-44s %.3f\n", label, x->second / y->second);
  }

 private:
  std::map<std::string, double> times_;
};

bool EscNeverDown() { return false; }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SetEscProbe(&EscNeverDown);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatio("EntAll / Floor_SLine", "EntAll/real_time", "Floor_SLine/real_time");
  reporter.PrintRatio("EntAllp 10000 curves / 1000 curves", "EntAllp/curves:10000/real_time",
                      "EntAllp/curves:1000/real_time");
  reporter.PrintRatio("EntAllp 10000 curves / Floor_EntAllOfCurves",
                      "EntAllp/curves:10000/real_time", "Floor_EntAllOfCurves/real_time");
  return 0;
}
