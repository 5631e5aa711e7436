#pragma once
// The board's side of the engine protocol: halting and starting the engine thread, the end
// of each engine cycle, moves made by a person, and the custom move source.
//
// The built-in engine runs on its own thread and searches only while the computer is to
// move. A cycle that did not end with an executed computer move leaves the thread idle
// (suspended, not polling) until the next StartEngine: a person's move, a change of players,
// the Start button or the first paint.

#include <functional>
#include <memory>

#include "board/protocol/GameControl.h"
#include "board/rules/ChessGame.h"
#include "engine/thread/ChessThread.h"
#include "platform/ThreadPriority.h"

namespace kalvoran::protocol {

class EngineLink : public EngineStop {
 public:
  // withThread is false while the component is being designed: no engine thread then. The link
  // attaches itself to the control as the engine to stop, and detaches when it goes.
  EngineLink(GameControl& control, bool withThread);
  ~EngineLink() override;
  EngineLink(const EngineLink&) = delete;
  EngineLink& operator=(const EngineLink&) = delete;

  // --- settings, as the component's properties see them ------------------------------
  bool ComputerPlaysWhite() const { return computerPlaysWhite_; }
  void SetComputerPlaysWhite(bool value);
  bool ComputerPlaysBlack() const { return computerPlaysBlack_; }
  void SetComputerPlaysBlack(bool value);
  int SearchDepth() const { return searchDepth_; }
  void SetSearchDepth(int depth);  // cut to 1…8
  kalvoran::platform::ThreadPriority ThinkingPriority() const { return thinkingPriority_; }
  void SetThinkingPriority(kalvoran::platform::ThreadPriority priority);
  bool CustomEngine() const { return customEngine_; }
  void SetCustomEngine(bool value) { customEngine_ = value; }
  bool Thinking() const { return thread_ && thread_->IsThinking(); }

  bool ComputerToMove() const;

  // --- protocol ------------------------------------------------------------------------
  // The first step of halting: stop the built-in engine and wait until its thread is idle,
  // handling window messages meanwhile. The game control calls it before every change. This
  // holds after a reported game end too (play may go on after a draw by material); only
  // inside the engine's own report, where waiting could never end, the thread is left alone.
  void StopEngineThread() override;
  void StartEngine();
  void EngineCycleEnded(bool computerMoved);
  bool PlayHumanMove(Square from, Square to);
  // After every message to the board and on every timer tick.
  void CustomEngineTrigger();

  // The component tells whether it is being designed or loaded (no engine start then).
  std::function<bool()> isDesigningOrLoading;
  // The custom move source and its failure report; raised only when assigned.
  std::function<void(Square& from, Square& to)> onCalculateMove;
  std::function<void(Square from, Square to)> onCalculationFailed;

  const kalvoran::engine::TChessThread* Thread() const { return thread_.get(); }

 private:
  kalvoran::engine::BoardSnapshot Snapshot() const;
  bool DesigningOrLoading() const { return isDesigningOrLoading && isDesigningOrLoading(); }

  GameControl& control_;
  const rules::ChessGame& game_;
  bool computerPlaysWhite_ = false;
  bool computerPlaysBlack_ = false;
  int searchDepth_ = 1;
  kalvoran::platform::ThreadPriority thinkingPriority_ = kalvoran::platform::ThreadPriority::Normal;
  bool customEngine_ = false;
  bool inCustomEngine_ = false;
  // True while the engine's move or cycle end is handled on the main thread: the engine
  // thread waits for that call to return, so halting from in there must not wait for it.
  bool inEngineReport_ = false;
  std::unique_ptr<kalvoran::engine::TChessThread> thread_;
};

}  // namespace kalvoran::protocol
