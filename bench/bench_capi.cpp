// The replay through the C interface beside the same replay in C++, on the
// same generated exchange file: read from memory, S_Init, S_EntAll with a new
// colour, write the answer. The closing line prints C over C++.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "JwwGaibu.h"
#include "jwwgaibu_c.h"

namespace {

constexpr int kRecords = 200'000;

// A host file of lines, circles, arcs and texts on changing layers.
const std::string& ExchangeFile() {
  static const std::string file = [] {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> v(-20000.0, 20000.0);
    std::string s = "hk 0\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\n";
    char line[256];
    for (int i = 0; i < kRecords; ++i) {
      if (i % 50 == 0) s += "ly" + std::string(1, "0123456789ABCDEF"[(i / 50) % 16]) + "\r\n";
      switch (i % 4) {
        case 0: std::snprintf(line, sizeof line, "%.15g %.15g %.15g %.15g\r\n", v(random), v(random), v(random), v(random)); break;
        case 1: std::snprintf(line, sizeof line, "ci %.15g %.15g %d\r\n", v(random), v(random), 1 + i % 97); break;
        case 2: std::snprintf(line, sizeof line, "ci %.15g %.15g %d 10 200 1 0\r\n", v(random), v(random), 1 + i % 89); break;
        default: std::snprintf(line, sizeof line, "ch %.15g %.15g 1 0 \"text %d\r\n", v(random), v(random), i); break;
      }
      s += line;
    }
    return s;
  }();
  return file;
}

std::string AnswerPath() {
  return (std::filesystem::temp_directory_path() / "bench_capi_answer.txt").string();
}

void Cpp(benchmark::State& state) {
  const std::string& file = ExchangeFile();
  const std::string out = AnswerPath();
  const std::u16string out16(out.begin(), out.end());
  for (auto _ : state) {
    TJGdata jg;
    jg.OpenTempData(file);
    jg.S_Init();
    jg.S_EntAll(-1, -1, 5, -1, -1, -1, -1, 0);
    benchmark::DoNotOptimize(jg.SaveTempFile(out16));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}

void C(benchmark::State& state) {
  const std::string& file = ExchangeFile();
  const std::string out = AnswerPath();
  for (auto _ : state) {
    jg_data* jg = jg_new();
    jg_OpenTempData(jg, file.data(), file.size());
    jg_S_Init(jg);
    jg_S_EntAll(jg, -1, -1, 5, -1, -1, -1, -1, 0);
    benchmark::DoNotOptimize(jg_SaveTempFile(jg, out.c_str()));
    jg_free(jg);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}

BENCHMARK(Cpp)->Unit(benchmark::kMillisecond);
BENCHMARK(C)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
