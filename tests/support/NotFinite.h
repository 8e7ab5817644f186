// Calls with every Double argument in turn replaced by a value that is not a
// finite number, for commands and builders that must then do nothing.
#pragma once

#include <array>
#include <cstddef>
#include <limits>

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// Calls call(args) once for each position with NaN, +inf and -inf there, the
// other arguments as given.
template <std::size_t N, typename Call>
void WithEachArgumentNotFinite(const std::array<double, N>& args, Call call) {
  for (std::size_t i = 0; i < N; ++i) {
    for (double bad : {kNaN, kInf, -kInf}) {
      std::array<double, N> a = args;
      a[i] = bad;
      call(a);
    }
  }
}
