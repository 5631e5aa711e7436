#pragma once
// The engine side of the analysis: an EngineWorker that deepens on one position in the
// background and says, after every finished iteration, what it sees at that depth.

#include <QString>
#include <functional>

#include "app/aids/EngineWorker.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::app {

// What one finished iteration found.
struct AnalysisLine {
  int depth = 0;
  QString evaluation;  // EvaluationText
  QString variation;   // VariationText
};

class AnalysisSearch {
 public:
  // Called on the main thread after each finished iteration.
  using Shown = std::function<void(const AnalysisLine& line)>;
  // Called on the main thread when the search reached its depth.
  using Finished = std::function<void()>;

  // Analyses the position `game` shows to `depth` plies; an analysis still running is dropped.
  void Start(const rules::ChessGame& game, int depth, Shown shown, Finished finished);
  // Stops at once; nothing more is shown.
  void Stop() { worker_.Cancel(); }
  bool Running() const { return worker_.Running(); }

 private:
  EngineWorker worker_;
  rules::ChessGame game_;  // the position analysed, away from the board
};

}  // namespace kalvoran::app
