// Limits and codes of the host's commands, shared by the attribute and entity
// commands, the builders, the replay and jgtool's answer checker, so that each
// rule has one spelling.
#pragma once

#include <cstdint>

// The largest line width, and the largest 24-bit RGB value.
inline constexpr int32_t kMaxWidth = 30000;
inline constexpr int32_t kMaxRGB = 16777215;

// Layer groups and layers are one hexadecimal digit in the host's commands.
constexpr bool IsLayerNumber(int32_t v) { return v >= 0 && v <= 15; }

// One component (red, green or blue) of an RGB value, and an RGB value.
constexpr bool IsColourComponent(int32_t v) { return v >= 0 && v <= 255; }
constexpr bool IsRGBValue(int32_t v) { return v >= 0 && v <= kMaxRGB; }

// r + 256 g + 65536 b, a component outside 0 to 255 counting as 0.
constexpr int32_t RGBValue(int32_t r, int32_t g, int32_t b) {
  return (IsColourComponent(r) ? r : 0) + 256 * (IsColourComponent(g) ? g : 0) +
         65536 * (IsColourComponent(b) ? b : 0);
}

// A text size number: 0 a free size, 1 to 10 an entry of the host's table.
inline constexpr int32_t kLargestTextSize = 10;
constexpr bool IsTextSizeNumber(int32_t mjs) { return mjs >= 0 && mjs <= kLargestTextSize; }

// A text base-point code.
inline constexpr int32_t kLargestBasePoint = 8;
constexpr bool IsBasePointCode(int32_t mbs) { return mbs >= 0 && mbs <= kLargestBasePoint; }

// A text kind, which picks the key of the text record ("ch" to "c2").
constexpr bool IsTextKind(int32_t no) { return no >= 0 && no <= 9; }

// A mark code; any other is sent and stored as kOtherMarkCode.
inline constexpr int32_t kSmallestMarkCode = -7;
inline constexpr int32_t kLargestMarkCode = 11;
constexpr bool IsMarkCode(int32_t cod) { return cod >= kSmallestMarkCode && cod <= kLargestMarkCode; }
inline constexpr int32_t kOtherMarkCode = -3;

// The codes of a circular solid "sc", and of a circular solid "se".
constexpr bool IsSolidCCode(int32_t cod) { return cod == 0 || cod == 5 || cod == 100 || cod == -1; }
constexpr bool IsSolidDCode(int32_t cod) { return cod == 0 || cod == 100; }
