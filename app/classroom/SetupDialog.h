#pragma once
// "Stellung aufbauen": a board to put pieces on, the side to move, the castling rights and the
// en-passant square beside it, and the position as a FEN line that follows every change and can
// be edited. "OK" is enabled only for a position that can be played; otherwise one sentence says
// what is wrong. The dialog changes nothing itself: the caller takes Position() when accepted.

#include <QDialog>
#include <functional>
#include <optional>

#include "app/classroom/SetupBoard.h"
#include "board/notation/Fen.h"
#include "board/view/BoardLook.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kalvoran::app {

class SetupDialog : public QDialog {
 public:
  SetupDialog(const kalvoran::notation::FenPosition& start, const kalvoran::view::BoardLook& look,
              QWidget* parent = nullptr);

  // The position as shown, its rights cleaned as the check cleans them when it can be played.
  const kalvoran::notation::FenPosition& Position() const { return position_; }
  // Whether it can be played; the sentence that says why not is ProblemText().
  bool Playable() const;
  QString ProblemText() const;

  // The parts, for the keyboard's tab order and for tests.
  SetupBoard& Board() const { return *board_; }
  // Palette: the twelve pieces "KQRBNPkqrbnp", then the eraser.
  QToolButton* PaletteButton(char letter) const;
  QPushButton* StartButton() const { return startButton_; }
  QPushButton* ClearButton() const { return clearButton_; }
  QRadioButton* WhiteToMoveButton() const { return whiteButton_; }
  QRadioButton* BlackToMoveButton() const { return blackButton_; }
  // bit: 1 White 0-0, 2 White 0-0-0, 4 Black 0-0, 8 Black 0-0-0.
  QCheckBox* CastlingBox(int bit) const;
  // "–" first, then the squares offered.
  QComboBox* EnPassantBox() const { return enPassantBox_; }
  QLineEdit* FenLine() const { return fenLine_; }
  QPushButton* OkButton() const { return okButton_; }

 private:
  void BuildPalette(class QLayout* into);
  void TakePlacement();
  void TakeFenText(const QString& text);
  void TakeSettings();
  // Shows the position in every part; the FEN line too unless it is being edited.
  void Show(bool fenLineToo);

  kalvoran::notation::FenPosition position_;
  QString fenProblem_;  // the FEN line holds no position: why
  bool showing_ = false;
  SetupBoard* board_ = nullptr;
  QButtonGroup* palette_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QRadioButton* whiteButton_ = nullptr;
  QRadioButton* blackButton_ = nullptr;
  QCheckBox* castlingBoxes_[4] = {};
  QComboBox* enPassantBox_ = nullptr;
  QLineEdit* fenLine_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

// What "Stellung aufbauen" runs instead of the modal loop while set: tests drive the dialog and
// answer with accept() or reject().
using SetupDialogHook = std::function<void(SetupDialog& dialog)>;
void SetSetupDialogHook(SetupDialogHook hook);
// Runs the dialog (or the hook); the position when the user pressed "OK".
std::optional<kalvoran::notation::FenPosition> AskSetUpPosition(QWidget* parent,
                                                                const kalvoran::notation::FenPosition& start,
                                                                const kalvoran::view::BoardLook& look);

}  // namespace kalvoran::app
