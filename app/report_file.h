// Writing the report to a file so that it is there whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace vorlix {

// Why `path` could not take the report, as a short phrase naming it, or
// empty if it can: its directory must let a new file be made in it, and it
// must not be a directory. Asked before the run, so that nobody answers 24
// screens for a report that cannot be kept.
std::string ReportFileProblem(const std::string& path);

// Writes `text` to a new file beside `path` and renames it over `path`: a
// reader sees the old file or the whole new one, never a part. A file that
// is replaced keeps its permissions; a new one gets the usual ones (0666
// less the umask). Returns what went wrong, or empty; on failure nothing is
// left behind.
std::string WriteReportFile(const std::string& path, std::string_view text);

}  // namespace vorlix
