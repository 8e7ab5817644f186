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
#include "MyFunc.h"
#include "Platform.h"

namespace {

constexpr int kRecords = 1'000'000;

// ---- The generated file ----------------------------------------------------------

// Writes records of the kinds and proportions a host drawing gives: mostly
// lines, some in curve groups, with attribute records, circles, arcs, texts,
// points, marks, solids, dimensions and indicated points among them.
class RecordWriter {
 public:
  explicit RecordWriter(std::uint64_t seed) : random_(seed) {}

  // One or more lines of records; returns how many records were written.
  int Next(std::u16string& out) {
    const int pick = Uniform(0, 99);
    if (pick < 50) return Line(out);
    if (pick < 56) return Curve(out);
    if (pick < 66) return Attribute(out);
    if (pick < 71) return Fields(out, u"ci", 3);
    if (pick < 75) return Arc(out);
    if (pick < 83) return Text(out);
    if (pick < 86) return Fields(out, u"pt", 2);
    if (pick < 88) return Mark(out);
    if (pick < 92) return Fields(out, u"sl", Uniform(0, 2) == 0 ? 6 : 8);
    if (pick < 94) return CircularSolid(out);
    if (pick < 97) return Dimension(out);
    return Point(out);
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Coordinates as the host writes them: half of them computed values with
  // all fifteen digits, half of them rounded to hundredths of a millimetre.
  void Coordinate(std::u16string& out) {
    double v = std::uniform_real_distribution<double>(-20000.0, 20000.0)(random_);
    if (Uniform(0, 1) == 0) v = std::round(v * 100.0) / 100.0;
    out += FloatStr(v);
  }

  void Numbers(std::u16string& out, int count) {
    for (int k = 0; k < count; ++k) {
      if (k > 0) out += u' ';
      Coordinate(out);
    }
  }

  int Fields(std::u16string& out, std::u16string_view key, int count) {
    out += key;
    out += u' ';
    Numbers(out, count);
    out += u"\r\n";
    return 1;
  }

  int Line(std::u16string& out) {
    Numbers(out, 4);
    out += u"\r\n";
    return 1;
  }

  int Curve(std::u16string& out) {
    const int lines = Uniform(3, 8);
    out += u"pl\r\n";
    for (int k = 0; k < lines; ++k) Line(out);
    out += u"#\r\n";
    return lines + 2;
  }

  int Attribute(std::u16string& out) {
    static constexpr std::u16string_view kHex = u"0123456789ABCDEF";
    switch (Uniform(0, 4)) {
      case 0:
        out += u"lg";
        out += kHex[static_cast<std::size_t>(Uniform(0, 15))];
        out += u"\r\n";
        break;
      case 1:
        out += u"ly";
        out += kHex[static_cast<std::size_t>(Uniform(0, 15))];
        out += u"\r\n";
        break;
      case 2:
        out += u"lc" + IntStr(Uniform(1, 9)) + u"\r\n";
        break;
      case 3:
        out += u"lt" + IntStr(Uniform(1, 9)) + u"\r\n";
        break;
      default:
        out += u"lw" + IntStr(Uniform(1, 5)) + u"\r\n";
        break;
    }
    return 1;
  }

  int Arc(std::u16string& out) {
    out += u"ci ";
    Numbers(out, 5);
    out += u" 1 0\r\n";
    return 1;
  }

  int Text(std::u16string& out) {
    static constexpr std::u16string_view kTexts[] = {
        u"\u5E73\u9762\u56F3 1F", u"W=1200 H=2400", u"\u5BDD\u5BA4 (6\u5E16)",
        u"\u7BA1\u7406\u756A\u53F7 A-102", u"GL+350"};
    out += u"ch ";
    Numbers(out, 2);
    out += u" 1 0 \"";
    out += kTexts[static_cast<std::size_t>(Uniform(0, 4))];
    out += u"\r\n";
    return 1;
  }

  int Mark(std::u16string& out) {
    out += u"pt ";
    Numbers(out, 2);
    out += u" 1 0 " + IntStr(Uniform(1, 9)) + u"\r\n";
    return 1;
  }

  int CircularSolid(std::u16string& out) {
    out += u"lc10 " + IntStr(Uniform(0, 0xFFFFFF)) + u"\r\nsc ";
    Numbers(out, 3);
    out += u" 1 0 0 360 0\r\n";
    return 2;
  }

  int Dimension(std::u16string& out) {
    out += u"msg\r\n";
    Line(out);
    out += u"cs ";
    Numbers(out, 2);
    out += u" 1 0 \"1820\r\n";
    return 3;
  }

  int Point(std::u16string& out) {
    out += u"hhp" + IntStr(Uniform(1, 99)) + u"ln\r\n";
    return 1 + Line(out);
  }

  std::mt19937_64 random_;
};

enum class FileKind { CodePage, Utf8 };

// Writes the file in blocks, so that the generator holds little memory.
void WriteExchangeFile(const std::filesystem::path& path, FileKind kind) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (kind == FileKind::Utf8) file << "\xEF\xBB\xBF";
  RecordWriter records(20240601);
  std::u16string block;
  for (int written = 0; written < kRecords;) {
    written += records.Next(block);
    if (block.size() > (1u << 16) || written >= kRecords) {
      const std::string bytes =
          kind == FileKind::Utf8 ? platform::EncodeUtf8(block) : platform::EncodeAnsi(block);
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      block.clear();
    }
  }
}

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
    WriteExchangeFile(path, kind);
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
