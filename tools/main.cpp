// schach-tool: the headless console front end to the rules and the engine.
#include <iostream>
#include <string>

#include "tools/Commands.h"

namespace {
int Usage() {
  std::cerr << "usage: schach-tool perft|search|eval|legal|play ARGS...\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const tool::Args args(argv + 2, argv + argc);
  try {
    if (command == "legal") return tool::RunLegal(args, std::cout, std::cerr);
    if (command == "play") return tool::RunPlay(args, std::cout, std::cerr);
    if (command == "perft") return tool::RunPerft(args, std::cout, std::cerr);
    if (command == "search") return tool::RunSearch(args, std::cout, std::cerr);
    if (command == "eval") return tool::RunEval(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "schach-tool: " << e.what() << "\n";
    return 2;
  }
  return Usage();
}
