// perft, search and eval: not built yet.
#include <ostream>

#include "tools/Commands.h"

namespace tool {

namespace {
int NotYet(std::ostream& err) {
  err << "schach-tool: engine commands are not available yet\n";
  return 2;
}
}  // namespace

int RunPerft(const Args&, std::ostream&, std::ostream& err) { return NotYet(err); }
int RunSearch(const Args&, std::ostream&, std::ostream& err) { return NotYet(err); }
int RunEval(const Args&, std::ostream&, std::ostream& err) { return NotYet(err); }

}  // namespace tool
