#include "app/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

#include "app/AccessibleNames.h"
#include "app/AdjustLayout.h"
#include "app/BoardForm.h"
#include "app/GameEndText.h"
#include "app/Glyphs.h"
#include "app/MessageBox.h"
#include "board/access/BoardAccessible.h"

namespace kalvoran::app {

namespace {
using kalvoran::rules::Square;
using kalvoran::view::CoordSet;
namespace DisplayCoords = kalvoran::view::DisplayCoords;
constexpr const char* kStart = "&Start";
constexpr const char* kStop = "&Stop";
const QColor kNavy(0, 0, 128);
const QColor kStatusRed(255, 0, 0);

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  p.setColor(QPalette::ButtonText, colour);
  w->setPalette(p);
}
}  // namespace

TForm1::TForm1(QWidget* parent, QString programDir) : QWidget(parent), programDirOverride_(std::move(programDir)) {
  kalvoran::access::InstallBoardAccessibility();
  InstallWindowAccessibility();
  ui_.setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  // The board's values as stored with the window, applied while it is loading.
  ApplyStoredBoardForm(*ui_.ChessBrd1);
  level_ = ui_.ChessBrd1->SearchDepth();
  ApplyLookOfControls();
  ConnectControls();
  ConnectBoard();
  qApp->installEventFilter(this);
  FormCreate();
  RestoreSettings();
  OfferLastGame();
  opponent_ = LoadOpponentChoice();
  if (opponent_.kind != OpponentChoice::Kind::BuiltIn) ApplyOpponent();
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  // The hint goes before the board, which must not report to it any more.
  ui_.ChessBrd1->OnPositionChanged = nullptr;
  // FormDestroy: close the help windows this program opened.
  if (HelpHook) HelpHook->CloseAll();
  HelpHook.reset();
}

void TForm1::ApplyLookOfControls() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
  // Group box captions navy, everything inside them black again.
  for (QGroupBox* box : {ui_.GroupBox1, ui_.GroupBox2, ui_.GroupBox3, ui_.GroupBox4, ui_.GroupBox5, ui_.GroupBox6}) {
    SetTextColour(box, kNavy);
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) SetTextColour(child, Qt::black);
  }
  SetTextColour(ui_.Label1, kStatusRed);
  QPalette list = ui_.ListBox1->palette();
  list.setColor(QPalette::Base, QColor(222, 223, 222));
  ui_.ListBox1->setPalette(list);

  ui_.ButtonBack->setIcon(MakeGlyph(Glyph::ArrowLeft));
  ui_.ButtonForward->setIcon(MakeGlyph(Glyph::ArrowRight));
  ui_.Buttonnew->setIcon(MakeGlyph(Glyph::CircularArrow));
  ui_.ButtonMove->setIcon(MakeGlyph(Glyph::Tick));
  ui_.Btn_Fertig->setIcon(MakeGlyph(Glyph::Cross));

  QAction* beenden = ui_.bsSkinMainMenuBar1->addAction("&Beenden");
  BuildGameMenu();
  announcer_ = std::make_unique<MoveAnnouncer>(*ui_.ChessBrd1);
  gameMenu_->addSeparator();
  announcer_->AddMenuItem(*gameMenu_);
  BuildAidsMenu();
  QAction* hilfe = ui_.bsSkinMainMenuBar1->addAction("&Hilfe");
  beenden->setObjectName("Beenden1");
  hilfe->setObjectName("Hilfe1");
  connect(beenden, &QAction::triggered, this, &TForm1::Beenden1Click);
  connect(hilfe, &QAction::triggered, this, &TForm1::Hilfe1Click);
  NameControls(ui_);
}

