// Writing the report to the file the user named, as safely as a shell's
// `> FILE` and, where nothing is lost by it, atomically.
//
// What FILE is decides how it is written, and it is decided again at the
// moment of writing (the node may have changed since the check before the
// run):
//
// - no such file: a temporary file beside it, written, synced and linked
//   into place, so a reader sees no file or the whole report; it gets the
//   usual mode, 0666 less the umask;
// - the user's own regular file with one link: replaced the same way by a
//   new file with its permission bits (never its set-id or sticky bits) and
//   its group; the directory is synced after the rename;
// - anything else (a symbolic link, a device, a FIFO, a regular file with
//   other links or another owner, or one in a directory the user may not
//   add to): written in place, opened as `> FILE` opens it, so the node,
//   its links, owner and mode stay as they were;
// - whatever open(FILE, O_WRONLY) refuses this user is refused, with the
//   system's reason; a FIFO that nobody reads is refused at once rather than
//   waited on.
//
// While a temporary file exists every signal that could end the program is
// held, so that none is left behind; held signals take effect once it is
// gone. A write in place holds nothing and can be interrupted.
//
// Messages name FILE with every byte that is not printable ASCII escaped.
#pragma once

#include <string>
#include <string_view>

namespace vorlix {

// Why `path` could not take the report, as a message naming it, or empty
// if it can. Asked before the run, so that nobody answers 24 screens for a
// report that cannot be kept; it opens nothing that is there already (so a
// FIFO's reader or a device sees nothing of it) and leaves no trace.
std::string ReportFileProblem(const std::string& path);

// Writes `text` to `path` as above. Returns what went wrong, or empty; on
// failure no temporary file is left, and a file that was to be replaced is
// as it was.
std::string WriteReportFile(const std::string& path, std::string_view text);

// `path` as messages show it: quoted, with anything but printable ASCII
// escaped as \xNN, never cut short.
std::string QuotedPath(const std::string& path);

}  // namespace vorlix
