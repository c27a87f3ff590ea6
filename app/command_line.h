// The command line: what the user asked for, read from the arguments.
//
// The program itself has no settings. The options are those every command
// line program answers (help, version) and the report of the result:
//
//   vorlix [--plain] [--report FILE] [--json]
//   vorlix --answers LIST [--report FILE] [--json]
//   vorlix --team FILE [--report FILE] [--json]
//   vorlix --help | -h | --version
//
// Options may come in any order, and an option's value may follow it as
// the next argument or after "=" ("--report=FILE").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorlix {

struct CommandLine {
  enum class Action {
    Run,      // the program on the terminal
    Answers,  // no screen: score `answers` and write the report
    Team,     // no screen: the team report of the people in `teamPath`
    Help,
    Version,
    Error,  // `error` says what is wrong
  };
  Action action = Action::Run;
  std::optional<std::string> reportPath;  // "-": standard output
  std::string answers;                    // the list, as given
  std::string teamPath;                   // "-": standard input
  bool json = false;
  bool plain = false;  // the run told in lines of words, not drawn
  std::string error;   // one line, without the program's name
};

// Reads the arguments after the program's name. The first argument it does
// not know, or an option without its value, makes an Error; --help and
// --version win over everything else that is well formed.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// A piece of the user's text as it may be quoted on one line of standard
// error: in single quotes, anything but printable ASCII as \xNN, a piece
// longer than `longest` cut short.
std::string QuotedForMessage(std::string_view text, std::size_t longest = 40);

// The usage text for --help, and the line for --version.
std::string_view UsageText();
std::string VersionLine();

}  // namespace vorlix
