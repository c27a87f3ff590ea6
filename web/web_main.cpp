// vorlix in a browser page: the same program on the web back end.
#include <exception>

#include "app/program.h"
#include "web/web_backend.h"

int main() {
  vorlix::web::WebBackend backend;
  int status = 1;
  try {
    status = vorlix::RunProgram(backend);
    // The result as a text file: once the program can give the text of its
    // result, hand it to backend.OfferResult(text) here; the page then shows
    // its "Save the result" link (hidden until then).
    backend.Finish("");
  } catch (const std::exception& e) {
    // "Illegal function call", which the program never asks for.
    backend.Finish(e.what());
  }
  return status;
}
