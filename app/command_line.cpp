/*
 * Turns the argument list into one CommandLine value and supplies the usage, version and quoted
 * texts that go with it. ParseCommandLine makes one pass from left to right and returns at the
 * first bad argument; only after the pass does it weigh the options against one another and choose
 * the action. Values are stored as given: no file is opened and no answer list is read here, and a
 * failure comes back as a CommandLine whose action is Error.
 */
#include "app/command_line.h"

#include "console/utf8.h"

namespace vorlix {

namespace {

constexpr std::string_view kUsage =
    R"(Usage: vorlix [--plain] [--report FILE] [--json]
       vorlix --answers LIST [--report FILE] [--json]
       vorlix --team FILE [--report FILE] [--json]
       vorlix --help | --version

vorlix is a keyboard-driven DISC personality profiler on an 80 x 25 colour
text screen in your terminal. On each of 24 screens of four words you mark
the word MOST and the word LEAST like you; vorlix then shows the profile
pattern your choices give, with a bar graph of the four factors, and two
closing pages.

Keys:
  Title page       any key continues
  Questionnaire    Left and Right move the X between MOST and LEAST, Up and
                   Down between the four words; any other key (Enter)
                   confirms the word under the X, as MOST or LEAST by the
                   column the X is in
  Report, closing  only C or c continues; Enter at the report's prompt
                   scrolls the page up one row each time
  Anywhere         Ctrl+C leaves at once, Ctrl+Z suspends; the terminal is
                   given back as it was
After 5 seconds the title page and the first closing page each show more
text, then ask for a key. Keys typed meanwhile are kept, up to 15; more are
dropped with a beep.

Options:
  --report FILE    after a run that ends normally, write a text report of the
                   result to FILE (- for standard output); a new file or your
                   own is replaced whole or not at all, a link, device or
                   FIFO is written as > FILE would write it
  --answers LIST   no screen: score LIST and write the report to standard
                   output (or to FILE with --report). LIST is 24 pairs, one
                   per screen, of the slot chosen MOST and the slot chosen
                   LEAST, slots 1 to 4 from the top, apart by blanks or
                   commas: "12 34 21 43 ...". The 16-character share
                   code that every report gives may stand in for LIST
  --team FILE      no screen: a team report of the people in FILE (- for
                   standard input), one a line: "name: CODE", a link
                   ending in #CODE, or an answer list; # begins a comment
  --json           write the report as one JSON object (with --answers,
                   --team or --report)
  --plain          the same run without the screen, for a screen reader or
                   braille display: vorlix says in words, one line at a time,
                   what each screen shows and what each key changed; only
                   standard input needs to be a terminal. This is how vorlix
                   runs by itself when TERM is unset or "dumb"
  -h, --help       show this text
  --version        show the version
An option's value may follow it after "=": --report=FILE, --answers=LIST,
--team=FILE.

Exit status: 0 done; 1 cannot start, FILE cannot be written or read, or
standard output cannot be written; 2 a wrong argument, LIST, code or team
line; 128 + n ended by signal n (130 after Ctrl+C, 129 when the terminal went
away).

The manual: man vorlix once installed; in the source tree, man docs/vorlix.1
and README.md.
)";

// Matches both spellings of an option with a value. A bare name leaves `value` unset, which tells
// the caller to take the next argument; `--report=a=b` gives `a=b`, and `--report=` gives a value
// that is set but empty.
bool Named(std::string_view arg, std::string_view name, std::optional<std::string_view>& value) {
  if (arg == name) return true;
  // The size test must come first so that `arg[name.size()]` exists; the test for `=` turns away
  // longer words such as --reportx.
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

// An argument such as "34" or "21,43": most likely the rest of an answer
// list that was not quoted, so that each pair came as an argument.
bool LooksLikeAnswers(std::string_view arg) {
  return arg.find_first_of("1234") != std::string_view::npos &&
         arg.find_first_not_of("1234,") == std::string_view::npos;
}

// Starts from a fresh CommandLine, so options read before the mistake do not show in the result.
CommandLine Error(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = std::move(message) + " (see vorlix --help)";
  return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  bool help = false;
  bool version = false;
  // Optional because an empty LIST still counts as given: it must choose the Answers action and
  // make a second --answers an error.
  std::optional<std::string> answers;
  std::optional<std::string> team;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::optional<std::string_view> value;
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--json") {
      line.json = true;
    } else if (arg == "--plain") {
      line.plain = true;
    } else if (const bool report = Named(arg, "--report", value);
               report || Named(arg, "--answers", value)) {
      const std::string_view name = report ? "--report" : "--answers";
      if (!value) {
        if (i + 1 == args.size()) {
          return Error("option " + std::string(name) + " needs " + (report ? "a FILE" : "a LIST"));
        }
        // The next argument is taken whatever it looks like, so `--report --answers` names a file
        // called --answers. Stepping `i` keeps the loop from reading the value again as an option.
        value = args[++i];
      }
      std::optional<std::string>& slot = report ? line.reportPath : answers;
      if (slot) return Error("option " + std::string(name) + " given twice");
      // An empty LIST passes here; RunCommandLine hands it to ParseAnswersOrCode to judge.
      if (report && value->empty()) return Error("option --report needs a FILE, not an empty name");
      slot = std::string(*value);
    } else if (Named(arg, "--team", value)) {
      if (!value) {
        if (i + 1 == args.size()) return Error("option --team needs a FILE");
        value = args[++i];
      }
      if (team) return Error("option --team given twice");
      if (value->empty()) return Error("option --team needs a FILE, not an empty name");
      team = std::string(*value);
    } else {
      std::string message = "unknown argument " + QuotedForMessage(arg);
      // In `--answers 12 34 21` the option takes only 12, so 34 arrives here as an argument of its
      // own and gets the hint.
      if (LooksLikeAnswers(arg)) {
        message += "; put the whole answer list in quotes: --answers \"12 34 21 ...\"";
      }
      return Error(message);
    }
  }

  // Help comes before version, and both before the checks on combined options, so `--help --json`
  // shows the help although --json alone is an error.
  if (help) {
    line.action = CommandLine::Action::Help;
  } else if (version) {
    line.action = CommandLine::Action::Version;
  } else if (answers && team) {
    return Error("options --answers and --team do not go together");
  } else if (team) {
    line.action = CommandLine::Action::Team;
    line.teamPath = std::move(*team);
  } else if (answers) {
    line.action = CommandLine::Action::Answers;
    line.answers = std::move(*answers);
  } else if (line.json && !line.reportPath) {
    // The action is still Run here, and a run without a report path keeps no report, so --json
    // would have nothing to shape.
    return Error("option --json goes with --report, --answers or --team");
  }
  return line;
}

// `longest` counts bytes of the input, not of the output: at 40, a text made only of escapes takes
// 160 characters, and the dots then stand inside the closing quote.
std::string QuotedForMessage(std::string_view text, std::size_t longest) {
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
    // Unsigned, so that a byte such as 0xC3 reaches HexEscape as 195 even where char is signed.
    const auto byte = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, as \x5C, so that a typed `\x41` cannot be taken for an escaped
    // byte.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      out += HexEscape("\\x", byte, 2);
    }
  }
  if (text.size() > longest) out += "...";
  return out + "'";
}

std::string_view UsageText() {
  return kUsage;
}

// The literals are joined at compile time, so VORLIX_VERSION must be a string literal.
// RunCommandLine adds the newline, which the usage text already has.
std::string VersionLine() {
  return "vorlix " VORLIX_VERSION;
}

}  // namespace vorlix
