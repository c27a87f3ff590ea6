// Feeds the team reader arbitrary bytes as a team file. Nothing may crash;
// either the report comes out or one line says what is wrong, never both;
// neither carries a control character but the report's line ends, so no
// name can reach a terminal as an escape; and every line of the text
// report fits 80 display columns.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "report/team_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool json : {false, true}) {
    const vorlix::TeamOutcome outcome = vorlix::TeamReportFor(text, json);
    if (outcome.report.empty() == outcome.error.empty()) std::abort();
    for (const char c : outcome.error) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
    std::size_t start = 0;
    for (std::size_t at = 0; at < outcome.report.size(); ++at) {
      const char c = outcome.report[at];
      if (c == '\n') {
        if (!json && vorlix::DisplayColumns(
                         std::string_view(outcome.report).substr(start, at - start)) > 80) {
          std::abort();
        }
        start = at + 1;
      } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        std::abort();
      }
    }
  }
  return 0;
}
