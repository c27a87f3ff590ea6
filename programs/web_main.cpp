// vorlix in a browser page: the same flow on the web back end, at the end
// a page that keeps the result, and the page's team view through the same
// flow.
#include <optional>
#include <string>
#include <utility>

#include "app/flow.h"
#include "console/console.h"
#include "report/pattern_pages.h"
#include "report/text_report.h"
#include "scoring/pattern.h"
#include "web/end_page.h"
#include "web/web_backend.h"

namespace {

// The page keeps the result: it saves, prints and links to the text
// report, and its end page shows the pattern, the levels and why.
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
    vorlix::WhyBrief why = vorlix::BriefWhy(state);
    end_.why = {std::move(why.bands), std::move(why.decision), std::move(why.nearness),
                std::move(why.nearby)};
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

// The team view's report goes back to the page, which offers it to save.
class TeamKeeper : public vorlix::ReportKeeper {
 public:
  explicit TeamKeeper(vorlix::web::WebBackend& backend) : backend_(backend) {}
  std::string Keep(std::string_view report) override {
    backend_.TeamReport(report);
    return "";
  }

 private:
  vorlix::web::WebBackend& backend_;
};

}  // namespace

int main() {
  using vorlix::web::EndPage;
  using vorlix::web::PageAsk;
  vorlix::web::WebBackend backend;
  EndPage end;
  PageKeeper keeper(backend, end);
  TeamKeeper teamKeeper(backend);
  const vorlix::Host host = [&backend](const vorlix::BackendRun& run) { return run(backend); };
  // How the run ended, once it has; none on a page opened for the team
  // view alone.
  std::optional<vorlix::FlowOutcome> ended;
  // The end page replaces the last screen; after "Illegal function call"
  // the page keeps that screen and says why the run ended. Back from the
  // team view, the end page is drawn again.
  const auto finish = [&] {
    std::string message = ended->message;
    if (ended->status == vorlix::kBadShareCode) {
      end.kind = EndPage::Kind::BadCode;
      end.problem = ended->message;
      message.clear();
    }
    if (keeper.kept() || end.kind == EndPage::Kind::BadCode) {
      vorlix::Console console(backend);
      vorlix::web::DrawEndPage(console, end);
      // The page runs the end page itself: it is said now, not at a wait.
      console.SayNow();
    }
    backend.Finish(message);
  };
  if (!backend.TeamViewOnly()) {
    vorlix::FlowRequest run;
    run.shareCode = backend.SharedCode();
    if (!run.shareCode.empty()) end.kind = EndPage::Kind::Shared;
    ended = vorlix::RunFlow(host, run, &keeper);
    finish();
  }
  // No run is under way from here on: the page asks for the team view and
  // back. (While a run is, the page starts itself afresh for the team
  // view, and from that page's "Back", afresh for a run.)
  for (;;) {
    PageAsk ask = backend.NextAsk();
    if (ask.kind == PageAsk::Kind::Team) {
      vorlix::FlowRequest request;
      request.team = std::move(ask.lines);
      const vorlix::FlowOutcome outcome = vorlix::RunFlow(host, request, &teamKeeper);
      backend.TeamViewDone(outcome.message);
    } else if (ended) {
      finish();
    }
  }
}
