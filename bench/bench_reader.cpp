// Reading the exchange file: throughput and peak memory of OpenTempFile on a
// generated file of about a million mixed records, in code page 932 and in
// UTF-8 with a mark, beside two floors measured on the same files: a plain
// whole-file read, and the same read with a count of its lines.
//
// Peak memory is the rise of the resident set while one file is read, taken
// once per file in a child process before the timed runs, and shown as bytes
// per byte of file.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "JwwGaibu.h"
#include "exchange_file.h"
#include "MyFunc.h"
#include "Platform.h"

namespace {

constexpr int kRecords = 1'000'000;

struct TestFile {
  std::u16string path;
  double bytes = 0;
  double peakPerByte = 0;  // resident-set rise per byte of file while reading it
  double peakMegabytes = 0;
};

// ---- Peak memory ------------------------------------------------------------------

long StatusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long value = -1;
  while (status >> name) {
    if (name == key) {
      status >> value;
      return value;
    }
    status.ignore(4096, '\n');
  }
  return -1;
}

// The rise of the resident set while work runs here, in bytes. Freed heap
// memory is handed back first, and the high-water mark is reset where the
// system allows it; otherwise the rise of the maximum resident set is used.
double PeakRiseHere(const std::function<void()>& work) {
  malloc_trim(0);
  const long before = StatusKilobytes("VmRSS:");
  bool reset = false;
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    reset = std::fputs("5", refs) >= 0;
    reset = std::fclose(refs) == 0 && reset;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long maxBefore = usage.ru_maxrss;
  work();
  if (reset && before >= 0) {
    const long peak = StatusKilobytes("VmHWM:");
    if (peak >= 0) return std::max(0L, peak - before) * 1024.0;
  }
  getrusage(RUSAGE_SELF, &usage);
  return std::max(0L, usage.ru_maxrss - maxBefore) * 1024.0;
}

// The same in a child process, so that the heap left by earlier runs does not
// hide part of the rise; measured here when no child can be started.
double PeakRise(const std::function<void()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return PeakRiseHere(work);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    return PeakRiseHere(work);
  }
  if (child == 0) {
    ::close(channel[0]);
    const double rise = PeakRiseHere(work);
    const bool sent = ::write(channel[1], &rise, sizeof rise) == sizeof rise;
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  double rise = 0;
  const bool received = ::read(channel[0], &rise, sizeof rise) == sizeof rise;
  ::close(channel[0]);
  ::waitpid(child, nullptr, 0);
  return received ? rise : PeakRiseHere(work);
}

// A folder of this process's own in the system's temporary folder.
std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() /
         ("pelno_bench_reader_" + std::to_string(::getpid()));
}

TestFile& File(FileKind kind) {
  static TestFile files[2];
  TestFile& file = files[static_cast<int>(kind)];
  if (file.path.empty()) {
    const std::filesystem::path folder = BenchFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path path =
        folder / (kind == FileKind::Utf8 ? "utf8_JWC_TEMP.TXT" : "cp932_JWC_TEMP.TXT");
    WriteExchangeFile(path, kind, kRecords);
    file.path = platform::FromFsPath(path);
    file.bytes = static_cast<double>(std::filesystem::file_size(path));
    const double rise = PeakRise([&file] {
      TJGdata jg;
      jg.OpenTempFile(file.path);
      benchmark::DoNotOptimize(jg.EntN);
    });
    file.peakPerByte = rise / file.bytes;
    file.peakMegabytes = rise / 1e6;
  }
  return file;
}

void Report(benchmark::State& state, const TestFile& file, bool withPeak) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.bytes));
  state.counters["file_MB"] = file.bytes / 1e6;
  if (withPeak) {
    state.counters["peak_MB"] = file.peakMegabytes;
    state.counters["peak_bytes_per_byte"] = file.peakPerByte;
  }
}

// ---- Benchmarks -------------------------------------------------------------------

void BM_OpenTempFile(benchmark::State& state, FileKind kind) {
  const TestFile& file = File(kind);
  int32_t entities = 0;
  for (auto _ : state) {
    TJGdata jg;
    jg.OpenTempFile(file.path);
    entities = jg.EntN;
    benchmark::DoNotOptimize(entities);
  }
  Report(state, file, true);
  state.counters["entities"] = entities;
}

// Floor: the whole file read into memory.
void BM_ReadWholeFile(benchmark::State& state, FileKind kind) {
  const TestFile& file = File(kind);
  for (auto _ : state) {
    std::string bytes;
    platform::ReadWholeFile(file.path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  Report(state, file, false);
}

// Floor: the whole file read and its lines counted.
void BM_ReadAndCountLines(benchmark::State& state, FileKind kind) {
  const TestFile& file = File(kind);
  std::size_t lines = 0;
  for (auto _ : state) {
    std::string bytes;
    platform::ReadWholeFile(file.path, bytes);
    lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    benchmark::DoNotOptimize(lines);
  }
  Report(state, file, false);
  state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK_CAPTURE(BM_OpenTempFile, cp932, FileKind::CodePage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWholeFile, cp932, FileKind::CodePage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndCountLines, cp932, FileKind::CodePage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenTempFile, utf8, FileKind::Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWholeFile, utf8, FileKind::Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndCountLines, utf8, FileKind::Utf8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Both files are written and their peaks measured before anything else
  // runs, so that each peak is the one a fresh process has.
  File(FileKind::CodePage);
  File(FileKind::Utf8);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(BenchFolder(), ignored);
  return 0;
}
