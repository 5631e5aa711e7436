/*
 * Runs the engine's cycle on its own thread: fetch a snapshot through Synchronize, search it if
 * the computer is to move, pass the best move back, then report the end of the cycle. A
 * Synchronize that returns false ends the loop. Wire must have set the callbacks before the loop
 * first runs.
 */
#include "engine/thread/ChessThread.h"

namespace kalvoran::engine {

TChessThread::TChessThread() : engine_(std::make_unique<ChessEngine>()) {}

TChessThread::~TChessThread() {
  // Unwind a running search at once, then leave the cycle wherever it waits.
  engine_->StopRequested = true;
  Shutdown();
}

void TChessThread::Wire(SnapshotSource snapshot, MoveCallback executeMove, CycleCallback cycleEnded) {
  snapshot_ = std::move(snapshot);
  executeMove_ = std::move(executeMove);
  cycleEnded_ = std::move(cycleEnded);
}

void TChessThread::Execute() {
  while (!Terminated()) {
    BoardSnapshot position;
    if (!Synchronize([&] { position = snapshot_(); })) break;

    bool computerMoved = false;
    if (position.ComputerToMove()) {
      SetPriority(position.thinkingPriority);
      isThinking_ = true;
      engine_->FindBestMove(position.board.c_str(), position.whiteToMove, position.castlingAllowed, position.enPassant,
                            position.searchDepth);
      // A stopped search plays nothing and leaves isThinking_ set; the cycle still ends, with
      // computerMoved false.
      if (!StopRequested()) {
        isThinking_ = false;
        const EngineMove best = engine_->LineTable[0][0];
        if (!Synchronize([&] { computerMoved = executeMove_(best); })) break;
      }
    }
    if (!Synchronize([&] { cycleEnded_(computerMoved); })) break;
  }
}

}  // namespace kalvoran::engine
