// Numbers for the benchmarks' labels.
#pragma once

#include <sstream>
#include <string>

namespace vorlix::bench {

// `value` with `decimals` decimals.
inline std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(decimals);
  text << value;
  return text.str();
}

}  // namespace vorlix::bench
