#pragma once
// Every move is told, and the end of a game with its reason: to assistive technology always
// (the board's description, see board/access), and aloud while the menu item "Züge ansagen" is
// on. A loaded game tells only its last move, once it is on the board.

#include <QObject>
#include <QString>

#include "app/MoveSpeech.h"
#include "board/MovePlayed.h"
#include "board/rules/GameResult.h"

class QAction;
class QMenu;
class TChessBrd;

namespace kalvoran::app {

class MoveAnnouncer : public QObject {
 public:
  explicit MoveAnnouncer(TChessBrd& board);

  // Adds the checkable item "&Züge ansagen" to `menu`, as the user's settings keep it; disabled,
  // with a tooltip that says why, where nothing can be spoken.
  QAction* AddMenuItem(QMenu& menu);

  // From the board's events of the same names; a game's end comes before the move that ended it.
  void MovePlayed(const kalvoran::board::MovePlayed& move);
  void GameEnded(const kalvoran::rules::GameResult& result);

 private:
  void Tell(const QString& text);
  void SetSpeaking(bool on);

  TChessBrd& board_;
  MoveSpeech speech_;
  QAction* item_ = nullptr;
  bool speaking_ = false;
  QString end_;      // the end of the game, told with the move that ended it
  QString pending_;  // the last move of a game being loaded
};

}  // namespace kalvoran::app
