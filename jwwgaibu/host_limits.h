// Limits of the host's commands shared by the writer, the builders and the replay.
#pragma once

#include <cstdint>

// Layer groups and layers are one hexadecimal digit in the host's commands.
constexpr bool IsLayerNumber(int32_t v) { return v >= 0 && v <= 15; }
