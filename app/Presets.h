// The preset text: "C=" colour position " L=" line-type position " W=" and the
// width box's text as it stood, e.g. "C=3 L=12 W=25" (or "C=3 L=12 W=").
#pragma once

#include <cstdint>
#include <string>

std::u16string PresetText(int32_t col, int32_t ltp, const std::u16string& width);
