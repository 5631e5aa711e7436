#pragma once
// The engine thread: searches whenever the computer is to move and hands the move, and the
// end of every cycle, to the board on the main thread.
//
// The thread never reads the board's fields directly: at the start of each cycle it asks the
// board, on the main thread, for a snapshot of what it needs. So the board can change its
// position at any time on its own thread without a half-read position reaching the search.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/ChessEngine.h"
#include "platform/ThreadPriority.h"
#include "platform/thread/Thread.h"

namespace kalvoran::engine {

// What one cycle needs to know of the board.
struct BoardSnapshot {
  std::string board;  // 66 characters: [1…64] the letters of a8…h1
  bool whiteToMove = true;
  bool computerPlaysWhite = false;
  bool computerPlaysBlack = false;
  std::uint8_t castlingAllowed = 0;
  int enPassant = 0;  // board square 1…64, 0 for none
  int searchDepth = 1;
  kalvoran::platform::ThreadPriority thinkingPriority = kalvoran::platform::ThreadPriority::Normal;

  bool ComputerToMove() const { return (computerPlaysWhite && whiteToMove) || (computerPlaysBlack && !whiteToMove); }
};

class TChessThread : public kalvoran::platform::Thread {
 public:
  // The search's best move, as the engine numbers it; returns whether the board executed it.
  using MoveCallback = std::function<bool(EngineMove best)>;
  // computerMoved: the cycle searched and the board accepted its move.
  using CycleCallback = std::function<void(bool computerMoved)>;
  using SnapshotSource = std::function<BoardSnapshot()>;

  TChessThread();  // created suspended
  ~TChessThread() override;

  // Set once, before the first Resume; all three run on the main thread.
  void Wire(SnapshotSource snapshot, MoveCallback executeMove, CycleCallback cycleEnded);

  bool IsThinking() const { return isThinking_.load(); }
  void ClearThinking() { isThinking_ = false; }
  bool StopRequested() const { return engine_->StopRequested.load(); }
  void SetStopRequested(bool stop) { engine_->StopRequested = stop; }

  // The engine's state; read it only while the thread is suspended.
  const ChessEngine& Engine() const { return *engine_; }

 protected:
  void Execute() override;

 private:
  std::unique_ptr<ChessEngine> engine_;
  std::atomic<bool> isThinking_{false};
  SnapshotSource snapshot_;
  MoveCallback executeMove_;
  CycleCallback cycleEnded_;
};

}  // namespace kalvoran::engine
