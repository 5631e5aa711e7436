#pragma once
// The protocol's conversation: reads the GUI's commands one line at a time and answers
// through a LineWriter. Bad input never ends the session: it is answered with an
// "info string" that says why, and the last good position stays.

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "engine/uci/GamePosition.h"
#include "engine/uci/LineWriter.h"
#include "engine/uci/SearchRunner.h"
#include "engine/uci/Strength.h"

namespace kalvoran::uci {

class Session {
 public:
  explicit Session(LineSink sink) : out_(std::move(sink)), search_(out_) {}

  // Handles one command line; false once "quit" has come (a running search is then stopped).
  bool Handle(std::string_view line);
  // The input has ended: a search with limits runs to its end, an infinite one is stopped.
  void EndOfInput() { search_.Finish(); }

 private:
  void Identify();
  void SetOption(std::string_view arguments);
  void SetPosition(std::string_view arguments);
  void Go(std::string_view arguments, std::chrono::steady_clock::time_point received);
  void Tell(const std::string& reason);
  int Level() const;

  LineWriter out_;
  SearchRunner search_;
  GamePosition position_;
  int level_ = kHighestLevel;
  bool limitStrength_ = false;
  int elo_ = kHighestElo;
};

// Runs the conversation on `in` and `out` until "quit" or the end of the input.
int RunUci(std::istream& in, std::ostream& out);

}  // namespace kalvoran::uci
