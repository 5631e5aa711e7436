/*
 * Lets a test script the answers a game asks for and read afterwards what it was told. One object
 * can serve as game observer and as engine stop, so both kinds of call land in one list and their
 * relative order can be compared. The public fields are set by the test before the call it wants
 * to watch.
 */
#pragma once
// Records every drawing call and event of the game model, and every engine stop of the game
// control, as text, in order.
#include <string>
#include <vector>

#include "board/protocol/GameControl.h"
#include "board/rules/GameObserver.h"

namespace kalvoran::rules::testing {

class RecordingObserver : public GameObserver, public protocol::EngineStop {
 public:
  // Grows until the test clears it.
  std::vector<std::string> calls;
  bool mateHandler = true;
  bool drawHandler = true;
  // Answer to WantsAnimation; with false, the game is told that no animation is wanted.
  bool animate = false;
  char promotionAnswer = '\0';  // '\0': the handler leaves the letter alone

  void StopEngineThread() override { calls.push_back("StopEngineThread"); }
  void PaintBoard() override { calls.push_back("PaintBoard"); }
  void RepaintSquare(Square s) override { calls.push_back("RepaintSquare " + SquareName(s)); }
  void DrawPiece(Square s, char letter) override {
    calls.push_back("DrawPiece " + SquareName(s) + " " + std::string(1, letter));
  }
  void DrawGridLines() override { calls.push_back("DrawGridLines"); }
  // The text passed in is dropped, so a test can see that this redraw happened but not for which
  // squares.
  void RedrawChangedSquares(const std::string&) override { calls.push_back("RedrawChangedSquares"); }
  bool WantsAnimation(Square, Square) override { return animate; }
  void AnimateMove(Square from, Square to) override { calls.push_back("AnimateMove " + Move(from, to)); }

  // Questions such as this one leave no entry in the log; only their answers can be set.
  bool HasMateHandler() const override { return mateHandler; }
  bool HasDrawHandler() const override { return drawHandler; }
  void OnLegalMove(Square f, Square t) override { calls.push_back("OnLegalMove " + Move(f, t)); }
  // A typical entry is "OnCapture e4d5 p", with the letter last.
  void OnCapture(Square f, Square t, char c) override {
    calls.push_back("OnCapture " + Move(f, t) + " " + std::string(1, c));
  }
  void OnPromotion(Square f, Square t, char& piece) override;
  void OnCastle(Square f, Square t) override { calls.push_back("OnCastle " + Move(f, t)); }
  void OnCheck(Square f, Square t) override { calls.push_back("OnCheck " + Move(f, t)); }
  void OnMate(Square f, Square t) override { calls.push_back("OnMate " + Move(f, t)); }
  void OnStaleMate(Square f, Square t) override { calls.push_back("OnStaleMate " + Move(f, t)); }
  void OnNoMatingMaterial() override { calls.push_back("OnNoMatingMaterial"); }
  void OnThreefoldPosition() override { calls.push_back("OnThreefoldPosition"); }
  void OnDraw() override { calls.push_back("OnDraw"); }
  void OnPaint() override { calls.push_back("OnPaint"); }

  // Only the events (names starting with "On"), without drawing calls.
  std::vector<std::string> Events() const;

 private:
  static std::string Move(Square f, Square t) { return SquareName(f) + SquareName(t); }
};

}  // namespace kalvoran::rules::testing
