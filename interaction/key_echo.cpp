/*
 * Stores the key before echoing it, so record and echo agree.
 */
#include "interaction/key_echo.h"

namespace vorlix {

void WaitKeyEcho(Console& console, ProfileState& state) {
  state.lastKey = console.WaitKey();
  console.WriteLine(state.lastKey);
}

}  // namespace vorlix
