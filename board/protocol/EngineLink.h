#pragma once
// The board's side of the engine protocol: which player moves for the computer, asking it when
// the computer is to move, halting it before every change, and moves made by a person.
//
// The computer's sides are played by the built-in engine thread, or, with CustomEngine set, by
// the custom move source; a player of the window's choosing (another engine, a stand-in in a
// test) can take either side instead of the built-in engine. Whatever a player answers goes
// through the game control's ExecuteMove.

#include <array>
#include <functional>
#include <memory>

#include "board/protocol/CustomEnginePlayer.h"
#include "board/protocol/EngineThreadPlayer.h"
#include "board/protocol/GameControl.h"
#include "board/protocol/Player.h"
#include "board/rules/ChessGame.h"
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
  bool ComputerPlaysWhite() const { return computerPlays_[kWhite]; }
  void SetComputerPlaysWhite(bool value) { SetComputerPlays(kWhite, value); }
  bool ComputerPlaysBlack() const { return computerPlays_[kBlack]; }
  void SetComputerPlaysBlack(bool value) { SetComputerPlays(kBlack, value); }
  int SearchDepth() const { return settings_.searchDepth; }
  void SetSearchDepth(int depth);  // cut to 1…8
  kalvoran::platform::ThreadPriority ThinkingPriority() const { return settings_.thinkingPriority; }
  void SetThinkingPriority(kalvoran::platform::ThreadPriority priority);
  bool CustomEngine() const { return customEngine_; }
  void SetCustomEngine(bool value) { customEngine_ = value; }
  bool Thinking() const;

  // A player for the computer's side of that colour in place of the built-in engine (nullptr
  // gives the side back to it). Like a change of players, it halts first and starts after.
  void SetComputerPlayer(bool white, std::unique_ptr<Player> player);

  bool ComputerToMove() const;

  // --- protocol ------------------------------------------------------------------------
  // The first step of halting: every question to a player is withdrawn, and the built-in
  // engine is stopped and waited for, handling window messages meanwhile. The game control
  // calls it before every change. Only inside the engine's own report, where waiting could
  // never end, the thread is left alone.
  void StopEngineThread() override;
  // Asks the player of the computer's side to move; the built-in engine's thread runs a cycle
  // in any case (an idle one when it is not to move).
  void StartEngine();
  bool PlayHumanMove(Square from, Square to);
  // After every message to the board and on every timer tick.
  void CustomEngineTrigger();

  // The component tells whether it is being designed or loaded (no engine start then).
  std::function<bool()> isDesigningOrLoading;
  // The custom move source and its failure report; raised only when assigned.
  std::function<void(Square& from, Square& to)> onCalculateMove;
  std::function<void(Square from, Square to)> onCalculationFailed;

  const kalvoran::engine::TChessThread* Thread() const { return builtIn_ ? &builtIn_->Thread() : nullptr; }

 private:
  static constexpr int kWhite = 0;
  static constexpr int kBlack = 1;
  static int SideIndex(bool white) { return white ? kWhite : kBlack; }

  void SetComputerPlays(int side, bool value);
  bool DesigningOrLoading() const { return isDesigningOrLoading && isDesigningOrLoading(); }
  void StartCustomEngine();
  // Asks the player of the window's choosing whose side is to move, if any. Re-entered from an
  // answer given inside Ask, it loops instead of nesting.
  void AskChosenPlayer();
  Player::Answer AnswerFor(unsigned question);

  GameControl& control_;
  const rules::ChessGame& game_;
  std::array<bool, 2> computerPlays_{false, false};
  EngineThreadPlayer::Settings settings_;
  bool customEngine_ = false;
  std::unique_ptr<EngineThreadPlayer> builtIn_;
  CustomEnginePlayer custom_{onCalculateMove, onCalculationFailed};
  std::array<std::unique_ptr<Player>, 2> chosen_;
  // Raised by every question and every withdrawal: an answer counts only for the latest.
  unsigned question_ = 0;
  bool asking_ = false;
  bool askAgain_ = false;
};

}  // namespace kalvoran::protocol
