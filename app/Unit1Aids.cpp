// TForm1: the "Hi&lfen" menu. Marks on the board that the user turns on (kept in the user's
// settings, all off at first) and a hint in two steps.
#include <QMenuBar>

#include "app/Unit1.h"
#include "app/settings/LockedControls.h"
#include "app/settings/ProgramSettings.h"
#include "app/settings/SettingKeys.h"

namespace kalvoran::app {

namespace {
using kalvoran::rules::Square;

// One row of the table below. The setter is a pointer to member, so one loop can apply the stored
// value at start and pass on each later click.
struct MarkItem {
  const char* name;
  const char* caption;
  const char* key;
  void (TChessBrd::*set)(bool);
};
const MarkItem kMarkItems[] = {
    {"LetztenZugZeigen1", "&Letzten Zug zeigen", keys::kShowLastMove, &TChessBrd::SetShowLastMove},
    {"MoeglicheZuegeZeigen1", "&Mögliche Züge zeigen", keys::kShowTargets, &TChessBrd::SetShowTargets},
    {"BedrohteFigurenZeigen1", "&Bedrohte Figuren zeigen", keys::kShowThreats, &TChessBrd::SetShowThreats},
};
}  // namespace

void TForm1::BuildAidsMenu() {
  QMenu* menu = ui_.bsSkinMainMenuBar1->addMenu("Hi&lfen");
  menu->setObjectName("Hilfen1");
  TChessBrd* board = ui_.ChessBrd1;
  const ProgramSettings settings;
  for (const MarkItem& item : kMarkItems) {
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(item.name);
    action->setCheckable(true);
    const bool on = settings.Value(item.key, false).toBool();
    // Set before toggled is connected, so restoring a stored value does not write it back to the
    // settings.
    action->setChecked(on);
    (board->*item.set)(on);
    if (settings.Locked(item.key)) ShowLocked(*action);
    // The item is captured by value, so the handler holds its own copy of the row.
    connect(action, &QAction::toggled, this, [board, item](bool checked) {
      (board->*item.set)(checked);
      ProgramSettings().SetValue(item.key, checked);
    });
  }
  menu->addSeparator();
  tipp_ = menu->addAction("&Tipp");
  tipp_->setObjectName("Tipp1");
  tipp_->setShortcut(QKeySequence(Qt::Key_F2));
  connect(tipp_, &QAction::triggered, this, &TForm1::Tipp1Click);
  hintAllowed_ = settings.Value(keys::kHintAllowed, true).toBool();
  if (!hintAllowed_) ShowLocked(*tipp_);
  // Checked again on opening, since the answer also depends on the players and GameOver, which can
  // change without a new position.
  connect(menu, &QMenu::aboutToShow, this, &TForm1::UpdateTippEnabled);

  // Must exist before AidsFollowPosition runs below, which uses hint_ without a null check.
  hint_ = std::make_unique<Hint>([this](Square from, Square to, const QString& text) {
    ui_.ChessBrd1->SetHint(from, to);
    ui_.Label1->setText(text);
    ui_.Label1->adjustSize();
  });
  // Set before BuildAnalysisItem, which wraps the handler it finds here and calls it first.
  board->OnPositionChanged = [this](QObject*) { AidsFollowPosition(); };
  AidsFollowPosition();
  BuildAnalysisItem(menu);
  BuildReviewItems(*menu);
}

bool TForm1::HintAvailable() const {
  // The players as the panel shows them: the board learns of loaded players only after the panel.
  const bool bothComputer = ItemIndex(ui_.RadioGroup1Item1) == 1 && ItemIndex(ui_.RadioGroup2Item1) == 1;
  return hintAllowed_ && !bothComputer && !GameOver && !ui_.ChessBrd1->Game().Result().IsOver();
}

// A withheld hint stays disabled here, because hintAllowed_ is part of HintAvailable.
void TForm1::UpdateTippEnabled() { tipp_->setEnabled(HintAvailable()); }

// A hint belongs to one position, so both a shown hint and a running search are dropped. The label
// is cleared only if it still holds a hint; other messages stay.
void TForm1::AidsFollowPosition() {
  if (hint_->Step() > 0 || hint_->Searching()) {
    hint_->Drop();
    ui_.ChessBrd1->SetHint(Square::None, Square::None);
    if (ui_.Label1->text().startsWith("Tipp:")) ui_.Label1->clear();
  }
  UpdateTippEnabled();
}

void TForm1::Tipp1Click() {
  TChessBrd& board = *ui_.ChessBrd1;
  const bool computerToMove = board.WhiteToMove() ? board.ComputerPlaysWhite() : board.ComputerPlaysBlack();
  // F2 gets here without the menu opening, so the conditions are tested again, along with whose
  // turn it is.
  if (!HintAvailable() || computerToMove || board.Thinking()) return;
  hint_->Press(board.Game(), Level());
}

}  // namespace kalvoran::app
