// vorlix in a browser page: the same flow on the web back end, and the
// page's team view through the same flow.
#include <optional>
#include <string>

#include "app/flow.h"
#include "console/console.h"
#include "state/profile_state.h"
#include "web/web_backend.h"

namespace {

// The page keeps a report by offering it as a file to save.
class PageKeeper : public vorlix::ReportKeeper {
 public:
  explicit PageKeeper(vorlix::web::WebBackend& backend) : backend_(backend) {}
  std::string Keep(std::string_view report) override {
    backend_.OfferResult(report);
    return "";
  }

 private:
  vorlix::web::WebBackend& backend_;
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
  using vorlix::web::PageAsk;
  vorlix::web::WebBackend backend;
  PageKeeper keeper(backend);
  TeamKeeper teamKeeper(backend);
  const vorlix::Host host = [&backend](const vorlix::BackendRun& run) { return run(backend); };
  // What the page opened with, to start again from; and how the last run
  // ended, once it has.
  const vorlix::FlowRequest start;
  vorlix::FlowRequest request = start;
  std::optional<vorlix::FlowOutcome> ended;
  // The page keeps the last screen and says why the run ended early, if
  // it did. Back from the team view, the run's last screen is drawn again:
  // the blue of the closing sequence's end.
  const auto finish = [&backend, &ended] { backend.Finish(ended->message); };
  const auto redrawEnd = [&backend] {
    vorlix::ProfileState state;
    vorlix::PrepareSharedState(state);
    vorlix::Console console(backend);
    console.SetColour(state.colours.brightWhite, state.colours.lightBlue, state.colours.lightGreen);
    console.ClearScreen();
    console.Present();
  };
  for (;;) {
    PageAsk ask;
    try {
      if (request.team) {
        const vorlix::FlowOutcome outcome = vorlix::RunFlow(host, request, &teamKeeper);
        backend.TeamViewDone(outcome.message);
      } else {
        ended = vorlix::RunFlow(host, request, &keeper);
        finish();
      }
      ask = backend.NextAsk();
    } catch (const vorlix::web::PageAsked& asked) {
      ask = asked.ask;
    }
    // Out of the team view's report, to its lines; back from the team
    // view, to the end of the run, or to a run from its start when it was
    // left there.
    for (;;) {
      if (ask.kind == PageAsk::Kind::Lines) {
        backend.TeamViewDone("");
      } else if (ask.kind == PageAsk::Kind::Back && ended) {
        if (ended->status == 0) redrawEnd();
        finish();
      } else {
        break;
      }
      ask = backend.NextAsk();
    }
    request = start;
    if (ask.kind == PageAsk::Kind::Team) request.team = std::move(ask.lines);
  }
}
