// The body of the terminal program's main: does what the command line asks,
// with its texts on the outputs given.
#pragma once

#include <string_view>

#include "app/command_line.h"
#include "app/flow.h"

namespace vorlix {

// Where the command line's texts go (standard output, standard error). Not
// a stream: a run that prints nothing then sets up no stream machinery.
class TextOut {
 public:
  virtual ~TextOut() = default;
  // Writes all of `text`; false when it could not.
  virtual bool Write(std::string_view text) = 0;
};

// Help and version go to `out`, status 0; a wrong command line, answer
// list, share code or team line gets one line on `err`, status 2; a report
// FILE that cannot be written, one line on `err` and status 1, before any
// run starts, and so does a team FILE that cannot be read. --answers and
// --team write their report to `out`, or to the report FILE. A run
// goes through RunFlow on `host`: its report, when asked for, is kept only
// when it ends with status 0, which is after the device is given back (a
// run ended by a signal or a lost terminal never comes back here), and its
// message, if any, goes to `err`; so does, after the run, the line that
// says which file the report went to. Returns the exit status.
int RunCommandLine(const CommandLine& line, const Host& host, TextOut& out, TextOut& err);

}  // namespace vorlix