void TForm1::ConnectControls() {
  connect(ui_.Btn_Fertig, &QPushButton::clicked, this, &TForm1::Beenden1Click);
  // Alt+B is the menu's "&Beenden"; the button does the same thing, and a key with two owners
  // is ambiguous to Qt (the first press only moves the focus), so the menu alone keeps it.
  ui_.Btn_Fertig->setShortcut(QKeySequence());
  connect(ui_.Buttonnew, &QToolButton::clicked, this, &TForm1::ButtonnewClick);
  connect(ui_.ButtonMove, &QToolButton::clicked, this, &TForm1::ButtonMoveClick);
  connect(ui_.ButtonBack, &QToolButton::clicked, this, &TForm1::ButtonBackClick);
  connect(ui_.ButtonForward, &QToolButton::clicked, this, &TForm1::ButtonForwardClick);
  for (QRadioButton* item : {ui_.RadioGroup1Item0, ui_.RadioGroup1Item1})
    connect(item, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RadioGroup1Click();
    });
  for (QRadioButton* item : {ui_.RadioGroup2Item0, ui_.RadioGroup2Item1})
    connect(item, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RadioGroup2Click();
    });
  // A line chosen with the mouse or the keys is selected. The focus arriving by Tab only marks a
  // current line without selecting it (Qt's item views do so when none is current), and so
  // leaves the game where it is.
  connect(ui_.ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = ui_.ListBox1->selectedItems();
    if (!refreshingList_ && chosen.size() == 1) ListBox1Click(ui_.ListBox1->row(chosen.constFirst()));
  });
  connect(ui_.ListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListBox1Click(ui_.ListBox1->row(item)); });
  connect(ui_.SpinEdit1, &QSpinBox::valueChanged, this, &TForm1::SpinEdit1Change);
  connect(ui_.ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
  connect(ui_.CheckBoxWhiteOnTop, &QCheckBox::clicked, this, &TForm1::CheckBoxWhiteOnTopClick);
  connect(ui_.CheckBoxCoords, &QCheckBox::clicked, this, &TForm1::CheckBoxCoordsClick);
  connect(ui_.CheckBoxLines, &QCheckBox::clicked, this, &TForm1::CheckBoxLinesClick);
  connect(ui_.ComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox2Change);
}

void TForm1::ConnectBoard() {
  TChessBrd* board = ui_.ChessBrd1;
  board->OnLegalMove = [this](QObject*, Square, Square) {
    // A loaded game shows its list once, at the end.
    if (!ui_.ChessBrd1->LoadingGame()) UpdateListBox();
    if (!GameOver) ui_.Label1->clear();
  };
  board->OnCheck = [this](QObject*, Square, Square) {
    ui_.Label1->setText("Schach!");
    ui_.Label1->adjustSize();
  };
  board->OnMate = [this](QObject*, Square, Square) { ShowGameEnd(kMateText); };
  board->OnDraw = [this](QObject*) { ShowGameEnd(DrawText(ui_.ChessBrd1->Game().Result())); };
  board->OnCalculateMove = [this](QObject*, Square& from, Square& to) {
    randomEngine_.CalculateMove(ui_.ChessBrd1->Game().LegalMoves(), from, to);
  };
  board->OnMovePlayed = [this](QObject*, const kalvoran::board::MovePlayed& move) {
    if (!ui_.ChessBrd1->LoadingGame()) KeepLastGame();
    announcer_->MovePlayed(move);
  };
  board->OnGameEnded = [this](QObject*, const kalvoran::rules::GameResult& result) { announcer_->GameEnded(result); };
  typedMoveStatus_.Attach(*board, *ui_.Label1);
}

