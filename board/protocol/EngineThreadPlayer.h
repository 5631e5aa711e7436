#pragma once
// The built-in engine as a player: TChessThread searching on its own thread.
//
// The thread runs cycle after cycle while it is not halted: at the start of each it takes a
// snapshot of the game on the main thread, searches when it has been asked for a move, hands
// the move back through the main thread, and ends the cycle there. The end of a cycle suspends
// the thread (it waits inside the hand-over, not polling) until the next start.

#include <functional>
#include <memory>

#include "board/protocol/Player.h"
#include "board/rules/ChessGame.h"
#include "engine/thread/ChessThread.h"
#include "platform/ThreadPriority.h"

namespace kalvoran::protocol {

class EngineThreadPlayer : public Player {
 public:
  // What the search needs besides the position; the link keeps these.
  struct Settings {
    int searchDepth = 1;
    kalvoran::platform::ThreadPriority thinkingPriority = kalvoran::platform::ThreadPriority::Normal;
  };
  // Told at the end of a cycle that moved for the computer, unless a stop was asked for: the
  // side now to move may be the computer's again.
  using CycleEnded = std::function<void()>;

  EngineThreadPlayer(const rules::ChessGame& game, const Settings& settings, CycleEnded cycleEnded);
  ~EngineThreadPlayer() override;
  EngineThreadPlayer(const EngineThreadPlayer&) = delete;
  EngineThreadPlayer& operator=(const EngineThreadPlayer&) = delete;

  // Searches the position the game shows when the next cycle starts (the thread is resumed).
  void Ask(const rules::ChessGame& game, Answer answer) override;
  // A cycle with nothing to search: the thread is resumed and goes idle again at its end.
  void Cycle();
  // Asks the search to stop and waits, handling window messages, until the thread is idle;
  // returns at once inside the thread's own hand-over, where waiting could never end.
  void Stop() override;
  bool Thinking() const override { return thread_->IsThinking(); }

  void SetPriority(kalvoran::platform::ThreadPriority priority) { thread_->SetPriority(priority); }
  const kalvoran::engine::TChessThread& Thread() const { return *thread_; }

 private:
  // Also notes which start of the thread this cycle serves.
  kalvoran::engine::BoardSnapshot Snapshot();
  bool ReportMove(kalvoran::engine::EngineMove best);
  void EndCycle(bool computerMoved);
  void Run();

  const rules::ChessGame& game_;
  const Settings& settings_;
  CycleEnded cycleEnded_;
  bool asked_ = false;
  bool askedWhite_ = false;  // the side to move when asked
  Answer answer_;
  // Starts asked for, and the one whose position the running cycle read: a question that comes
  // while a cycle runs on an older snapshot (an idle one, say) is served by the next cycle.
  unsigned runs_ = 0;
  unsigned servedRun_ = 0;
  // True while the engine's move is handled on the main thread: the engine thread waits for
  // that call to return, so a stop from in there must not wait for it.
  bool inReport_ = false;
  std::unique_ptr<kalvoran::engine::TChessThread> thread_;
};

}  // namespace kalvoran::protocol
