// TForm1: "Hi&lfen → &Analyse", the analysis window beside the main window. It is off at every
// start; while it is shown it follows every move played and every step through the game. A
// school may withhold it.
#include <QMenu>
#include <QScreen>
#include <algorithm>

#include "app/Unit1.h"
#include "app/settings/LockedControls.h"
#include "app/settings/ProgramSettings.h"
#include "app/settings/SettingKeys.h"

namespace kalvoran::app {

void TForm1::BuildAnalysisItem(QMenu* menu) {
  QAction* item = menu->addAction("&Analyse");
  item->setObjectName("Analyse1");
  item->setCheckable(true);
  if (!ProgramSettings().Value(keys::kAnalysisAllowed, true).toBool()) ShowLocked(*item);
  analysis_ = std::make_unique<AnalysisWindow>(this);
  AnalysisWindow* window = analysis_.get();
  connect(item, &QAction::toggled, this, [this, window](bool on) {
    if (!on) {
      window->close();
      return;
    }
    if (window->isVisible()) return;
    window->SetDepth(Level());
    window->Follow(ui_.ChessBrd1->Game());
    // Beside the main window on its right, moved left as far as needed to stay on the screen.
    const QRect room = screen()->availableGeometry();
    const int x = std::min(frameGeometry().right() + 8, room.right() - window->frameGeometry().width());
    window->move(std::max(x, room.left()), frameGeometry().top());
    window->show();
  });
  window->OnHidden = [item] { item->setChecked(false); };
  // The board tells the aids of every new position; the analysis listens after them.
  TChessBrd* board = ui_.ChessBrd1;
  board->OnPositionChanged = [before = board->OnPositionChanged.Assigned(), board, window](QObject* sender) {
    if (before) before(sender);
    if (window->isVisible()) window->Follow(board->Game());
  };
}

}  // namespace kalvoran::app
