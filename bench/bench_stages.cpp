// The stages of a replay on one exchange file, each beside its floor, the
// same work done the simplest way on the same data:
//
//   Read           platform::ReadWholeFile      Floor_Read: read() into a ready buffer
//   Reader         OpenTempData of the bytes    Floor_AsciiCheck (decoding when the
//                  (decode, split, parse,       text is ASCII), Floor_SeparatorScan
//                  dispatch and model)          (finding every blank and line break),
//                                               Floor_ParseNumbers (std::from_chars of
//                                               every number field)
//   FloatStr       FloatStrTo of every double   Floor_ToChars: std::to_chars of the
//                  the replay writes            shortest digits
//   EntAll         S_EntAll into the output     Floor_CopyAnswer: the answer's bytes
//                  buffer                       copied once (EntAll - FloatStr is the
//                                               rest of the replay)
//   WriteAnswer    the answer encoded into      Floor_CopyAnswer
//                  chunks, to a counting sink
//   SaveTempFile   the answer written over a    Floor_WriteRename: write() of the
//                  file                         bytes into a new file, then rename
//
//   bench_stages --file=PATH [benchmark options]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"
#include "reader_fields.h"

namespace {

// Times each stage of a replay against data that is built once and shared. The path set here by
// main feeds FileBytes; Model parses those bytes, Replayed replays a copy of the model, and
// AnswerBytes encodes the result, while NumberFields and ReplayedNumbers collect the numbers going
// in and out. Each of these is a function-local static built on its first call and kept until the
// process ends, so the path must be set before any benchmark runs. The benchmarks call them
// outside their timed loops, so building them is not measured.
std::string g_path;

// An unreadable file ends the process with status 1, so no stage is timed on missing data.
// NumberFields keeps views into this string and Parse computes offsets from its start, so it must
// stay unchanged and in place once built.
const std::string& FileBytes() {
  static const std::string bytes = [] {
    std::string b;
    if (!platform::ReadWholeFile(platform::FromFsPath(g_path), b)) {
      std::fprintf(stderr, "bench_stages: cannot read %s\n", g_path.c_str());
      std::exit(1);
    }
    return b;
  }();
  return bytes;
}

// The model read from the file, shared by the later stages.
const TJGdata& Model() {
  static const std::unique_ptr<TJGdata> jg = [] {
    auto model = std::make_unique<TJGdata>();
    model->OpenTempData(FileBytes());
    return model;
  }();
  return *jg;
}

// Every double the replay of the model writes, in the order it writes them
// (texts' sizes aside, which are written only when they change).
const std::vector<double>& ReplayedNumbers() {
  // The list grows by a fixed number of doubles per kind: two lines and one circle give 4 + 4 + 3
  // = 11. FloatStr and Floor_ToChars both run over this list, so their times differ only by the
  // conversion.
  static const std::vector<double> numbers = [] {
    const TJGdata& m = Model();
    std::vector<double> list;
    const auto add = [&](std::initializer_list<double> values) { list.insert(list.end(), values); };
    for (int32_t k = 0; k < m.EntN; ++k) {
      // EntNo holds the drawing order across kinds: yn selects the array and no is the index
      // within it. Walking the arrays one after the other would give the same numbers in another
      // order.
      const TJwwEntNo e = m.EntNo[static_cast<std::size_t>(k)];
      const auto i = static_cast<std::size_t>(e.no);
      switch (e.yn) {
        case kEntLine: add({m.EntLine[i].x1, m.EntLine[i].y1, m.EntLine[i].x2, m.EntLine[i].y2}); break;
        case kEntCirc: add({m.EntCirc[i].cx, m.EntCirc[i].cy, m.EntCirc[i].cr}); break;
        case kEntArc: {
          const TJwwEntArc& a = m.EntArc[i];
          add({a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka});
          break;
        }
        case kEntText: add({m.EntText[i].x1, m.EntText[i].y1, m.EntText[i].x2, m.EntText[i].y2}); break;
        case kEntPnt: add({m.EntPnt[i].px, m.EntPnt[i].py}); break;
        case kEntMark: add({m.EntMark[i].px, m.EntMark[i].py, m.EntMark[i].bai, m.EntMark[i].ang}); break;
        case kEntDim: {
          const TJwwEntDim& d = m.EntDim[i];
          add({d.lin.x1, d.lin.y1, d.lin.x2, d.lin.y2, d.txt.x1, d.txt.y1, d.txt.x2, d.txt.y2});
          break;
        }
        case kEntSld2: add({m.EntSld2[i].x1, m.EntSld2[i].y1, m.EntSld2[i].x2, m.EntSld2[i].y2}); break;
        case kEntSld3: {
          const TJwwEntSld3& s = m.EntSld3[i];
          add({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3});
          break;
        }
        case kEntSld4: {
          const TJwwEntSld4& s = m.EntSld4[i];
          add({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4});
          break;
        }
        case kEntSldC: case kEntSldE: {
          // Both arrays hold the same record type, so the conditional yields a reference to the
          // stored element and copies nothing. The next case does the same for the two kinds that
          // carry ri as well.
          const TJwwEntSldC& s = e.yn == kEntSldC ? m.EntSldC[i] : m.EntSldE[i];
          add({s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da});
          break;
        }
        case kEntSldO: case kEntSldG: {
          const TJwwEntSldD& s = e.yn == kEntSldO ? m.EntSldO[i] : m.EntSldG[i];
          add({s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri});
          break;
        }
        // A kind without a case adds no numbers, so a new kind that writes doubles needs its own
        // case here or the FloatStr stage leaves its cost out.
        default: break;
      }
    }
    return list;
  }();
  return numbers;
}

// The answer of the replay, and its bytes.
const TJGdata& Replayed() {
  static const std::unique_ptr<TJGdata> jg = [] {
    // The replay works on a copy because Model() is shared and const. S_Init comes before
    // S_EntAll, the same order as in the EntAll benchmark, so the answer here matches the one
    // timed there.
    auto replayed = std::make_unique<TJGdata>(Model());
    replayed->S_Init();
    replayed->S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    return replayed;
  }();
  return *jg;
}

const std::string& AnswerBytes() {
  static const std::string bytes = [] {
    std::string b;
    // The chunks are joined in the order they arrive. The size of the result is the byte count
    // that the replay and answer stages report, which makes their throughputs comparable.
    Replayed().WriteAnswer([&b](std::string_view chunk) {
      b.append(chunk);
      return true;
    });
    return b;
  }();
  return bytes;
}

// Scratch files go beside the input file, so the input's folder must be writable and the timed
// writes land in the folder the input was read from. For a bare name such as a.txt the parent path
// is empty and the result is a name in the current directory.
std::filesystem::path Scratch(const char* name) {
  return std::filesystem::path(g_path).parent_path() / name;
}

// The library wants the total over all iterations, not the size of one pass: 10 iterations over
// 5,000,000 bytes report 50,000,000. The cast comes first so that the product is computed in 64
// bits.
void Bytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// ---- Read ---------------------------------------------------------------------------

void Read(benchmark::State& state) {
  const std::u16string path = platform::FromFsPath(g_path);
  for (auto _ : state) {
    // The string is new in each pass, so its allocation is part of the measured time; Floor_Read
    // leaves that out by reusing one buffer.
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  Bytes(state, FileBytes().size());
}

void Floor_Read(benchmark::State& state) {
  // Filling the buffer with zeros before the loop touches its pages, so the timed part does not
  // pay for first use of the memory.
  std::string buffer(FileBytes().size(), '\0');
  for (auto _ : state) {
    const int fd = ::open(g_path.c_str(), O_RDONLY);
    std::size_t done = 0;
    while (done < buffer.size()) {
      // One read may deliver less than was asked for, so each call continues at done and asks for
      // the rest.
      const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
  }
  Bytes(state, FileBytes().size());
}

// ---- Reader -------------------------------------------------------------------------

void Reader(benchmark::State& state) {
  const std::string& bytes = FileBytes();
  for (auto _ : state) {
    // A new object per pass makes the growth of the arrays and their release part of the time, as
    // for a program that reads one file.
    TJGdata jg;
    jg.OpenTempData(bytes);
    benchmark::DoNotOptimize(jg.EntN);
  }
  Bytes(state, bytes.size());
}

void Floor_AsciiCheck(benchmark::State& state) {
  const std::string& bytes = FileBytes();
  for (auto _ : state) {
    unsigned char any = 0;
    // The OR of all bytes has its top bit set exactly when some byte is 0x80 or above: 0x41 | 0x8F
    // = 0xCF. There is no early exit, so every byte is visited whatever the text holds.
    for (char c : bytes) any |= static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(any);
  }
  Bytes(state, bytes.size());
}

void Floor_SeparatorScan(benchmark::State& state) {
  const std::string& bytes = FileBytes();
  for (auto _ : state) {
    std::size_t separators = 0;
    // The single | evaluates both comparisons without a branch. A carriage return is not counted,
    // so a CR LF pair adds one: "1 2" followed by CR LF gives 2.
    for (char c : bytes) separators += (c == ' ') | (c == '\n');
    benchmark::DoNotOptimize(separators);
  }
  Bytes(state, bytes.size());
}

// The fields of the file that are numbers, found once outside the timing.
const std::vector<std::string_view>& NumberFields() {
  static const std::vector<std::string_view> fields = [] {
    std::vector<std::string_view> list;
    const std::string& bytes = FileBytes();
    std::size_t start = 0;
    // The index runs one past the last byte so that a field ending with the file is closed too;
    // the size test stands first in the condition below to keep bytes[i] in range.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
      if (i == bytes.size() || bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n') {
        const std::string_view field(bytes.data() + start, i - start);
        double v = 0;
        const auto parsed = std::from_chars(field.data(), field.data() + field.size(), v);
        // Only a field consumed to its last character counts. In "ci 1.5" followed by CR LF, "ci"
        // fails to parse, "1.5" is kept, and the empty field between CR and LF is dropped; "lc1"
        // is rejected as well. A number standing alone inside a text is kept, since records are
        // not told apart.
        if (!field.empty() && parsed.ec == std::errc() && parsed.ptr == field.data() + field.size()) {
          list.push_back(field);
        }
        start = i + 1;
      }
    }
    return list;
  }();
  return fields;
}

void Floor_ParseNumbers(benchmark::State& state) {
  const std::vector<std::string_view>& fields = NumberFields();
  for (auto _ : state) {
    double sum = 0;
    for (std::string_view f : fields) {
      double v = 0;
      // The result code needs no check, because NumberFields kept only fields that this same call
      // parses completely.
      std::from_chars(f.data(), f.data() + f.size(), v);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  // The size of the whole file is reported although only the number fields are read, so the figure
  // can be set directly against Reader's.
  Bytes(state, FileBytes().size());
  state.counters["numbers"] = static_cast<double>(fields.size());
}

// The reader's own stages, beside the floors above: the cutter's pass over the
// lines and fields, the numbers as the reader reads them, the whole reader
// with a read hook set, and the model's arrays filled without the reader.
void Split(benchmark::State& state) {
  const std::string& bytes = FileBytes();
  // The field list and the cutter are made once and reused for every line and pass, so their
  // construction stays out of the time.
  TJGFields fields(FieldCode::Ansi);
  TJGFieldCutter cutter(bytes, true);
  for (auto _ : state) {
    std::size_t count = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
      bool capped = false;
      p = cutter.Cut(p, true, fields, capped);
      count += static_cast<std::size_t>(fields.Count());
      // Steps over the line break at which Cut stopped: two bytes for CR LF, one for a lone CR or
      // LF. The tests against end come before each dereference, so a last line without a break, or
      // a CR as the last byte, is not read past. The step is at least one byte, which keeps the
      // loop moving.
      if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    }
    benchmark::DoNotOptimize(count);
  }
  Bytes(state, bytes.size());
}

void Parse(benchmark::State& state) {
  const std::vector<std::string_view>& numbers = NumberFields();
  const char* const begin = FileBytes().data();
  for (auto _ : state) {
    double sum = 0;
    for (std::string_view f : numbers) {
      // The second argument is the field's offset in the file, 3 for the number in "ci 1.5" at the
      // start. The subtraction is valid because every view points into the string that begin
      // belongs to.
      sum += StrToFloatSafe(f, static_cast<std::size_t>(f.data() - begin));
    }
    benchmark::DoNotOptimize(sum);
  }
  Bytes(state, FileBytes().size());
}

void ReaderWithHook(benchmark::State& state) {
  const std::string& bytes = FileBytes();
  long reports = 0;
  for (auto _ : state) {
    TJGdata jg;
    // The lambda captures nothing and reaches the counter through the pointer handed over beside
    // it. That counter is declared outside the loop, so it outlives each jg that may call the
    // hook.
    jg.SetReadHook([](void* n, int32_t, const char*) { ++*static_cast<long*>(n); }, &reports);
    jg.OpenTempData(bytes);
    benchmark::DoNotOptimize(jg.EntN);
  }
  Bytes(state, bytes.size());
}

// A copy of the array in room reserved for it with huge pages, as the reader
// makes room.
template <typename Rec>
std::vector<Rec> Filled(const std::vector<Rec>& from, int32_t count) {
  std::vector<Rec> array;
  // Reserving first fixes the address, so the advice covers the very memory the loop fills and no
  // push_back reallocates. The advice has to precede the copying, since it matters when the pages
  // are first touched.
  array.reserve(static_cast<std::size_t>(count));
  platform::AdviseHugePages(array.data(), array.capacity() * sizeof(Rec));
  // The model's own count, not the size of its array, sets how many records are copied; the array
  // must hold at least that many.
  for (int32_t k = 0; k < count; ++k) array.push_back(from[static_cast<std::size_t>(k)]);
  return array;
}

// Every array of the model (the index and each kind of entity, texts with
// their strings) filled with the model's entities.
void Floor_Model(benchmark::State& state) {
  const TJGdata& m = Model();
  for (auto _ : state) {
    TJGdata jg;
    // Each returned vector is moved into place, so every record is copied once. Only the arrays
    // are filled; counters such as EntN are not set, and jg serves just to hold and release the
    // storage.
    jg.EntNo = Filled(m.EntNo, m.EntN);
    jg.EntLine = Filled(m.EntLine, m.EntLineN);
    jg.EntCirc = Filled(m.EntCirc, m.EntCircN);
    jg.EntArc = Filled(m.EntArc, m.EntArcN);
    jg.EntText = Filled(m.EntText, m.EntTextN);
    jg.EntPnt = Filled(m.EntPnt, m.EntPntN);
    jg.EntMark = Filled(m.EntMark, m.EntMarkN);
    jg.EntDim = Filled(m.EntDim, m.EntDimN);
    jg.EntBlk = Filled(m.EntBlk, m.EntBlkN);
    jg.EntSld2 = Filled(m.EntSld2, m.EntSld2N);
    jg.EntSld3 = Filled(m.EntSld3, m.EntSld3N);
    jg.EntSld4 = Filled(m.EntSld4, m.EntSld4N);
    jg.EntSldC = Filled(m.EntSldC, m.EntSldCN);
    jg.EntSldE = Filled(m.EntSldE, m.EntSldEN);
    jg.EntSldO = Filled(m.EntSldO, m.EntSldON);
    jg.EntSldG = Filled(m.EntSldG, m.EntSldGN);
    benchmark::DoNotOptimize(jg.EntNo.data());
  }
  Bytes(state, FileBytes().size());
}

// ---- FloatStr -------------------------------------------------------------------------

void FloatStr(benchmark::State& state) {
  const std::vector<double>& numbers = ReplayedNumbers();
  char16_t buffer[kFloatStrMax];
  for (auto _ : state) {
    std::size_t total = 0;
    // FloatStrTo returns the end of the text it wrote, so the difference is its length. Summing
    // the lengths gives DoNotOptimize a value that depends on every conversion.
    for (double v : numbers) total += static_cast<std::size_t>(FloatStrTo(buffer, v) - buffer);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(numbers.size()));
  state.counters["numbers"] = static_cast<double>(numbers.size());
}

void Floor_ToChars(benchmark::State& state) {
  const std::vector<double>& numbers = ReplayedNumbers();
  // Without a precision, to_chars writes the fewest digits that read back as the same double. The
  // longest such text has 24 characters, as in -2.2250738585072014e-308, so 32 are enough.
  char buffer[32];
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : numbers) total += static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, v).ptr - buffer);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(numbers.size()));
}

