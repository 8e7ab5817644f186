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
#include <fcntl.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "JwwGaibu.h"
#include "exchange_file.h"
#include "MyFunc.h"
#include "Platform.h"
#include "reader_fields.h"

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

// ---- Stages of the reader, each beside its floor (code page 932 file) ---------------

// The file's bytes held in memory, and what the stages work on, gathered once.
struct StageData {
  std::string bytes;
  std::vector<std::string_view> numbers;  // every field that is wholly a number
  std::vector<std::string_view> texts;    // the strings of the text records
  std::size_t lines = 0;                  // line entities the reader makes
  std::size_t entities = 0;
};

const StageData& Stages() {
  static const StageData data = [] {
    StageData d;
    platform::ReadWholeFile(File(FileKind::CodePage).path, d.bytes);
    TJGFields fields(FieldCode::Ansi);
    TJGFieldCutter cutter;
    const char* p = d.bytes.data();
    const char* const end = p + d.bytes.size();
    while (p < end) {
      bool capped = false;
      p = cutter.Cut(p, end, true, fields, capped);
      for (int32_t k = 0; k < fields.Count(); ++k) {
        const std::string_view field = fields.Bytes(k);
        double v;
        const auto [last, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
        if (ec == std::errc() && last == field.data() + field.size() && !field.empty()) {
          d.numbers.push_back(field);
        }
      }
      if (fields.Count() >= 6 && (fields.Bytes(0) == "ch" || fields.Bytes(0) == "cs")) {
        d.texts.push_back(fields.Bytes(5));
      }
      if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    }
    TJGdata jg;
    jg.OpenTempData(d.bytes);
    d.lines = static_cast<std::size_t>(jg.EntLineN);
    d.entities = static_cast<std::size_t>(jg.EntN);
    return d;
  }();
  return data;
}

void StageReport(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Stages().bytes.size()));
}

// Read the file: the reader's whole-file read.
void BM_Stage_ReadFile(benchmark::State& state) {
  const TestFile& file = File(FileKind::CodePage);
  for (auto _ : state) {
    std::string bytes;
    platform::ReadWholeFile(file.path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  StageReport(state);
}

// Floor: read into a buffer that is ready (allocated and touched beforehand).
void BM_Floor_ReadIntoReadyBuffer(benchmark::State& state) {
  const TestFile& file = File(FileKind::CodePage);
  const std::string name = platform::FsPath(file.path).string();
  std::string buffer(static_cast<std::size_t>(file.bytes) + 1, '\0');
  for (auto _ : state) {
    const int fd = ::open(name.c_str(), O_RDONLY);
    std::size_t filled = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data() + filled, buffer.size() - filled)) > 0;) {
      filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(filled);
  }
  StageReport(state);
}

// Split lines and fields: the cutter over the whole file.
void BM_Stage_Split(benchmark::State& state) {
  const StageData& d = Stages();
  TJGFields fields(FieldCode::Ansi);
  TJGFieldCutter cutter;
  for (auto _ : state) {
    std::size_t count = 0;
    const char* p = d.bytes.data();
    const char* const end = p + d.bytes.size();
    while (p < end) {
      bool capped = false;
      p = cutter.Cut(p, end, true, fields, capped);
      count += static_cast<std::size_t>(fields.Count());
      if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    }
    benchmark::DoNotOptimize(count);
  }
  StageReport(state);
}

// Floor: a vector scan that finds every separator and line break.
void BM_Floor_SeparatorScan(benchmark::State& state) {
  const StageData& d = Stages();
  for (auto _ : state) {
    std::size_t count = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(d.bytes.data());
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(0x20);
    for (; i + 16 <= d.bytes.size(); i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const __m128i low = _mm_cmpeq_epi8(_mm_subs_epu8(bytes, blank), _mm_setzero_si128());
      count += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(_mm_movemask_epi8(low))));
    }
#endif
    for (; i < d.bytes.size(); ++i) count += in[i] <= 0x20;
    benchmark::DoNotOptimize(count);
  }
  StageReport(state);
}

// Parse the numbers: every numeric field as the reader reads it.
void BM_Stage_Parse(benchmark::State& state) {
  const StageData& d = Stages();
  for (auto _ : state) {
    double sum = 0;
    for (const std::string_view field : d.numbers) {
      double v = 0;
      ReadAsciiNumber(field, v);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  StageReport(state);
  state.counters["numbers"] = static_cast<double>(d.numbers.size());
}

// Floor: std::from_chars on the same fields.
void BM_Floor_FromChars(benchmark::State& state) {
  const StageData& d = Stages();
  for (auto _ : state) {
    double sum = 0;
    for (const std::string_view field : d.numbers) {
      double v = 0;
      std::from_chars(field.data(), field.data() + field.size(), v);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  StageReport(state);
}

// Decode: only the texts the model keeps are decoded to UTF-16.
void BM_Stage_Decode(benchmark::State& state) {
  const StageData& d = Stages();
  for (auto _ : state) {
    std::size_t units = 0;
    for (const std::string_view text : d.texts) units += platform::DecodeAnsi(text).size();
    benchmark::DoNotOptimize(units);
  }
  StageReport(state);
}

// Floor: checking that the whole file is ASCII.
void BM_Floor_AsciiCheck(benchmark::State& state) {
  const StageData& d = Stages();
  for (auto _ : state) {
    const auto* in = reinterpret_cast<const unsigned char*>(d.bytes.data());
    std::size_t i = 0;
    unsigned high = 0;
#if defined(__SSE2__)
    __m128i any = _mm_setzero_si128();
    for (; i + 16 <= d.bytes.size(); i += 16) {
      any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    }
    high = static_cast<unsigned>(_mm_movemask_epi8(any));
#endif
    for (; i < d.bytes.size(); ++i) high |= in[i] & 0x80u;
    benchmark::DoNotOptimize(high);
  }
  StageReport(state);
}

// The whole reader on bytes in memory, without and with a read hook.
void BM_Stage_Whole(benchmark::State& state, bool hook) {
  const StageData& d = Stages();
  long reports = 0;
  for (auto _ : state) {
    TJGdata jg;
    if (hook) jg.SetReadHook([](void* n, int32_t, const char*) { ++*static_cast<long*>(n); }, &reports);
    jg.OpenTempData(d.bytes);
    benchmark::DoNotOptimize(jg.EntN);
  }
  StageReport(state);
}

// Floor of dispatch and model: the same entities appended to arrays reserved
// beforehand, backed by huge pages where the system gives them.
void BM_Floor_Model(benchmark::State& state) {
  const StageData& d = Stages();
  for (auto _ : state) {
    std::vector<TJwwEntLine> lines;
    std::vector<TJwwEntNo> index;
    lines.reserve(d.lines);
    index.reserve(d.entities);
    platform::AdviseHugePages(lines.data(), lines.capacity() * sizeof(TJwwEntLine));
    platform::AdviseHugePages(index.data(), index.capacity() * sizeof(TJwwEntNo));
    for (std::size_t k = 0; k < d.entities; ++k) {
      if (k < d.lines) lines.push_back(TJwwEntLine{{}, 0, 1.0, 2.0, 3.0, 4.0});
      index.push_back(TJwwEntNo{1, static_cast<int32_t>(k)});
    }
    benchmark::DoNotOptimize(lines.data());
    benchmark::DoNotOptimize(index.data());
  }
  StageReport(state);
}

BENCHMARK(BM_Stage_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ReadIntoReadyBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Split)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_SeparatorScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_FromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_AsciiCheck)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage_Whole, no_hook, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage_Whole, hook, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Model)->Unit(benchmark::kMillisecond);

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
