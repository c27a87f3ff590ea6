#include <cstdio>

int main() {
  std::fputs("vorlix: the terminal back end is not built yet\n", stderr);
  return 1;
}