// ---- Replay and answer --------------------------------------------------------------

void EntAll(benchmark::State& state) {
  // One private copy serves all passes, so copying the model is not timed and the shared one stays
  // as it was read.
  TJGdata jg(Model());
  for (auto _ : state) {
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    benchmark::DoNotOptimize(jg.t_MemN);
    // StopJwwGaibu runs between passes with the clock stopped, so the figure covers S_Init and
    // S_EntAll alone.
    state.PauseTiming();
    jg.StopJwwGaibu();
    state.ResumeTiming();
  }
  Bytes(state, AnswerBytes().size());
  state.counters["entities"] = Model().EntN;
}

void WriteAnswer(benchmark::State& state) {
  const TJGdata& jg = Replayed();
  for (auto _ : state) {
    std::size_t total = 0;
    // The sink only adds up chunk sizes, so the time is that of encoding the answer, without
    // storing or writing it.
    jg.WriteAnswer([&total](std::string_view chunk) {
      total += chunk.size();
      return true;
    });
    benchmark::DoNotOptimize(total);
  }
  Bytes(state, AnswerBytes().size());
}

void Floor_CopyAnswer(benchmark::State& state) {
  const std::string& bytes = AnswerBytes();
  // The destination is filled beforehand, so the loop measures a copy between memory already in
  // use.
  std::string copy(bytes.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
  }
  Bytes(state, bytes.size());
}

