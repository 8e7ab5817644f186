// FloatStr beside the method it replaced, on the numbers of a drawing and on
// doubles of every digit count, and a differential run that checks the two
// give the same text:
//
//   FloatStr/file        numbers as the host writes them and the reader gives
//                        them back: half with fifteen digits, half rounded to
//                        hundredths (the fast path)
//   FloatStr/any         uniform doubles with sixteen or seventeen digits
//                        (the exact product after a failed quick check)
//   Old/...              FloatStr as it was: every value through the
//                        conversion to fifteen digits, the text built in a
//                        std::string and widened
//   Floor_ToChars/...    std::to_chars of the shortest digits into a char
//                        buffer, no layout
//
//   bench_floatstr --compare=N   N million values of every kind (bit
//                                patterns, decimals of 1 to 17 digits in
//                                every decade, neighbours of powers of ten,
//                                subnormals); prints the count and every
//                                mismatch, exits 1 on any.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "MyFunc.h"

namespace {

// ---- FloatStr as it was, the reference ----------------------------------------------

std::u16string OldFloatStr(double v) {
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v < 0 ? u"-INF" : u"INF";
  if (v == 0) return u"0";

  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int sciExponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, sciExponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const int e = sciExponent + 1;
  const int k = static_cast<int>(digits.size());
  std::string text = negative ? "-" : "";
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      text += "0.";
      text.append(static_cast<size_t>(-e), '0');
      text += digits;
    } else if (e >= k) {
      text += digits;
      text.append(static_cast<size_t>(e - k), '0');
    } else {
      text.append(digits, 0, static_cast<size_t>(e));
      text += '.';
      text.append(digits, static_cast<size_t>(e));
    }
  } else {
    text += digits[0];
    if (k > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(e - 1);
  }
  return std::u16string(text.begin(), text.end());
}

// ---- Values ---------------------------------------------------------------------

constexpr std::size_t kValues = 1'000'000;

const std::vector<double>& FileNumbers() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> coordinate(-20000.0, 20000.0);
    std::vector<double> list(kValues);
    for (double& v : list) {
      v = coordinate(random);
      v = random() % 2 == 0 ? std::round(v * 100.0) / 100.0 : StrToFloatSafe(FloatStr(v));
    }
    return list;
  }();
  return values;
}

const std::vector<double>& AnyNumbers() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-20000.0, 20000.0);
    std::vector<double> list(kValues);
    for (double& v : list) v = coordinate(random);
    return list;
  }();
  return values;
}

const std::vector<double>& Numbers(const benchmark::State& state) {
  return state.range(0) == 0 ? FileNumbers() : AnyNumbers();
}

void Label(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "file" : "any");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kValues));
}

void FloatStrNew(benchmark::State& state) {
  const std::vector<double>& values = Numbers(state);
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : values) total += FloatStr(v).size();
    benchmark::DoNotOptimize(total);
  }
  Label(state);
}

void FloatStrToBuffer(benchmark::State& state) {
  const std::vector<double>& values = Numbers(state);
  char16_t buffer[kFloatStrMax];
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : values) total += static_cast<std::size_t>(FloatStrTo(buffer, v) - buffer);
    benchmark::DoNotOptimize(total);
  }
  Label(state);
}

void Old(benchmark::State& state) {
  const std::vector<double>& values = Numbers(state);
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : values) total += OldFloatStr(v).size();
    benchmark::DoNotOptimize(total);
  }
  Label(state);
}

void Floor_ToChars(benchmark::State& state) {
  const std::vector<double>& values = Numbers(state);
  char buffer[32];
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : values) {
      total += static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, v).ptr - buffer);
    }
    benchmark::DoNotOptimize(total);
  }
  Label(state);
}

BENCHMARK(FloatStrNew)->Name("FloatStr")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FloatStrToBuffer)->Name("FloatStrTo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Old)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor_ToChars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- Differential run -------------------------------------------------------------

// Values of every kind FloatStr meets or could meet, drawn from one stream.
class ValueSource {
 public:
  double Next() {
    const uint64_t bits = random_();
    switch (bits % 6) {
      case 0: {  // any bit pattern that is a number
        const double v = std::bit_cast<double>(random_());
        return std::isfinite(v) ? v : 1.0;
      }
      case 1:  // a decimal of 1 to 17 digits in a decade from 1e-30 to 1e30
        return Decimal(Pick(bits >> 8, 17) + 1, Pick(bits >> 16, 61) - 30);
      case 2:  // the same in the decades drawings use
        return Decimal(Pick(bits >> 8, 17) + 1, Pick(bits >> 16, 24) - 9);
      case 3: {  // a few spacings away from a power of ten or a half
        double v = std::pow(10.0, Pick(bits >> 8, 50) - 25);
        if ((bits >> 20) & 1) v *= 5.0;
        const int steps = Pick(bits >> 24, 9) - 4;
        for (int k = 0; k < std::abs(steps); ++k) v = std::nextafter(v, steps < 0 ? 0.0 : 1e300);
        return v;
      }
      case 4:  // subnormals and the smallest normals
        return std::bit_cast<double>(random_() % (uint64_t{1} << 53));
      default:  // coordinates
        return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
    }
  }

 private:
  static int Pick(uint64_t bits, int choices) { return static_cast<int>(bits % static_cast<uint64_t>(choices)); }

  // Up to digits random digits times 10^exponent, either sign, read correctly rounded.
  double Decimal(int digits, int exponent) {
    uint64_t limit = 1;
    for (int k = 0; k < digits; ++k) limit *= 10;
    char text[48];
    std::snprintf(text, sizeof text, "%s%llue%d", (random_() & 1) ? "-" : "",
                  static_cast<unsigned long long>(random_() % limit), exponent);
    return std::strtod(text, nullptr);
  }

  std::mt19937_64 random_{20261222};
};

int Compare(long long millions) {
  ValueSource source;
  long long mismatches = 0;
  const long long count = millions * 1'000'000;
  for (long long i = 0; i < count; ++i) {
    const double v = source.Next();
    const std::u16string now = FloatStr(v);
    const std::u16string old = OldFloatStr(v);
    if (now != old && ++mismatches <= 20) {
      std::printf("mismatch for %a: %s, was %s\n", v, std::string(now.begin(), now.end()).c_str(),
                  std::string(old.begin(), old.end()).c_str());
    }
  }
  std::printf("FloatStr compared with the old method on %lld values: %lld mismatches\n", count, mismatches);
  return mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    if (std::strncmp(argv[k], "--compare=", 10) == 0) return Compare(std::atoll(argv[k] + 10));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
