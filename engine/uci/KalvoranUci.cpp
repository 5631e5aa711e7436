// kalvoran-uci: the engine for chess GUIs, which start it by its path without arguments
// and talk the standard engine protocol on standard input and output.
#include <iostream>

#include "engine/uci/Session.h"

int main() {
  std::ios::sync_with_stdio(false);
  return kalvoran::uci::RunUci(std::cin, std::cout);
}
