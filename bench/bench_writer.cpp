// Writing commands: S_Line into the output buffer (lines per second) and
// SaveTempFile of a buffer of a million coordinate lines (MB/s), in code page
// 932 and in UTF-8 with a mark, each beside floors measured in the same run:
//
//   Floor_ToChars      the digits alone: four doubles through std::to_chars,
//                      the conversion FloatStr rounds with, into a char buffer
//   FloatStrOnly       the four FloatStr calls S_Line makes, results dropped
//   Floor_Fwrite       the file's bytes written with fopen/fwrite/fclose
//   Floor_ReplaceFile  the file's bytes through platform::ReplaceFile
//                      (temporary file, rename, no fsync), as SaveTempFile does
//
// The ratio S_Line / FloatStrOnly shows what the buffer adds to the number
// formatting; SaveTempFile / Floor_ReplaceFile what encoding adds to the write.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 1'000'000;

struct Segment {
  double x1, y1, x2, y2;
};

// Coordinates as drawings have them: half computed values with all fifteen
// digits, half rounded to hundredths of a millimetre.
const std::vector<Segment>& Segments() {
  static const std::vector<Segment> segments = [] {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> coordinate(-20000.0, 20000.0);
    const auto next = [&] {
      double v = coordinate(random);
      if (random() % 2 == 0) v = std::round(v * 100.0) / 100.0;
      return v;
    };
    std::vector<Segment> list(kLines);
    for (Segment& s : list) s = Segment{next(), next(), next(), next()};
    return list;
  }();
  return segments;
}

// A folder of its own in the system's temporary folder, removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device random;
    do {
      path_ = fs::temp_directory_path() / ("pelno-bench-writer-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path File(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

// A writer holding one S_Line command per segment.
TJGdata& FilledWriter(bool utf8) {
  static std::unique_ptr<TJGdata> writers[2];
  std::unique_ptr<TJGdata>& jg = writers[utf8 ? 1 : 0];
  if (!jg) {
    jg = std::make_unique<TJGdata>();
    jg->MojiCode = utf8;
    jg->S_Init();
    for (const Segment& s : Segments()) jg->S_Line(s.x1, s.y1, s.x2, s.y2);
  }
  return *jg;
}

// The bytes SaveTempFile writes for that buffer, read back from a first save.
const std::string& FileBytes(bool utf8) {
  static std::string bytes[2];
  std::string& b = bytes[utf8 ? 1 : 0];
  if (b.empty()) {
    const fs::path path = Scratch().File(utf8 ? "bytes-utf8.txt" : "bytes-ansi.txt");
    FilledWriter(utf8).SaveTempFile(platform::FromFsPath(path));
    platform::ReadWholeFile(platform::FromFsPath(path), b);
  }
  return b;
}

void Floor_ToChars(benchmark::State& state) {
  const std::vector<Segment>& segments = Segments();
  char buffer[128];
  for (auto _ : state) {
    std::size_t total = 0;
    for (const Segment& s : segments) {
      char* p = buffer;
      for (double v : {s.x1, s.y1, s.x2, s.y2}) {
        p = std::to_chars(p, buffer + sizeof buffer, v, std::chars_format::scientific, 14).ptr;
        *p++ = ' ';
      }
      total += static_cast<std::size_t>(p - buffer);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void FloatStrOnly(benchmark::State& state) {
  const std::vector<Segment>& segments = Segments();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const Segment& s : segments) {
      total += FloatStr(s.x1).size() + FloatStr(s.y1).size() + FloatStr(s.x2).size() +
               FloatStr(s.y2).size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void S_Line(benchmark::State& state) {
  const std::vector<Segment>& segments = Segments();
  for (auto _ : state) {
    state.PauseTiming();
    auto jg = std::make_unique<TJGdata>();
    jg->S_Init();
    state.ResumeTiming();
    for (const Segment& s : segments) jg->S_Line(s.x1, s.y1, s.x2, s.y2);
    benchmark::DoNotOptimize(jg->t_MemN);
    state.PauseTiming();
    jg.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void SaveTempFile(benchmark::State& state) {
  const bool utf8 = state.range(0) != 0;
  state.SetLabel(utf8 ? "utf-8" : "cp932");
  TJGdata& jg = FilledWriter(utf8);
  const std::u16string path = platform::FromFsPath(Scratch().File("JWC_TEMP.TXT"));
  for (auto _ : state) {
    if (!jg.SaveTempFile(path)) state.SkipWithError("SaveTempFile failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileBytes(utf8).size()));
  state.SetItemsProcessed(state.iterations() * kLines);
}

void Floor_Fwrite(benchmark::State& state) {
  const std::string& bytes = FileBytes(state.range(0) != 0);
  const std::string path = Scratch().File("floor-fwrite.txt").string();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      state.SkipWithError("fwrite failed");
    }
    if (file != nullptr) std::fclose(file);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void Floor_ReplaceFile(benchmark::State& state) {
  const std::string& bytes = FileBytes(state.range(0) != 0);
  const std::u16string path = platform::FromFsPath(Scratch().File("floor-replace.txt"));
  platform::ReplaceOptions options;
  options.durable = false;
  for (auto _ : state) {
    if (!platform::ReplaceFile(path, bytes, options)) state.SkipWithError("ReplaceFile failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(Floor_ToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(FloatStrOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(S_Line)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_Fwrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Floor_ReplaceFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveTempFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
