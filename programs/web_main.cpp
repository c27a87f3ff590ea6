// vorlix in a browser page: the same flow on the web back end.
#include <string>

#include "app/flow.h"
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

}  // namespace

int main() {
  vorlix::web::WebBackend backend;
  PageKeeper keeper(backend);
  const vorlix::FlowRequest request;
  const vorlix::FlowOutcome outcome = vorlix::RunFlow(
      [&backend](const vorlix::BackendRun& run) { return run(backend); }, request, &keeper);
  // The page keeps the last screen and says why the run ended early, if it did.
  backend.Finish(outcome.message);
  return outcome.status;
}
