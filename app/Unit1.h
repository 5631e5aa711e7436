#pragma once
// TForm1: the main window. The board on the left, the control panel on the right, the menu
// bar on top and the quit button below. The controls come from the Designer form Unit1.ui.

#include <QByteArray>
#include <QMenu>
#include <QProgressDialog>
#include <QRadioButton>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/HelpLink.h"
#include "app/MoveAnnouncer.h"
#include "app/RandomEngine.h"
#include "app/TypedMoveStatus.h"
#include "app/aids/AnalysisWindow.h"
#include "app/aids/EvaluationPlot.h"
#include "app/aids/GameReview.h"
#include "app/aids/GameReviewSearch.h"
#include "app/aids/Hint.h"
#include "app/games/Autosave.h"
#include "app/settings/OpponentChoice.h"
#include "board/ChessBrd.h"
#include "board/notation/Pgn.h"
#include "ui_Unit1.h"

namespace kalvoran::app {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and runs FormCreate. programDir: where the help folder is looked for;
  // empty for the folder of the executable.
  explicit TForm1(QWidget* parent = nullptr, QString programDir = {});
  ~TForm1() override;  // FormDestroy

  // The controls, by their names in the form.
  const Ui::TForm1& Controls() const { return ui_; }
  TChessBrd* ChessBrd1() const { return ui_.ChessBrd1; }

  // Unit state.
  QString ProgramDir;
  std::unique_ptr<HelpLink> HelpHook;
  bool GameOver = false;

  // --- handlers of the window ------------------------------------------------------------
  void FormCreate();
  void Beenden1Click();
  void Hilfe1Click();

  // --- handlers of the control panel ---------------------------------------------------
  void UpdateListBox();
  void ButtonnewClick();
  void RadioGroup1Click();
  void RadioGroup2Click();
  void ButtonMoveClick();
  void ButtonBackClick();
  void ButtonForwardClick();
  void ListBox1Click(int line);
  void SpinEdit1Change();
  void ScrollBar1Change();
  void CheckBoxWhiteOnTopClick();
  void CheckBoxCoordsClick();
  void CheckBoxLinesClick();
  void ComboBox2Change();

  // --- the "&Partie" menu (Unit1Games.cpp) ----------------------------------------------
  void Oeffnen1Click();
  void SpeichernUnter1Click();
  void PartieKopieren1Click();
  void StellungKopieren1Click();
  void Einfuegen1Click();
  void LetztePartieFortsetzen1Click();
  void Gegner1Click();
  // --- the classroom items of the "&Partie" menu (Unit1Classroom.cpp) -----------------------
  void StellungAufbauen1Click();
  void DiagrammExportieren1Click();
  void DiagrammKopieren1Click();
  void ArbeitsblattDrucken1Click();
  // Who plays the computer's side from now on; kept in the user's settings.
  void SetOpponent(const OpponentChoice& choice);
  const OpponentChoice& Opponent() const { return opponent_; }
  // Continues a kept game: it becomes the game on the board, kept from now on in a new file.
  bool ContinueKeptGame(const QString& path);
  // A PGN file becomes the game on the board (the user picks one when it holds several);
  // false, with a message, when it cannot, and then the board is untouched.
  bool OpenGameFile(const QString& path);
  bool SaveGameFile(const QString& path);
  // The game as the program writes it: its record with the players as chosen now.
  QByteArray CurrentGamePgn() const;
  // --- the "Hi&lfen" menu (Unit1Aids.cpp) -----------------------------------------------
  // "&Tipp": the engine's move at the current level, the piece first, then its target too.
  void Tipp1Click();
  // A hint can be asked for: a game going on, and a person to play in it.
  bool HintAvailable() const;
  const Hint& CurrentHint() const { return *hint_; }
  // --- "Partie auswerten" (Unit1Review.cpp) ---------------------------------------------
  // The engine evaluates every position of the record at the current level, behind a
  // progress dialog; then the plot of the evaluation shows and the move list marks the moves
  // that lost much. It all goes when the game changes.
  void PartieAuswerten1Click();
  // The review of the game on the board, or nullptr when there is none.
  const GameReviewResult* CurrentReview() const;
  EvaluationPlot* ReviewPlot() const { return reviewPlot_; }
  // --- "Hi&lfen → &Analyse" (Unit1Analysis.cpp) ------------------------------------------
  AnalysisWindow& Analysis() const { return *analysis_; }