void TForm1::FormCreate() {
  // 1. Invisible until first activated.
  setWindowOpacity(0.0);
  // 2.–3.
  ProgramDir = programDirOverride_.isEmpty() ? kalvoran::app::ProgramDir() : programDirOverride_;
  HelpHook.reset();
  // 4.–5. The help file and a viewer for it.
  const QString helpPath = HelpPathIn(ProgramDir);
  if (!QFileInfo::exists(helpPath))
    ShowMessage(nullptr, MessageKind::Plain, QApplication::applicationName(),
                "Hilfe-Datei konnte nicht gefunden werden\n" + helpPath);
  if (!HelpLink::ViewerInstalled())
    ShowMessage(nullptr, MessageKind::Plain, QApplication::applicationName(),
                "Diese Anwendung erfordert die Installation des Hilfe-Betrachters xchm (Paket „xchm“)");
  // 6.
  HelpHook = std::make_unique<HelpLink>(helpPath);
  // 7. Below the menu bar.
  AdjustLayout(*this, false, 20, 0, {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox6"});
  setFixedSize(size());
  // 8.–9.
  ui_.ChessBrd1->SetCustomPieceSet(nullptr);
  CheckBoxCoordsClick();
  // 10.–12.
  GameOver = false;
  ui_.Label1->clear();
  ui_.ButtonMove->move(ui_.Buttonnew->pos());
  ui_.Label5->setText(QString::number(ui_.ScrollBar1->value()));
  ui_.Panel1->setFocus();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  // Panel2 sits at the bottom, Panel1 fills the rest.
  const int bottomHeight = ui_.Panel2->height();
  ui_.Panel2->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
  ui_.Panel1->setGeometry(0, 0, width(), height() - bottomHeight);
  QWidget::resizeEvent(event);
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) setWindowOpacity(1.0);  // FormActivate
  return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The game menu's shortcuts (Ctrl+C, Ctrl+V, …) win over the copy and paste of the list box
  // and the spin edit.
  if (event->type() == QEvent::ShortcutOverride && gameMenu_ && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : gameMenu_->actions())
      if (action->shortcut() == pressed) {
        event->ignore();
        return true;
      }
  }
  // The window is built behind opacity 0. A window manager need not activate a new window
  // (focus-stealing prevention), so the first exposure of the finished window makes it opaque
  // as well; queued, so that its first picture is painted before it becomes visible.
  if (event->type() == QEvent::Expose && watched == windowHandle() && windowOpacity() < 1.0)
    QMetaObject::invokeMethod(
        this, [this] { setWindowOpacity(1.0); }, Qt::QueuedConnection);
  // Key preview: the window sees Escape and the help key before any of its controls.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      // A piece picked up with the keyboard: the board puts it back instead.
      if (ui_.ChessBrd1->KeyboardPieceHeld()) return QWidget::eventFilter(watched, event);
      close();
      return true;
    }
    if (key == Qt::Key_F1) {
      Hilfe1Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // FormClose; the window is freed once the pending messages are handled (WA_DeleteOnClose).
  QWidget::closeEvent(event);
}

void TForm1::Beenden1Click() { close(); }

void TForm1::Hilfe1Click() {
  if (!HelpHook) return;
  HelpHook->SetHelpFile(HelpPathIn(ProgramDir));
  HelpHook->ShowTopic(kHelpContext);
}

int TForm1::ItemIndex(const QRadioButton* computerItem) { return computerItem->isChecked() ? 1 : 0; }

void TForm1::UpdateListBox() {
  QStringList lines;
  ui_.ChessBrd1->GetMoveList(lines);
  refreshingList_ = true;
  ui_.ListBox1->clear();
  for (const QString& line : lines) {
    auto* item = new QListWidgetItem(line, ui_.ListBox1);
    item->setSizeHint(QSize(0, 13));
    item->setData(Qt::AccessibleTextRole, MoveLineName(line, ui_.ListBox1->count() - 1));
  }
  ui_.ListBox1->setCurrentRow(-1);
  // Nothing is selected after a refill: the newest move is brought into view.
  if (QListWidgetItem* last = ui_.ListBox1->item(ui_.ListBox1->count() - 1)) ui_.ListBox1->scrollToItem(last);
  refreshingList_ = false;
  if (!lines.isEmpty()) {
    ui_.Buttonnew->show();
    ui_.ButtonBack->setEnabled(true);
    if (ui_.ChessBrd1->RecordEndMove() > 1) ui_.ButtonForward->setEnabled(true);
  } else {
    ui_.Buttonnew->hide();
    ui_.ButtonBack->setEnabled(false);
    ui_.ButtonForward->setEnabled(false);
  }
}

void TForm1::ShowGameEnd(const QString& text) {
  GameOver = true;
  ui_.ButtonMove->hide();
  // A game being loaded reached its end in the file: no message for every end on the way; the
  // status line names how it stands, so the last end of the file stays shown.
  if (ui_.ChessBrd1->LoadingGame()) {
    ui_.Label1->setText(GameEndStatus(ui_.ChessBrd1->Game().Result()));
    ui_.Label1->adjustSize();
    return;
  }
  // On disk before the message waits for the user, who may never close it.
  KeepLastGame();
  ShowMessage(this, MessageKind::Information, "Informationen", text);
}

