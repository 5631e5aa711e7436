#pragma once
// A handler on every event of the game, as the board has when the window assigns them all:
// each writes its name into the current line, and the promotion handler answers with the
// letter it was given.

#include <string>

#include "board/rules/GameObserver.h"

namespace kalvoran::tool {

class EventLine : public rules::GameObserver {
 public:
  std::string text;
  char promotionAnswer = '\0';  // '\0': the handler leaves the piece as it is

  bool HasMateHandler() const override { return true; }
  bool HasDrawHandler() const override { return true; }
  void OnLegalMove(rules::Square, rules::Square) override { Add("OnLegalMove"); }
  void OnCapture(rules::Square, rules::Square, char captured) override { Add(std::string("OnCapture=") + captured); }
  void OnPromotion(rules::Square, rules::Square, char& newPiece) override {
    Add("OnPromotion");
    if (promotionAnswer != '\0') newPiece = promotionAnswer;
  }
  void OnCastle(rules::Square, rules::Square) override { Add("OnCastle"); }
  void OnCheck(rules::Square, rules::Square) override { Add("OnCheck"); }
  void OnMate(rules::Square, rules::Square) override { Add("OnMate"); }
  void OnStaleMate(rules::Square, rules::Square) override { Add("OnStaleMate"); }
  void OnNoMatingMaterial() override { Add("OnNoMatingMaterial"); }
  void OnThreefoldPosition() override { Add("OnThreefoldPosition"); }
  void OnDraw() override { Add("OnDraw"); }
  void OnPaint() override { Add("OnPaint"); }

 private:
  void Add(const std::string& name) { text += " " + name; }
};

}  // namespace kalvoran::tool
