/*
 * Runs one analysis at a time: Start copies the position, and what the worker reports is put into
 * words against that copy before the caller sees it.
 */
#include "app/aids/AnalysisSearch.h"

#include "app/aids/AnalysisText.h"

namespace kalvoran::app {

void AnalysisSearch::Start(const rules::ChessGame& game, int depth, Shown shown, Finished finished) {
  // Before game_ changes, so that no report of the old search is worded with the new position.
  worker_.Cancel();
  game_ = game;
  game_.SetObserver(nullptr);
  worker_.Start(
      game_, depth, EngineWorker::Share::Background,
      [this, shown = std::move(shown)](const SearchReport& report) {
        shown({report.depth, EvaluationText(report.score, game_.WhiteToMove()), VariationText(game_, report.line)});
      },
      [finished = std::move(finished)](const SearchReport&) {
        if (finished) finished();
      });
}

}  // namespace kalvoran::app
