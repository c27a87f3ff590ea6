/*
 * Reads a process's figures from the text files under /proc. The two counters hand a small
 * per-thread reader to OverThreads, which sums over the task directory, while StatusKb scans the
 * process's own status file.
 */
#include "bench/process_stats.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vorlix::bench {

namespace {

namespace fs = std::filesystem;

// Adds up `read` over the process's threads; -1 when any cannot be read.
template <typename Read>
long long OverThreads(pid_t pid, Read read) {
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  long long total = 0;
  int threads = 0;
  std::error_code error;
  for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
    const long long value = read(task.path());
    if (value < 0) return -1;
    total += value;
    ++threads;
  }
  // A failed open gives an end iterator, so the loop is skipped; the thread count also keeps an
  // empty listing from passing as a total of 0.
  return error || threads == 0 ? -1 : total;
}

}  // namespace

long long CpuNanoseconds(pid_t pid) {
  return OverThreads(pid, [](const fs::path& task) {
    std::ifstream schedstat(task / "schedstat");
    long long running = -1;
    schedstat >> running;
    return running;
  });
}

long long ContextSwitches(pid_t pid) {
  return OverThreads(pid, [](const fs::path& task) {
    std::ifstream status(task / "status");
    std::string line;
    long long total = 0;
    int found = 0;
    while (std::getline(status, line)) {
      for (const std::string_view field :
           {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
        // Matched at the line's start because the voluntary name is also the tail of the
        // nonvoluntary one.
        if (line.starts_with(field)) {
          total += std::stoll(line.substr(field.size()));
          ++found;
        }
      }
    }
    return found == 2 ? total : -1LL;
  });
}

long StatusKb(pid_t pid, std::string_view field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // stol skips the blanks and stops at the unit, so "VmHWM:   1234 kB" gives 1234.
    if (line.starts_with(field)) return std::stol(line.substr(field.size()));
  }
  return -1;
}

}  // namespace vorlix::bench
