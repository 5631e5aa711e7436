/*
 * Turns the board's events into sentences and passes them to assistive technology and, if switched
 * on, to speech. GameEnded only stores its text; the next MovePlayed appends it and tells both
 * together. While a game loads, sentences are held back until control returns to the event loop.
 */
#include "app/MoveAnnouncer.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QSignalBlocker>
#include <utility>

#include "app/GameEndText.h"
#include "app/settings/UserSettings.h"
#include "board/ChessBrd.h"
#include "board/access/BoardAccessible.h"
#include "board/access/SpokenText.h"

namespace kalvoran::app {

namespace {
constexpr const char* kSpeakKey = "Fenster/ZuegeAnsagen";
}  // namespace

MoveAnnouncer::MoveAnnouncer(TChessBrd& board) : board_(board) {}

QAction* MoveAnnouncer::AddMenuItem(QMenu& menu) {
  item_ = menu.addAction(QString::fromUtf8("&Züge ansagen"));
  item_->setObjectName("ZuegeAnsagen1");
  item_->setCheckable(true);
  menu.setToolTipsVisible(true);
  if (const QString why = MoveSpeech::UnavailableReason(); !why.isEmpty()) {
    item_->setEnabled(false);
    item_->setToolTip(why);
  } else if (OpenUserSettings()->value(kSpeakKey, false).toBool()) {
    // Restored before the handler below is connected, so reading the setting does not write it
    // back.
    SetSpeaking(true);
  }
  connect(item_, &QAction::toggled, this, [this](bool on) {
    SetSpeaking(on);
    // Stores what was achieved, not what was asked: if speech fails to start, "off" is saved.
    OpenUserSettings()->setValue(kSpeakKey, speaking_);
  });
  return item_;
}

// Needs item_, so AddMenuItem must have set it. A failed start unchecks and disables the item and
// shows the reason as its tooltip.
void MoveAnnouncer::SetSpeaking(bool on) {
  QString why;
  if (on) why = speech_.Start();
  speaking_ = on && why.isEmpty();
  if (!why.isEmpty()) {
    item_->setEnabled(false);
    item_->setToolTip(why);
  }
  // Without the blocker, unchecking after a failed start would fire toggled and run the handler
  // again.
  const QSignalBlocker quiet(item_);
  item_->setChecked(speaking_);
}

void MoveAnnouncer::MovePlayed(const kalvoran::board::MovePlayed& move) {
  QString text = kalvoran::access::MoveSentence(move);
  // exchange empties end_, so the ending is told once.
  if (!end_.isEmpty()) text += ' ' + std::exchange(end_, {});
  if (!board_.LoadingGame()) {
    Tell(text);
    return;
  }
  // The moves of a game being loaded come one after another, and only the last one is told.
  if (pending_.isEmpty())
    QMetaObject::invokeMethod(
        this, [this] { Tell(std::exchange(pending_, {})); }, Qt::QueuedConnection);
  // Each move overwrites the one before. After three loaded moves one queued call is waiting,
  // posted by the first, and it tells the third.
  pending_ = text;
}

void MoveAnnouncer::GameEnded(const kalvoran::rules::GameResult& result) { end_ = GameEndAnnouncement(result); }

void MoveAnnouncer::Tell(const QString& text) {
  kalvoran::access::Announce(board_, text);
  if (speaking_) speech_.Say(text);
}

}  // namespace kalvoran::app
