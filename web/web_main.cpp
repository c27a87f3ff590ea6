// vorlix in a browser page: the same program on the web back end, and at
// the end a page that keeps the result.
#include <exception>
#include <string>
#include <utility>

#include "app/program.h"
#include "app/shared_result.h"
#include "console/console.h"
#include "report/answer_list.h"
#include "report/pattern_pages.h"
#include "report/text_report.h"
#include "scoring/pattern.h"
#include "state/profile_state.h"
#include "web/end_page.h"
#include "web/web_backend.h"

int main() {
  using namespace vorlix;
  web::WebBackend backend;
  ProfileState state;
  web::EndPage end;
  int status = 1;
  try {
    const std::string code = backend.SharedCode();
    if (code.empty()) {
      status = RunProgram(backend, state);
    } else {
      ParsedAnswers given = ParseAnswerList(code);
      if (given.error.empty()) {
        end.kind = web::EndPage::Kind::Shared;
        ShowSharedResult(backend, state, std::move(given.answers));
        status = 0;
      } else {
        end.kind = web::EndPage::Kind::BadCode;
        end.problem = given.error;
      }
    }
    if (status == 0) {
      const PatternId pattern = ClassifyPattern(state);
      if (pattern != PatternId::None) end.title = std::string(PageFor(pattern).title);
      for (std::size_t f = 0; f < 4; ++f) end.levels[f] = static_cast<int>(state.levels.values[f]);
      backend.Result(JsonReport(state), TextReport(state));
    }
    if (status == 0 || end.kind == web::EndPage::Kind::BadCode) {
      Console console(backend);
      web::DrawEndPage(console, end);
    }
    backend.Finish("");
  } catch (const std::exception& e) {
    // "Illegal function call", which the program never asks for.
    backend.Finish(e.what());
  }
  return status;
}