  // The level the engine plays: the board's stored depth until the box is changed, then the
  // box's value (the board's depth follows it, cut to 1…8). The box shows its own stored value
  // from the start, which the engine does not play until it is changed.
  int Level() const { return level_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;  // key preview
  bool event(QEvent* event) override;                          // activation
  void closeEvent(QCloseEvent* event) override;                // FormClose
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ConnectControls();
  void ConnectBoard();
  void ApplyLookOfControls();
  void PlayerChanged(bool black);
  void ShowGameEnd(const QString& text);
  // The chosen item of a player selector: 1 when its "Computer" item is on.
  static int ItemIndex(const QRadioButton* computerItem);
  void BuildGameMenu();
  void BuildAidsMenu();
  // The panel's settings of the last run, or the school's; each change is kept from now on.
  void RestoreSettings();
  // The hint goes with the position it was for; "Tipp" is enabled as the game now allows.
  void AidsFollowPosition();
  // "Tipp" enabled unless both players are the computer or the game has ended.
  void UpdateTippEnabled();
  void BuildReviewItems(QMenu& menu);
  // The review's marks in the refilled move list; the review goes if the game has changed.
  void ShowReviewMarks();
  void DropReview();
  void CloseReviewProgress();
  void ShowReview(const std::vector<int>& scores);
  // The position after `moves` moves of the record on the board, as a click on its list line.
  void GoToReviewedPosition(int moves);
  // The review's marks as PGN notes, when they are to go into the game.
  std::vector<kalvoran::notation::MoveNote> ReviewNotesForPgn() const;
  // The item "&Analyse" and its window, which follows the board's positions after the hint.
  void BuildAnalysisItem(QMenu* menu);
  // Every game of a PGN text from the file `path`, or from the clipboard when it is empty.
  bool LoadPgnText(const QByteArray& text, const QString& path);
  bool LoadFenText(const QString& text);
  // withPlayers: the players come back as the game's tags name them (a PGN text); a bare
  // position keeps the players as they are.
  bool TakeGame(const kalvoran::notation::PgnGame& game, bool withPlayers);
  void TakePlayers(const kalvoran::notation::PgnGame& game);
  // What a change of players shows in the control panel; a new game is not part of it.
  void ShowPlayers(bool whiteComputer, bool blackComputer);
  void ShowProblem(const QString& text);
  // The position on the board, as FEN fields.
  kalvoran::notation::FenPosition CurrentPosition() const;
  // The current game into the user's data folder; a failure is said once per run.
  void KeepLastGame();
  void FillKeptGamesMenu();
  // At start: the status line offers the last unfinished game.
  void OfferLastGame();
  void ApplyOpponent();

  Ui::TForm1 ui_;
  RandomEngine randomEngine_;
  TypedMoveStatus typedMoveStatus_;
  std::unique_ptr<MoveAnnouncer> announcer_;
  QString programDirOverride_;
  bool refreshingList_ = false;
  int level_ = 0;
  QMenu* gameMenu_ = nullptr;
  QMenu* keptGamesMenu_ = nullptr;
  Autosave autosave_;
  QString continuing_;  // the kept file being continued, while it is opened
  // The game last loaded, whose tags go out with it until a new game begins; no tags for a
  // game begun here or a pasted position.
  kalvoran::notation::PgnGame loadedGame_;
  OpponentChoice opponent_;
  QAction* tipp_ = nullptr;
  bool hintAllowed_ = true;  // the school's settings may withhold hints
  std::unique_ptr<Hint> hint_;
  GameReviewSearch reviewSearch_;
  ReviewedRecord reviewed_;
  std::optional<GameReviewResult> review_;
  QProgressDialog* reviewProgress_ = nullptr;
  QWidget* reviewWindow_ = nullptr;
  EvaluationPlot* reviewPlot_ = nullptr;
  QAction* reviewNotes_ = nullptr;  // "Bewertung in Partie übernehmen"
  std::unique_ptr<AnalysisWindow> analysis_;
};

}  // namespace kalvoran::app
