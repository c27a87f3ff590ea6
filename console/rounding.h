// How the program's float values become rows, columns, colours and
// indexes: rounded to nearest, ties to even (the default floating-point
// rounding mode).
#pragma once

#include <cmath>

namespace vorlix {

inline int ToIndex(float value) {
  return static_cast<int>(std::lrintf(value));
}

}  // namespace vorlix
