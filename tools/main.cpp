// schach-tool: the headless console front end to the rules and the engine. It runs on the
// plain libraries alone: no window system, no display.
#include <exception>
#include <iostream>
#include <string>

#include "engine/uci/Session.h"
#include "tools/Commands.h"

namespace {
// Returns the same status 2 as the commands give for bad arguments.
int Usage() {
  std::cerr << "usage: schach-tool perft|search|eval|legal|play|fen|pgn|diagram|worksheet|uci ARGS...\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // Needs argc of at least 2, which the check above ensures. With no further arguments the range
  // is empty.
  const kalvoran::tool::Args args(argv + 2, argv + argc);
  // Exceptions derived from std::exception that escape a command end as one line on cerr and
  // status 2.
  try {
    if (command == "legal") return kalvoran::tool::RunLegal(args, std::cout, std::cerr);
    if (command == "play") return kalvoran::tool::RunPlay(args, std::cout, std::cerr);
    if (command == "perft") return kalvoran::tool::RunPerft(args, std::cout, std::cerr);
    if (command == "search") return kalvoran::tool::RunSearch(args, std::cout, std::cerr);
    if (command == "eval") return kalvoran::tool::RunEval(args, std::cout, std::cerr);
    if (command == "fen") return kalvoran::tool::RunFen(args, std::cout, std::cerr);
    if (command == "pgn") return kalvoran::tool::RunPgn(args, std::cout, std::cerr);
    // Takes the whole argv, since HandOver skips the first two entries itself. On success the
    // process image is replaced and control doesn't come back here.
    if (command == "diagram") return kalvoran::tool::HandOver("schach-diagramm", argc, argv);
    if (command == "worksheet") return kalvoran::tool::HandOver("schach-arbeitsblatt", argc, argv);
    // Reads its commands from standard input; args is not passed on.
    if (command == "uci") return kalvoran::uci::RunUci(std::cin, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "schach-tool: " << e.what() << "\n";
    return 2;
  }
  // Reached only when no command name matched, as each branch above returns.
  return Usage();
}
