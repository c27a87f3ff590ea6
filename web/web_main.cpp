// vorlix in a browser page: the same program on the web back end.
#include <exception>

#include "app/program.h"
#include "report/text_report.h"
#include "state/profile_state.h"
#include "web/web_backend.h"

int main() {
  vorlix::web::WebBackend backend;
  vorlix::ProfileState state;
  int status = 1;
  try {
    status = vorlix::RunProgram(backend, state);
    // A run that ended normally has a result to keep: the page offers its
    // text report as a file to save.
    if (status == 0) backend.OfferResult(vorlix::TextReport(state));
    backend.Finish("");
  } catch (const std::exception& e) {
    // "Illegal function call", which the program never asks for.
    backend.Finish(e.what());
  }
  return status;
}
