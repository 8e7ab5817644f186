// Prints platform/cp932_table.cpp: code page 932 as Windows has it, read off
// glibc iconv's CP932 and completed with the single bytes Windows maps and
// iconv rejects. Where several codes stand for one character, iconv's choice
// is Windows' one; iconv's one-way mappings (U+00A5 to 0x5C, ...) are left
// out, since they would read back as other characters.
//   make_cp932_table > platform/cp932_table.cpp   (bash scripts/make-cp932-table)
#include <iconv.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "cp932_table.h"

namespace {

using platform::cp932::kFirstTrail;
using platform::cp932::kLeads;
using platform::cp932::kTrails;
using platform::cp932::LeadRow;
using platform::cp932::RowLead;

// Single bytes that Windows' code page 932 maps and iconv's does not.
struct SingleByte {
  unsigned char byte;
  char16_t unit;
};
constexpr SingleByte kWindowsSingles[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

constexpr const char* kNativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// Converts count items of itemSize bytes each, laid end to end from in, in
// as few calls as iconv allows, and hands each item that is a character to
// take(item, output, outputSize); outputLength(output) tells how many output
// bytes the next item gave. Items iconv rejects are passed over. False when
// iconv has no such conversion.
template <class OutputLength, class Take>
bool ConvertEach(const char* to, const char* from, const void* in, std::size_t itemSize, std::size_t count,
                 OutputLength outputLength, Take take) {
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // No item gives more than four bytes in either direction.
  std::vector<unsigned char> out(count * 4);
  const char* const start = static_cast<const char*>(in);
  std::size_t item = 0;
  while (item < count) {
    char* inPos = const_cast<char*>(start + item * itemSize);
    std::size_t inLeft = (count - item) * itemSize;
    char* outPos = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool all = iconv(cd, &inPos, &inLeft, &outPos, &outLeft) != static_cast<std::size_t>(-1);
    const std::size_t done = static_cast<std::size_t>(inPos - start) / itemSize - item;
    const unsigned char* output = out.data();
    for (std::size_t k = 0; k < done; ++k) {
      const std::size_t length = outputLength(output);
      take(item + k, output, length);
      output += length;
    }
    item += done;
    if (!all) ++item;  // the item iconv stopped at is no character
  }
  iconv_close(cd);
  return true;
}

struct Tables {
  char16_t singles[128] = {};
  char16_t pairs[kLeads][kTrails] = {};
  std::uint16_t code[65536] = {};
};

bool Decoding(Tables& tables) {
  std::vector<unsigned char> pairs;  // every lead byte with every trail byte
  std::vector<unsigned char> singles;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    if (!platform::cp932::IsLeadByte(static_cast<unsigned char>(byte))) {
      singles.push_back(static_cast<unsigned char>(byte));
      continue;
    }
    for (std::size_t t = 0; t < kTrails; ++t) {
      pairs.push_back(static_cast<unsigned char>(byte));
      pairs.push_back(static_cast<unsigned char>(kFirstTrail + t));
    }
  }
  const auto unitLength = [](const unsigned char* output) {
    char16_t unit;
    std::memcpy(&unit, output, sizeof unit);
    return unit >= 0xD800 && unit <= 0xDBFF ? 2 * sizeof unit : sizeof unit;
  };
  const auto unitOf = [](const unsigned char* output, std::size_t length, char16_t& unit) {
    if (length == sizeof unit) std::memcpy(&unit, output, sizeof unit);
  };
  const bool read =
      ConvertEach(kNativeUtf16, "CP932", singles.data(), 1, singles.size(), unitLength,
                  [&](std::size_t item, const unsigned char* output, std::size_t length) {
                    unitOf(output, length, tables.singles[singles[item] - 0x80]);
                  }) &&
      ConvertEach(kNativeUtf16, "CP932", pairs.data(), 2, pairs.size() / 2, unitLength,
                  [&](std::size_t item, const unsigned char* output, std::size_t length) {
                    unitOf(output, length, tables.pairs[LeadRow(pairs[2 * item])][item % kTrails]);
                  });
  for (const SingleByte& windows : kWindowsSingles) tables.singles[windows.byte - 0x80] = windows.unit;
  return read;
}

// Only what reading gives back can be written, as Windows does without
// best-fit mappings.
bool Encoding(Tables& tables) {
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const char16_t unit = tables.singles[byte - 0x80];
    if (unit != 0) tables.code[unit] = static_cast<std::uint16_t>(byte);
  }
  std::vector<char16_t> units;  // what the byte pairs stand for, each once
  std::vector<bool> listed(65536);
  for (const auto& row : tables.pairs) {
    for (const char16_t unit : row) {
      if (unit != 0 && tables.code[unit] == 0 && !listed[unit]) {
        listed[unit] = true;
        units.push_back(unit);
      }
    }
  }
  return ConvertEach(
      "CP932", kNativeUtf16, units.data(), sizeof(char16_t), units.size(),
      [](const unsigned char* output) { return platform::cp932::IsLeadByte(output[0]) ? 2u : 1u; },
      [&](std::size_t item, const unsigned char* output, std::size_t length) {
        if (length == 2 && platform::cp932::PairUnit(tables.pairs, output[0], output[1]) == units[item]) {
          tables.code[units[item]] = static_cast<std::uint16_t>(output[0] << 8 | output[1]);
        }
      });
}

void PrintUnits(const char16_t* units, std::size_t count, const char* indent) {
  for (std::size_t k = 0; k < count; ++k) {
    std::printf("%s0x%04X,%s", k % 12 == 0 ? indent : "", static_cast<unsigned>(units[k]),
                k % 12 == 11 || k + 1 == count ? "\n" : " ");
  }
}

void Print(const Tables& tables, const std::uint16_t* first) {
  std::printf(
      "// Generated by scripts/make-cp932-table (platform/generate/make_cp932_table.cpp)\n"
      "// from glibc iconv's CP932: do not edit.\n"
      "#include \"cp932_table.h\"\n\nnamespace platform::cp932 {\n\n"
      "const char16_t kSingles[128] = {\n");
  PrintUnits(tables.singles, 128, "    ");
  std::printf("};\n\nconst char16_t kPairs[kLeads][kTrails] = {\n");
  for (std::size_t row = 0; row < kLeads; ++row) {
    std::printf("    {  // 0x%02X\n", static_cast<unsigned>(RowLead(row)));
    PrintUnits(tables.pairs[row], kTrails, "        ");
    std::printf("    },\n");
  }
  std::printf("};\n\nconst UnitCode kCodeChoices[] = {\n");
  for (std::size_t unit = 0; unit < 65536; ++unit) {
    if (tables.code[unit] != first[unit]) {
      std::printf("    {0x%04X, 0x%04X},\n", static_cast<unsigned>(unit), static_cast<unsigned>(tables.code[unit]));
    }
  }
  std::printf(
      "};\n\nconst std::size_t kCodeChoiceCount = sizeof kCodeChoices / sizeof kCodeChoices[0];\n\n"
      "}  // namespace platform::cp932\n");
}

}  // namespace

int main() {
  const auto tables = std::make_unique<Tables>();
  if (!Decoding(*tables) || !Encoding(*tables)) {
    std::fprintf(stderr, "make_cp932_table: iconv has no conversion between CP932 and UTF-16\n");
    return 1;
  }
  const auto first = std::make_unique<std::uint16_t[]>(65536);
  platform::cp932::FirstCodes(tables->singles, tables->pairs, first.get());
  Print(*tables, first.get());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
