#pragma once
// For the tests of the aids' search threads, which run without a window: the application that
// gives them an event queue, and games set up from FEN.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "board/notation/Fen.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::app::testing {

// Made once per test program, on first use.
inline QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "search_thread_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

inline rules::ChessGame Game(const char* fen) {
  std::string error;
  const auto position = notation::ParseFen(fen, error);
  EXPECT_TRUE(position) << error;
  rules::ChessGame game;
  notation::SetUpGame(game, *position);
  return game;
}

}  // namespace kalvoran::app::testing