void TForm1::ButtonnewClick() {
  autosave_.StartNewGame();
  loadedGame_ = {};
  GameOver = false;
  ui_.Label1->clear();
  ui_.ChessBrd1->NewGame();
  UpdateListBox();
  if (ItemIndex(ui_.RadioGroup1Item1) == 1 && ItemIndex(ui_.RadioGroup2Item1) == 1) {
    ui_.ButtonMove->setText(kStart);
    ui_.ButtonMove->show();
  }
  ui_.ButtonBack->setEnabled(false);
  ui_.ButtonForward->setEnabled(false);
}

void TForm1::RadioGroup1Click() { PlayerChanged(true); }
void TForm1::RadioGroup2Click() { PlayerChanged(false); }

void TForm1::PlayerChanged(bool black) {
  const bool blackComputer = ItemIndex(ui_.RadioGroup1Item1) == 1;
  const bool whiteComputer = ItemIndex(ui_.RadioGroup2Item1) == 1;
  if (black)
    ui_.ChessBrd1->SetComputerPlaysBlack(blackComputer);
  else
    ui_.ChessBrd1->SetComputerPlaysWhite(whiteComputer);
  ui_.Buttonnew->hide();
  ShowPlayers(whiteComputer, blackComputer);
  if (blackComputer && whiteComputer) ui_.ChessBrd1->HaltEngine();
  GameOver = false;
  loadedGame_ = {};
  autosave_.StartNewGame();
  ui_.ChessBrd1->NewGame();
  UpdateListBox();
}

void TForm1::ShowPlayers(bool whiteComputer, bool blackComputer) {
  ui_.ButtonMove->setText(kStart);
  const bool anyComputer = blackComputer || whiteComputer;
  ui_.Label2->setVisible(anyComputer);
  ui_.ScrollBar1->setVisible(anyComputer);
  ui_.Label5->setVisible(anyComputer);
  ui_.ButtonMove->setVisible(blackComputer && whiteComputer);
  UpdateTippEnabled();
}

void TForm1::ButtonMoveClick() {
  if (ui_.ButtonMove->text() == kStart) {
    ui_.ButtonMove->setText(kStop);
    ui_.ChessBrd1->StartEngine();
  } else {
    ui_.ButtonMove->setText(kStart);
    ui_.ChessBrd1->HaltEngine();
  }
}

void TForm1::ButtonBackClick() {
  ui_.ChessBrd1->StepBack();
  UpdateListBox();
}

void TForm1::ButtonForwardClick() {
  ui_.ChessBrd1->StepForward();
  UpdateListBox();
}

void TForm1::ListBox1Click(int line) {
  if (line < 0) return;
  ui_.ChessBrd1->GoToMove((line + 1) / 2 + 1, line % 2 == 1);
}

void TForm1::SpinEdit1Change() {
  level_ = ui_.SpinEdit1->value();
  ui_.ChessBrd1->SetSearchDepth(level_);
}

void TForm1::ScrollBar1Change() {
  ui_.ChessBrd1->SetAnimationDelay(ui_.ScrollBar1->value());
  ui_.Label5->setText(QString::number(ui_.ScrollBar1->value()));
}

void TForm1::CheckBoxWhiteOnTopClick() { ui_.ChessBrd1->SetWhiteOnTop(ui_.CheckBoxWhiteOnTop->isChecked()); }

void TForm1::CheckBoxCoordsClick() {
  ui_.ChessBrd1->SetDisplayCoords(ui_.CheckBoxCoords->isChecked() ? DisplayCoords::All : CoordSet{0});
}

void TForm1::CheckBoxLinesClick() { ui_.ChessBrd1->SetBoardLines(ui_.CheckBoxLines->isChecked()); }

void TForm1::ComboBox2Change() { ui_.ChessBrd1->SetCustomEngine(ui_.ComboBox2->currentIndex() == 1); }

}  // namespace kalvoran::app
