/*
 * Turns a game result into German sentences, all drawn from one table whose order decides which
 * reason comes first. DrawText collects the draw reasons that hold, GameEndStatus stops at the
 * first reason, and GameEndAnnouncement adds the winner to that. Reordering the table therefore
 * changes all three.
 */
#include "app/GameEndText.h"

#include <QStringList>
#include <utility>

namespace kalvoran::app {

namespace {
using kalvoran::rules::EndReason;

// Every reason with its sentence, in the order the window names them.
constexpr std::pair<EndReason, const char*> kSentences[] = {
    {EndReason::Mate, kMateText},
    {EndReason::Stalemate, "Remis durch Patt."},
    {EndReason::InsufficientMaterial, "Remis mangels Mattmaterial."},
    {EndReason::ThreefoldRepetition, "Remis durch Zugwiederholung."},
};
}  // namespace

// A stalemate with too little material gives "Remis durch Patt. Remis mangels Mattmaterial.",
// where GameEndStatus gives the first sentence alone.
QString DrawText(const kalvoran::rules::GameResult& result) {
  QStringList sentences;
  for (const auto& [reason, sentence] : kSentences)
    if (reason != EndReason::Mate && result.Has(reason)) sentences << sentence;
  return sentences.join(' ');
}

QString GameEndStatus(const kalvoran::rules::GameResult& result) {
  for (const auto& [reason, sentence] : kSentences)
    if (result.Has(reason)) return sentence;
  return {};
}

QString GameEndAnnouncement(const kalvoran::rules::GameResult& result) {
  switch (result.Outcome()) {
    case kalvoran::rules::GameOutcome::WhiteWins: return GameEndStatus(result) + QString::fromUtf8(" Weiß gewinnt.");
    case kalvoran::rules::GameOutcome::BlackWins: return GameEndStatus(result) + " Schwarz gewinnt.";
    // Without a winner nothing is added, so a result with no reason stays empty.
    default: return GameEndStatus(result);
  }
}

}  // namespace kalvoran::app
