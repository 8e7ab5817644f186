// Code page 932 as Windows has it, as tables compiled into the program: what
// each single byte from 0x80 up and each byte pair stands for, and the codes
// written for the characters that several codes stand for.
// cp932_table.cpp is generated: bash scripts/make-cp932-table writes it anew.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::cp932 {

constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kLastTrail = 0xFC;
constexpr std::size_t kTrails = kLastTrail - kFirstTrail + 1;
// The lead bytes 0x81 to 0x9F and 0xE0 to 0xFC.
constexpr std::size_t kLeads = 60;

constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A lead byte's row in kPairs.
constexpr std::size_t LeadRow(unsigned char lead) {
  return lead <= 0x9F ? std::size_t{lead} - 0x81 : std::size_t{lead} - 0xE0 + (0x9F - 0x81 + 1);
}

// The lead byte of row.
constexpr unsigned char RowLead(std::size_t row) {
  return static_cast<unsigned char>(row < 0x9F - 0x81 + 1 ? 0x81 + row : 0xE0 + row - (0x9F - 0x81 + 1));
}

// The unit each byte from 0x80 stands for by itself ([byte - 0x80]); 0 for a
// byte that is no character alone. No code stands for U+0000 but 0x00.
extern const char16_t kSingles[128];

// The unit each byte pair stands for ([LeadRow(lead)][trail - kFirstTrail]);
// 0 for a pair that is no character.
extern const char16_t kPairs[kLeads][kTrails];

// The unit a lead byte and a trail byte stand for in pairs; 0 when they are
// no character.
inline char16_t PairUnit(const char16_t (&pairs)[kLeads][kTrails], unsigned char lead, unsigned char trail) {
  if (!IsLeadByte(lead) || trail < kFirstTrail || trail > kLastTrail) return 0;
  return pairs[LeadRow(lead)][trail - kFirstTrail];
}

struct UnitCode {
  char16_t unit;
  std::uint16_t code;  // lead * 256 + trail, or 0: the unit is not written
};

// The units whose code is not the one FirstCodes gives them.
extern const UnitCode kCodeChoices[];
extern const std::size_t kCodeChoiceCount;

// Each unit's code by the plain rule: a single byte that stands for it, else
// the first byte pair (in the order of lead and trail bytes) that does; 0 for
// a unit none stands for. code has room for every unit.
inline void FirstCodes(const char16_t (&singles)[128], const char16_t (&pairs)[kLeads][kTrails],
                       std::uint16_t* code) {
  for (std::size_t unit = 0; unit < 65536; ++unit) code[unit] = 0;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    if (singles[byte - 0x80] != 0) code[singles[byte - 0x80]] = static_cast<std::uint16_t>(byte);
  }
  for (std::size_t row = 0; row < kLeads; ++row) {
    for (std::size_t t = 0; t < kTrails; ++t) {
      const char16_t unit = pairs[row][t];
      if (unit != 0 && code[unit] == 0) code[unit] = static_cast<std::uint16_t>(RowLead(row) << 8 | (kFirstTrail + t));
    }
  }
}

}  // namespace platform::cp932
