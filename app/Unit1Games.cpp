// TForm1: the "&Partie" menu. Games go out as PGN to files and the clipboard, positions as
// FEN; both come back in as a new game, replayed move by move through the board. The current
// game is kept in the user's data folder after every move, so closing or a crash loses none.
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenuBar>
#include <QSignalBlocker>
#include <variant>

#include "app/GameDialogs.h"
#include "app/MessageBox.h"
#include "app/Unit1.h"
#include "app/games/GameFiles.h"
#include "app/games/PlayerTags.h"
#include "app/settings/LockedControls.h"
#include "app/settings/ProgramSettings.h"
#include "app/settings/SettingKeys.h"
#include "board/notation/Fen.h"
#include "board/notation/PositionCheck.h"

namespace kalvoran::app {

namespace {
namespace notation = kalvoran::notation;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A pasted text is a position when it is one line of FEN fields; anything else is read as PGN.
bool LooksLikeFen(const QString& text) {
  return text.contains('/') && !text.contains('\n') && !text.contains('[') && !text.contains('.');
}

// "1 Zug", "12 Züge".
QString MovesText(int moves) { return moves == 1 ? QString("1 Zug") : QString::fromUtf8("%1 Züge").arg(moves); }

std::vector<GameListRow> ListRows(const std::vector<notation::PgnEntry>& entries) {
  std::vector<GameListRow> rows;
  for (const notation::PgnEntry& entry : entries) {
    if (const auto* game = std::get_if<notation::PgnGame>(&entry))
      rows.push_back({FromUtf8(game->Tag("White")), FromUtf8(game->Tag("Black")), FromUtf8(game->Tag("Date")),
                      FromUtf8(game->result)});
    else
      rows.push_back({"—", "—", "", "fehlerhaft"});
  }
  return rows;
}
}  // namespace

void TForm1::BuildGameMenu() {
  gameMenu_ = ui_.bsSkinMainMenuBar1->addMenu("&Partie");
  gameMenu_->setObjectName("Partie1");
  struct Item {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    void (TForm1::*handler)();
    bool separatorBefore;
  };
  const Item items[] = {
      {"Oeffnen1", "&Öffnen…", QKeySequence("Ctrl+O"), &TForm1::Oeffnen1Click, false},
      {"SpeichernUnter1", "&Speichern unter…", QKeySequence("Ctrl+S"), &TForm1::SpeichernUnter1Click, false},
      {"PartieKopieren1", "Partie &kopieren (PGN)", QKeySequence("Ctrl+C"), &TForm1::PartieKopieren1Click, true},
      {"StellungKopieren1", "S&tellung kopieren (FEN)", QKeySequence("Ctrl+Shift+C"), &TForm1::StellungKopieren1Click,
       false},
      {"Einfuegen1", "&Einfügen (PGN oder FEN)", QKeySequence("Ctrl+V"), &TForm1::Einfuegen1Click, false},
      {"StellungAufbauen1", "Stellung &aufbauen…", QKeySequence(), &TForm1::StellungAufbauen1Click, true},
      {"DiagrammExportieren1", "&Diagramm exportieren…", QKeySequence(), &TForm1::DiagrammExportieren1Click, false},
      {"DiagrammKopieren1", "&Diagramm kopieren", QKeySequence(), &TForm1::DiagrammKopieren1Click, false},
      {"LetztePartieFortsetzen1", "&Letzte Partie fortsetzen", QKeySequence("Ctrl+L"),
       &TForm1::LetztePartieFortsetzen1Click, true},
  };
  for (const Item& item : items) {
    if (item.separatorBefore) gameMenu_->addSeparator();
    QAction* action = gameMenu_->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(item.name);
    action->setShortcut(item.shortcut);
    connect(action, &QAction::triggered, this, item.handler);
  }
  keptGamesMenu_ = gameMenu_->addMenu(QString::fromUtf8("&Frühere Partien"));
  keptGamesMenu_->setObjectName("FrueherePartien1");
  connect(keptGamesMenu_, &QMenu::aboutToShow, this, &TForm1::FillKeptGamesMenu);
  gameMenu_->addSeparator();
  QAction* opponent = gameMenu_->addAction(QString::fromUtf8("&Gegner…"));
  opponent->setObjectName("Gegner1");
  connect(opponent, &QAction::triggered, this, &TForm1::Gegner1Click);
  if (ProgramSettings().Locked(keys::kOpponent)) ShowLocked(*opponent);
}

void TForm1::FillKeptGamesMenu() {
  keptGamesMenu_->clear();
  const std::vector<KeptGame> games = autosave_.Games();
  if (games.empty()) keptGamesMenu_->addAction("Es ist noch keine Partie gespeichert.")->setEnabled(false);
  for (const KeptGame& game : games) {
    const QString text = QString::fromUtf8("%1 – %2 – %3, %4, %5")
                             .arg(QLocale(QLocale::German).toString(game.saved, "dd.MM.yyyy HH:mm"), game.white,
                                  game.black, MovesText(game.moves), game.result);
    connect(keptGamesMenu_->addAction(text), &QAction::triggered, this,
            [this, path = game.path] { ContinueKeptGame(path); });
  }
}

void TForm1::OfferLastGame() {
  const std::vector<KeptGame> games = autosave_.Games();
  if (games.empty() || games.front().result != "*" || games.front().moves == 0) return;
  ui_.Label1->setText(
      QString::fromUtf8("Letzte Partie: %1 – Strg+L zum Fortsetzen").arg(MovesText(games.front().moves)));
  ui_.Label1->adjustSize();
}

// --- Out -------------------------------------------------------------------------------------

QByteArray TForm1::CurrentGamePgn() const {
  notation::PgnTags tags;
  tags.date = QDate::currentDate().toString("yyyy.MM.dd").toStdString();
  const auto player = [this](const QRadioButton* computerItem) {
    return ItemIndex(computerItem) == 1 ? "Computer (Stufe " + std::to_string(Level()) + ")" : std::string("Mensch");
  };
  tags.white = player(ui_.RadioGroup2Item1);
  tags.black = player(ui_.RadioGroup1Item1);
  // A loaded game goes out with its own tags; with its own result too while its moves are still
  // the ones loaded.
  const kalvoran::rules::ChessGame& game = ui_.ChessBrd1->Game();
  tags.kept = loadedGame_.tags;
  if (!tags.kept.empty() && loadedGame_.stoppedAtMove == 0 && notation::RecordedMoves(game) == loadedGame_.moves)
    tags.result = loadedGame_.Tag("Result").empty() ? loadedGame_.result : loadedGame_.Tag("Result");
  return QByteArray::fromStdString(notation::WritePgn(game, tags));
}

void TForm1::SpeichernUnter1Click() {
  const QString path = AskFileName(this, FileQuestion::Save);
  if (!path.isEmpty()) SaveGameFile(path);
}

bool TForm1::SaveGameFile(const QString& path) {
  if (WriteGameFile(path, CurrentGamePgn())) return true;
  ShowProblem("Die Datei " + QuotedFileName(path) + " kann nicht geschrieben werden.");
  return false;
}

void TForm1::PartieKopieren1Click() { QGuiApplication::clipboard()->setText(QString::fromUtf8(CurrentGamePgn())); }

void TForm1::StellungKopieren1Click() {
  QGuiApplication::clipboard()->setText(FromUtf8(notation::WriteFen(ui_.ChessBrd1->Game())));
}

void TForm1::KeepLastGame() {
  const std::optional<QString> failure = autosave_.Keep(CurrentGamePgn());
  // Said once per run of the program: play goes on, and the status line is the user's again.
  static bool failureSaid = false;
  if (!failure || failureSaid) return;
  failureSaid = true;
  QString reason = *failure;
  while (reason.endsWith('.')) reason.chop(1);
  ui_.Label1->setText(QString::fromUtf8("Automatisches Speichern nicht möglich: %1.").arg(reason));
  ui_.Label1->adjustSize();
}

// --- In --------------------------------------------------------------------------------------

void TForm1::Oeffnen1Click() {
  const QString path = AskFileName(this, FileQuestion::Open);
  if (!path.isEmpty()) OpenGameFile(path);
}

bool TForm1::OpenGameFile(const QString& path) {
  const std::optional<QByteArray> text = ReadGameFile(path);
  if (!text) {
    ShowProblem("Die Datei " + QuotedFileName(path) + " kann nicht gelesen werden.");
    return false;
  }
  return LoadPgnText(*text, path);
}

void TForm1::LetztePartieFortsetzen1Click() {
  const std::vector<KeptGame> games = autosave_.Games();
  if (games.empty()) {
    ShowProblem("Es ist noch keine Partie gespeichert.");
    return;
  }
  ContinueKeptGame(games.front().path);
}

bool TForm1::ContinueKeptGame(const QString& path) {
  continuing_ = path;
  const bool taken = OpenGameFile(path);
  continuing_.clear();
  return taken;
}

void TForm1::Einfuegen1Click() {
  const QString text = QGuiApplication::clipboard()->text().trimmed();
  if (LooksLikeFen(text))
    LoadFenText(text);
  else
    LoadPgnText(text.toUtf8(), {});
}

bool TForm1::LoadPgnText(const QByteArray& text, const QString& path) {
  // The window plays on from the game it loads, so it stops where our own rules end the game.
  const std::vector<notation::PgnEntry> entries =
      notation::ReadPgn(std::string_view(text.constData(), text.size()), notation::GameEnd::ProgramRules);
  if (entries.empty()) {
    ShowProblem((path.isEmpty() ? QString("Die Zwischenablage") : "Die Datei " + QuotedFileName(path)) +
                " enthält keine Partie.");
    return false;
  }
  std::size_t index = 0;
  if (entries.size() > 1) {
    const std::optional<int> chosen = AskWhichGame(this, ListRows(entries));
    if (!chosen || *chosen < 0 || static_cast<std::size_t>(*chosen) >= entries.size()) return false;
    index = static_cast<std::size_t>(*chosen);
  }
  if (const auto* error = std::get_if<notation::PgnError>(&entries[index])) {
    // A file's game is named by the file and its number in it.
    ShowProblem((path.isEmpty() ? QString() : "Datei " + QuotedFileName(path) + ", ") + FromUtf8(error->GermanText()));
    return false;
  }
  return TakeGame(std::get<notation::PgnGame>(entries[index]), true);
}

bool TForm1::LoadFenText(const QString& text) {
  std::string unused;
  const std::optional<notation::FenPosition> position = notation::ParseFen(text.toStdString(), unused);
  if (!position) {
    ShowProblem("Die Stellung (FEN) ist ungültig: Der Text ist keine Stellung.");
    return false;
  }
  auto checked = notation::CheckPosition(*position);
  if (const auto* fault = std::get_if<notation::PositionFault>(&checked)) {
    ShowProblem("Die Stellung (FEN) ist ungültig: " + FromUtf8(notation::GermanText(*fault)));
    return false;
  }
  notation::PgnGame game;
  game.start = std::get<notation::FenPosition>(std::move(checked));
  return TakeGame(game, false);
}

bool TForm1::TakeGame(const notation::PgnGame& game, bool withPlayers) {
  // As "&Neu" does, but the handlers see the loaded moves on the way, without messages.
  const bool wasOver = GameOver;
  const QString status = ui_.Label1->text();
  GameOver = false;
  ui_.Label1->clear();
  if (!ui_.ChessBrd1->LoadGame(game.start, game.moves)) {
    GameOver = wasOver;
    ui_.Label1->setText(status);
    ShowProblem("Die Partie lässt sich nach unseren Regeln nicht nachspielen.");
    return false;
  }
  loadedGame_ = game;
  // A game taken in is kept in a file of its own: the game kept before it stays as it was.
  autosave_.StartNewGame(continuing_);
  if (withPlayers) TakePlayers(game);
  ui_.ButtonBack->setEnabled(false);
  ui_.ButtonForward->setEnabled(false);
  UpdateListBox();
  if (ItemIndex(ui_.RadioGroup1Item1) == 1 && ItemIndex(ui_.RadioGroup2Item1) == 1) {
    ui_.ButtonMove->setText("&Start");
    ui_.ButtonMove->setVisible(!GameOver);
  }
  KeepLastGame();
  if (game.stoppedAtMove != 0)
    ShowMessage(this, MessageKind::Information, "Informationen",
                QString("Nach unseren Regeln endet die Partie bei Zug %1 durch dreifache Stellungswiederholung, "
                        "die weiteren Züge wurden nicht geladen.")
                    .arg(game.stoppedAtMove));
  return true;
}

void TForm1::TakePlayers(const notation::PgnGame& game) {
  PlayerTag white = ReadPlayerTag(game.Tag("White"));
  PlayerTag black = ReadPlayerTag(game.Tag("Black"));
  // What the school's settings fix stays as it is.
  const ProgramSettings settings;
  if (settings.Locked(keys::kWhitePlayer)) white.computer = ItemIndex(ui_.RadioGroup2Item1) == 1;
  if (settings.Locked(keys::kBlackPlayer)) black.computer = ItemIndex(ui_.RadioGroup1Item1) == 1;
  if (settings.Locked(keys::kLevel)) white.level = black.level = 0;
  if (const int level = white.computer ? white.level : black.level; level != 0) {
    const QSignalBlocker quiet(ui_.SpinEdit1);
    ui_.SpinEdit1->setValue(level);
    SpinEdit1Change();
  }
  {
    // Only the board is told below: a change of players in the panel would start a new game.
    const QSignalBlocker w0(ui_.RadioGroup2Item0), w1(ui_.RadioGroup2Item1);
    const QSignalBlocker b0(ui_.RadioGroup1Item0), b1(ui_.RadioGroup1Item1);
    (white.computer ? ui_.RadioGroup2Item1 : ui_.RadioGroup2Item0)->setChecked(true);
    (black.computer ? ui_.RadioGroup1Item1 : ui_.RadioGroup1Item0)->setChecked(true);
  }
  ShowPlayers(white.computer, black.computer);
  // Each halts and starts again: a computer whose turn it is moves.
  ui_.ChessBrd1->SetComputerPlaysWhite(white.computer);
  ui_.ChessBrd1->SetComputerPlaysBlack(black.computer);
  if (white.computer && black.computer) ui_.ChessBrd1->HaltEngine();  // both wait for "&Start"
}

void TForm1::ShowProblem(const QString& text) { ShowMessage(this, MessageKind::Information, "Informationen", text); }

}  // namespace kalvoran::app