void SaveTempFile(benchmark::State& state) {
  // The cast is allowed by the language because Replayed() creates its object as non-const and
  // only hands it out as const.
  TJGdata& jg = const_cast<TJGdata&>(Replayed());
  const std::u16string path = platform::FromFsPath(Scratch("stages_answer.txt"));
  for (auto _ : state) {
    if (!jg.SaveTempFile(path)) state.SkipWithError("SaveTempFile failed");
  }
  Bytes(state, AnswerBytes().size());
}

void Floor_WriteRename(benchmark::State& state) {
  const std::string& bytes = AnswerBytes();
  const std::string path = Scratch("stages_floor.txt").string();
  // The bytes go to a second name in the same folder and are then renamed over the target, which
  // keeps the rename within one file system. From the second pass on it replaces the file of the
  // pass before.
  const std::string temporary = path + ".new";
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::size_t done = 0;
    // A write may take fewer bytes than offered, so the loop goes on from done until everything is
    // out.
    while (fd >= 0 && done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (fd < 0 || done != bytes.size() || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
      state.SkipWithError("write failed");
    }
  }
  Bytes(state, bytes.size());
}

// The four stages that touch files are judged by wall time, because waiting for the system is not
// processor time; the others keep the library's default of CPU time.
BENCHMARK(Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Floor_Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Reader)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_AsciiCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_SeparatorScan)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_ParseNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(Split)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderWithHook)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(FloatStr)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_ToChars)->Unit(benchmark::kMillisecond);
BENCHMARK(EntAll)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_CopyAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTempFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Floor_WriteRename)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Arguments other than --file= are moved down so that the library sees only its own options.
  // With --file=a.txt followed by --benchmark_filter=Read, the filter lands in argv[1] and kept
  // ends at 2. Since kept never exceeds k, no argument is overwritten before it is looked at.
  int kept = 1;
  for (int k = 1; k < argc; ++k) {
    if (std::strncmp(argv[k], "--file=", 7) == 0) {
      // Skips the 7 characters of "--file="; when the option is given twice, the last one counts.
      g_path = argv[k] + 7;
    } else {
      argv[kept++] = argv[k];
    }
  }
  argc = kept;
  // Catches both a missing option and one with nothing after the equals sign.
  if (g_path.empty()) {
    std::fprintf(stderr, "usage: bench_stages --file=PATH [benchmark options]\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A filter may have kept the writing benchmarks from running, so the files need not exist; the
  // overload with an error code reports trouble there instead of throwing.
  std::error_code ignored;
  std::filesystem::remove(Scratch("stages_answer.txt"), ignored);
  std::filesystem::remove(Scratch("stages_floor.txt"), ignored);
  return 0;
}
