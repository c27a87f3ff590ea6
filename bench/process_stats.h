// What /proc says about a running process, for the benchmarks that time the
// real program in a pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace vorlix::bench {

// CPU time of all the process's threads so far, in nanoseconds; -1 when it
// cannot be read.
long long CpuNanoseconds(pid_t pid);

// Context switches of all its threads so far, voluntary and not: each wake-up
// from a wait is one. -1 when they cannot be read.
long long ContextSwitches(pid_t pid);

// A "Vm...:" figure of /proc/PID/status in kB, or -1.
long StatusKb(pid_t pid, std::string_view field);

}  // namespace vorlix::bench
