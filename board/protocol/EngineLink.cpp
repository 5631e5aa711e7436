/*
 * Decides who moves for the computer and passes the answer to the game control. StartEngine turns
 * to the custom source, the built-in thread or a chosen player; a chosen player's accepted move
 * calls StartEngine again, so computer sides can follow each other. Changes of players halt first
 * and start after. The settings are shared by reference with the built-in player.
 */
#include "board/protocol/EngineLink.h"

#include <algorithm>

namespace kalvoran::protocol {

EngineLink::EngineLink(GameControl& control, bool withThread) : control_(control), game_(control.Game()) {
  control_.SetEngineStop(this);
  if (withThread) builtIn_ = std::make_unique<EngineThreadPlayer>(game_, settings_, [this] { StartEngine(); });
}

EngineLink::~EngineLink() {
  ++question_;
  for (auto& player : chosen_)
    if (player) player->Stop();
  builtIn_.reset();
  control_.SetEngineStop(nullptr);
}

void EngineLink::SetComputerPlays(int side, bool value) {
  control_.HaltEngine();
  computerPlays_[side] = value;
  StartEngine();
}

void EngineLink::SetComputerPlayer(bool white, std::unique_ptr<Player> player) {
  control_.HaltEngine();
  chosen_[SideIndex(white)] = std::move(player);
  StartEngine();
}

// A depth of 12 becomes 8, and 0 becomes 1. The built-in player reads it when a cycle takes its
// snapshot, so a running search keeps its depth.
void EngineLink::SetSearchDepth(int depth) { settings_.searchDepth = std::clamp(depth, 1, 8); }

void EngineLink::SetThinkingPriority(kalvoran::platform::ThreadPriority priority) {
  settings_.thinkingPriority = priority;
  if (builtIn_) builtIn_->SetPriority(priority);
}

bool EngineLink::Thinking() const {
  if (builtIn_ && builtIn_->Thinking()) return true;
  return std::any_of(chosen_.begin(), chosen_.end(), [](const auto& p) { return p && p->Thinking(); });
}

bool EngineLink::ComputerToMove() const { return computerPlays_[SideIndex(game_.WhiteToMove())]; }

void EngineLink::StopEngineThread() {
  ++question_;
  for (auto& player : chosen_)
    if (player) player->Stop();
  if (!customEngine_ && builtIn_) builtIn_->Stop();
}

Player::Answer EngineLink::AnswerFor(unsigned question) {
  return [this, question](const rules::Move& move) {
    // If a halt withdraws question 5, question_ becomes 6 and a late answer carrying 5 is dropped.
    // A refused move uses its question up as well.
    if (question != question_) return AnswerOutcome::Dropped;
    ++question_;  // one answer per question
    if (!control_.PlayMove(move)) return AnswerOutcome::Refused;
    StartEngine();  // the other side may be the computer's too
    return AnswerOutcome::Played;
  };
}

void EngineLink::AskChosenPlayer() {
  if (asking_) {
    askAgain_ = true;
    return;
  }
  asking_ = true;
  // A player answering inside Ask gets back here through StartEngine, which then only sets
  // askAgain_; two such players move in turn without deepening the stack.
  do {
    askAgain_ = false;
    if (customEngine_ || !ComputerToMove()) break;
    Player* player = chosen_[SideIndex(game_.WhiteToMove())].get();
    if (player) player->Ask(game_, AnswerFor(++question_));
  } while (askAgain_);
  asking_ = false;
}

void EngineLink::StartEngine() {
  if (DesigningOrLoading()) return;
  if (customEngine_) {
    StartCustomEngine();
    return;
  }
  if (builtIn_) {
    const bool builtInToMove = ComputerToMove() && !chosen_[SideIndex(game_.WhiteToMove())];
    if (builtInToMove) {
      // The engine's move is played whatever else happened meanwhile: a change would have
      // stopped it first.
      builtIn_->Ask(game_, [this](const rules::Move& move) {
        return control_.PlayMove(move) ? AnswerOutcome::Played : AnswerOutcome::Refused;
      });
    } else {
      builtIn_->Cycle();
    }
  }
  AskChosenPlayer();
}

void EngineLink::StartCustomEngine() {
  if (!ComputerToMove() || !custom_.CanAnswer() || control_.EngineHalted()) return;
  // ExecuteMove directly: the engine is neither halted before nor restarted after it.
  custom_.Ask(game_, [this](const rules::Move& move) {
    // A halt can arrive while the handler runs; its squares were then chosen for a position about
    // to change.
    if (control_.EngineHalted()) return AnswerOutcome::Dropped;
    return control_.PlayMove(move) ? AnswerOutcome::Played : AnswerOutcome::Refused;
  });
}

bool EngineLink::PlayHumanMove(Square from, Square to) {
  control_.HaltEngine();
  const bool executed = control_.ExecuteMove(from, to);
  // StartCustomEngine does nothing while the halt flag is set, so it is cleared first. The start
  // follows a refused move too, because the halt has already withdrawn the question.
  control_.ClearEngineHalted();
  StartEngine();
  return executed;
}

void EngineLink::CustomEngineTrigger() {
  if (!control_.EngineHalted() && customEngine_ && ComputerToMove() && !DesigningOrLoading()) StartEngine();
}

}  // namespace kalvoran::protocol
