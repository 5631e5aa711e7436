#pragma once
// Runs one search at a time on a thread of its own, so the reading loop answers "stop",
// "isready" and "quit" while the engine thinks. Each search writes an info line per
// finished iteration and exactly one "bestmove": the move of the last finished iteration,
// or, when none finished, the first legal move.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ChessEngine.h"
#include "engine/uci/GamePosition.h"
#include "engine/uci/LineWriter.h"
#include "engine/uci/SearchLimits.h"

namespace kalvoran::uci {

struct SearchJob {
  EngineInput position;
  // The rules' legal moves of the position: the answer is always one of them ("0000" when
  // there is none).
  std::vector<std::string> legalMoves;
  bool inCheck = false;
  SearchLimits limits;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

class SearchRunner {
 public:
  explicit SearchRunner(LineWriter& out) : out_(out) {}
  ~SearchRunner() { Stop(); }
  SearchRunner(const SearchRunner&) = delete;
  SearchRunner& operator=(const SearchRunner&) = delete;

  // Starts a search; one still running is stopped first (and gives its answer).
  void Start(SearchJob job);
  // Ends the search at once; its "bestmove" has been written when this returns.
  void Stop();
  // Waits for a search to end by its own limits; an infinite one is stopped.
  void Finish();

 private:
  void Run(const SearchJob& job);
  // Waits for the worker (and the clock watch) to end.
  void Join();
  // Stops the engine when the hard time limit passes, unless the search ends first.
  void WatchClock(std::chrono::steady_clock::time_point deadline);

  LineWriter& out_;
  std::unique_ptr<engine::ChessEngine> engine_;
  std::thread worker_;
  std::thread clock_;
  bool infinite_ = false;  // the current search waits for "stop" before it answers
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopRequested_ = false;  // "stop" (or a new search, or the end) has come
  bool searchEnded_ = false;    // the engine has returned
};

}  // namespace kalvoran::uci
