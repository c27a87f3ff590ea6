// vorlix in a browser page: the same flow on the web back end, and at the
// end a page that keeps the result.
#include <string>

#include "app/flow.h"
#include "console/console.h"
#include "report/pattern_pages.h"
#include "report/text_report.h"
#include "scoring/pattern.h"
#include "web/end_page.h"
#include "web/web_backend.h"

namespace {

// The page keeps the result: it saves, prints and links to the text
// report, and its end page shows the pattern and the levels.
class PageKeeper : public vorlix::ReportKeeper {
 public:
  PageKeeper(vorlix::web::WebBackend& backend, vorlix::web::EndPage& end)
      : backend_(backend), end_(end) {}
  std::string Keep(std::string_view report) override {
    backend_.Result("{}", report);
    return "";
  }
  std::string KeepResult(const vorlix::ProfileState& state, std::string_view report) override {
    const vorlix::PatternId pattern = vorlix::ClassifyPattern(state);
    if (pattern != vorlix::PatternId::None) end_.title = vorlix::PageFor(pattern).title;
    for (std::size_t f = 0; f < end_.levels.size(); ++f)
      end_.levels[f] = static_cast<int>(state.levels.values[f]);
    backend_.Result(vorlix::JsonReport(state), report);
    kept_ = true;
    return "";
  }
  bool kept() const { return kept_; }

 private:
  vorlix::web::WebBackend& backend_;
  vorlix::web::EndPage& end_;
  bool kept_ = false;
};

}  // namespace

int main() {
  using vorlix::web::EndPage;
  vorlix::web::WebBackend backend;
  EndPage end;
  PageKeeper keeper(backend, end);
  vorlix::FlowRequest request;
  request.shareCode = backend.SharedCode();
  if (!request.shareCode.empty()) end.kind = EndPage::Kind::Shared;
  const vorlix::FlowOutcome outcome = vorlix::RunFlow(
      [&backend](const vorlix::BackendRun& run) { return run(backend); }, request, &keeper);
  std::string message = outcome.message;
  if (outcome.status == vorlix::kBadShareCode) {
    end.kind = EndPage::Kind::BadCode;
    end.problem = outcome.message;
    message.clear();
  }
  // The end page replaces the last screen; after "Illegal function call"
  // the page keeps that screen and says why the run ended.
  if (keeper.kept() || end.kind == EndPage::Kind::BadCode) {
    vorlix::Console console(backend);
    vorlix::web::DrawEndPage(console, end);
  }
  backend.Finish(message);
  return outcome.status;
}
