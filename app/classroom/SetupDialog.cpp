/*
 * Keeps one chess position in position_ and lets a board, a piece palette, the side to move,
 * castling boxes, an en-passant list and a FEN line edit it. An edit goes into position_ first;
 * Show then trims it to what the pieces allow and writes it back to the controls. While Show does
 * so, showing_ is set, so that the signals it causes are not taken for new edits. A FEN text that
 * cannot be read leaves position_ alone and is remembered in fenProblem_, which blocks "OK" until
 * a readable text or another edit clears it. AskSetUpPosition runs the dialog and hands out the
 * checked position.
 */
#include "app/classroom/SetupDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <variant>

#include "app/DialogButtons.h"
#include "board/notation/PositionCheck.h"
#include "board/rules/Castling.h"
#include "board/view/PieceArtwork.h"

namespace kalvoran::app {

namespace {
namespace notation = kalvoran::notation;
using kalvoran::rules::Square;

// The place of a letter here is also its button's id in palette_, so PaletteButton can search this
// string. The space at the end stands for the eraser.
constexpr char kPaletteLetters[] = "KQRBNPkqrbnp ";
constexpr int kPaletteIcon = 32;
// Runs parallel to kRightNames and castlingBoxes_: entry i of all three means the same right, so
// they must be reordered together.
constexpr int kRightBits[4] = {1, 2, 4, 8};
const char* const kRightNames[4] = {"Weiß 0-0", "Weiß 0-0-0", "Schwarz 0-0", "Schwarz 0-0-0"};

// A function-local static, built at first use. An empty hook means that the dialog runs its normal
// modal loop.
SetupDialogHook& Hook() {
  static SetupDialogHook hook;
  return hook;
}

// The letter must be one of the twelve piece letters, because its place in "PNBRQK" indexes kNames
// without a check; BuildPalette handles the space before it calls this. 'q' gives kind 4, hence
// "schwarze Dame".
QString PieceName(char letter) {
  static const char* const kNames[6] = {"Bauer", "Springer", "Läufer", "Turm", "Dame", "König"};
  const int kind = static_cast<int>(std::string_view("PNBRQK").find(static_cast<char>(std::toupper(letter))));
  const bool white = std::isupper(static_cast<unsigned char>(letter)) != 0;
  const QString name = QString::fromUtf8(kNames[kind]);
  // "weißer König", "schwarze Dame", "weißer Läufer".
  const bool feminine = kind == 4;
  return QString::fromUtf8(white ? "weiß" : "schwarz") + (feminine ? "e " : "er ") + name;
}

char LetterOn(const std::string& placement, Square square) {
  return placement[kalvoran::rules::PlacementIndex(square)];
}

// The rights whose king and rook stand on their squares.
int RightsOffered(const std::string& placement) {
  // 15 is 1 + 2 + 4 + 8, so all four rights are put to the test. The placement needs its full 64
  // characters, since LetterOn indexes it directly.
  return kalvoran::rules::RightsStanding(kalvoran::rules::CastleSet{15},
                                         [&](Square s) { return LetterOn(placement, s); });
}

// The squares a double step can just have crossed, as square numbers.
std::vector<int> EnPassantOffered(notation::FenPosition position) {
  // The position came by value, so the loop can set each candidate square on this copy without
  // touching the dialog's position.
  std::vector<int> squares;
  // The pawn that moved two squares belongs to the side not to move: with White to move it crossed
  // rank 6, with Black to move rank 3.
  const int rank = position.whiteToMove ? 6 : 3;
  for (int file = 1; file <= 8; ++file) {
    position.enPassant = kalvoran::rules::SquareIndex(kalvoran::rules::SquareAt(file, rank));
    if (notation::EnPassantCanBeTrue(position)) squares.push_back(position.enPassant);
  }
  return squares;
}
}  // namespace

SetupDialog::SetupDialog(const notation::FenPosition& start, const kalvoran::view::BoardLook& look, QWidget* parent)
    : QDialog(parent), position_(start) {
  setWindowTitle("Stellung aufbauen");
  auto* columns = new QHBoxLayout;

  auto* left = new QVBoxLayout;
  board_ = new SetupBoard(look, this);
  // Placing or erasing a piece comes back through this callback, not through a Qt signal.
  board_->OnChanged = [this] { TakePlacement(); };
  left->addWidget(board_);
  auto* paletteRow = new QHBoxLayout;
  BuildPalette(paletteRow);
  left->addLayout(paletteRow);
  auto* resetRow = new QHBoxLayout;
  startButton_ = new QPushButton("Grundstellung", this);
  clearButton_ = new QPushButton("Leeren", this);
  resetRow->addWidget(startButton_);
  resetRow->addWidget(clearButton_);
  resetRow->addStretch();
  left->addLayout(resetRow);
  columns->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* side = new QGroupBox("Am Zug", this);
  auto* sideLayout = new QVBoxLayout(side);
  whiteButton_ = new QRadioButton(QString::fromUtf8("Weiß"), side);
  blackButton_ = new QRadioButton("Schwarz", side);
  sideLayout->addWidget(whiteButton_);
  sideLayout->addWidget(blackButton_);
  right->addWidget(side);
  auto* castling = new QGroupBox("Rochade", this);
  auto* castlingLayout = new QVBoxLayout(castling);
  for (int i = 0; i < 4; ++i) {
    castlingBoxes_[i] = new QCheckBox(QString::fromUtf8(kRightNames[i]), castling);
    castlingLayout->addWidget(castlingBoxes_[i]);
    connect(castlingBoxes_[i], &QCheckBox::toggled, this, [this] { TakeSettings(); });
  }
  right->addWidget(castling);
  auto* epForm = new QFormLayout;
  enPassantBox_ = new QComboBox(this);
  epForm->addRow("En passant:", enPassantBox_);
  right->addLayout(epForm);
  right->addStretch();
  columns->addLayout(right);

  auto* whole = new QVBoxLayout(this);
  whole->addLayout(columns);
  auto* fenForm = new QFormLayout;
  fenLine_ = new QLineEdit(this);
  fenForm->addRow("FEN:", fenLine_);
  whole->addLayout(fenForm);
  problem_ = new QLabel(this);
  problem_->setWordWrap(true);
  whole->addWidget(problem_);
  QDialogButtonBox* buttons = OkCancelButtons(*this, "OK");
  okButton_ = buttons->button(QDialogButtonBox::Ok);
  whole->addWidget(buttons);

  connect(startButton_, &QPushButton::clicked, this, [this] {
    position_ = notation::StartPosition();
    Show(true);
  });
  connect(clearButton_, &QPushButton::clicked, this, [this] {
    // 64 spaces make an empty board. The side to move stays as it was, while Show drops the
    // castling rights that have lost their pieces.
    position_.placement.assign(64, ' ');
    Show(true);
  });
  // Listening to White alone is enough: the two radio buttons share a parent and exclude each
  // other, so choosing Black switches White off and fires this too.
  connect(whiteButton_, &QRadioButton::toggled, this, [this] { TakeSettings(); });
  connect(enPassantBox_, &QComboBox::currentIndexChanged, this, [this] { TakeSettings(); });
  // textEdited fires for typing but not for setText, so the FEN line Show writes is not parsed
  // again.
  connect(fenLine_, &QLineEdit::textEdited, this, &SetupDialog::TakeFenText);

  // A start position without exactly 64 squares is replaced before the first Show, which reads
  // squares by index.
  if (position_.placement.size() != 64) position_ = notation::StartPosition();
  Show(true);
}

void SetupDialog::BuildPalette(QLayout* into) {
  palette_ = new QButtonGroup(this);
  for (int i = 0; kPaletteLetters[i] != '\0'; ++i) {
    const char letter = kPaletteLetters[i];
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setAutoRaise(true);
    if (letter == ' ') {
      button->setText("Radierer");
      button->setToolTip("Radierer: leert das Feld");
    } else {
      const QString name = PieceName(letter);
      button->setToolTip(name);
      button->setAccessibleName(name);
      // Same numbering as in PieceName: 'P' is 0 and 'K' is 5. Colour is passed separately, 0 for
      // White and 1 for Black; if no image comes back, the button shows the bare letter.
      const int kind = static_cast<int>(std::string_view("PNBRQK").find(static_cast<char>(std::toupper(letter))));
      const QImage art = kalvoran::view::RenderPieceArtwork(std::isupper(letter) ? 0 : 1, kind, kPaletteIcon);
      if (art.isNull())
        button->setText(QString(QLatin1Char(letter)));
      else
        button->setIcon(QIcon(QPixmap::fromImage(art)));
      button->setIconSize(QSize(kPaletteIcon, kPaletteIcon));
    }
    palette_->addButton(button, i);
    into->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, letter] { board_->SetChosenPiece(letter); });
  }
  // The board's own choice decides which button starts pressed, so both agree before the first
  // click. That letter must be in the palette, as PaletteButton answers null for others.
  PaletteButton(board_->ChosenPiece())->setChecked(true);
}

QToolButton* SetupDialog::PaletteButton(char letter) const {
  // 'q' is found at 7, which is the id its button got in BuildPalette.
  const std::size_t i = std::string_view(kPaletteLetters).find(letter);
  return i == std::string_view::npos ? nullptr : static_cast<QToolButton*>(palette_->button(static_cast<int>(i)));
}

// Takes a single right, not a set: 4 gives the third box, while 3 matches none and gives null.
QCheckBox* SetupDialog::CastlingBox(int bit) const {
  for (int i = 0; i < 4; ++i)
    if (kRightBits[i] == bit) return castlingBoxes_[i];
  return nullptr;
}

// fenProblem_ is asked first because position_ still holds the last readable position while the
// FEN line is broken, and that one may well be playable.
bool SetupDialog::Playable() const {
  return fenProblem_.isEmpty() && std::holds_alternative<notation::FenPosition>(notation::CheckPosition(position_));
}

// An unreadable FEN line outranks faults of the position behind it. An empty text means there is
// nothing to object to, and Show enables "OK" by it.
QString SetupDialog::ProblemText() const {
  if (!fenProblem_.isEmpty()) return fenProblem_;
  const auto checked = notation::CheckPosition(position_);
  if (const auto* fault = std::get_if<notation::PositionFault>(&checked))
    return QString::fromStdString(notation::GermanText(*fault));
  return {};
}

void SetupDialog::TakePlacement() {
  position_.placement = board_->Placement();
  Show(true);
}

void SetupDialog::TakeSettings() {
  // Show changes these controls one after another; reading them halfway would mix old and new
  // settings into position_.
  if (showing_) return;
  position_.whiteToMove = whiteButton_->isChecked();
  // Rebuilt from nothing, so an unchecked box loses its bit: White 0-0 and Black 0-0-0 together
  // give 1 | 8 = 9.
  position_.castling = 0;
  for (int i = 0; i < 4; ++i)
    if (castlingBoxes_[i]->isChecked()) position_.castling |= static_cast<std::uint8_t>(kRightBits[i]);
  position_.enPassant = enPassantBox_->currentData().toInt();
  Show(true);
}

void SetupDialog::TakeFenText(const QString& text) {
  std::string error;
  const std::optional<notation::FenPosition> parsed = notation::ParseFen(text.trimmed().toStdString(), error);
  if (!parsed) {
    fenProblem_ = QString::fromStdString(notation::GermanFenMessage(error));
    // Without rewriting the FEN line, so the faulty text stays for the user to correct and
    // fenProblem_ survives.
    Show(false);
    return;
  }
  fenProblem_.clear();
  position_ = *parsed;
  // The typed text stays as it is even where Show takes rights out of position_ that the pieces do
  // not support.
  Show(false);
}

void SetupDialog::Show(bool fenLineToo) {
  showing_ = true;
  const std::string& placement = position_.placement;
  // Rights and the en-passant square only where the pieces allow them.
  const int offered = RightsOffered(placement);
  // A right is lost for good with its piece: if 15 meets an offer of 14, 14 remains, and putting
  // the rook back enables the box but does not check it.
  position_.castling &= static_cast<std::uint8_t>(offered);
  const std::vector<int> squares = EnPassantOffered(position_);
  // Falling back to 0, the value of the "–" entry, guarantees that findData below finds an entry
  // to select.
  if (std::find(squares.begin(), squares.end(), position_.enPassant) == squares.end()) position_.enPassant = 0;

  board_->SetPlacement(placement);
  (position_.whiteToMove ? whiteButton_ : blackButton_)->setChecked(true);
  for (int i = 0; i < 4; ++i) {
    castlingBoxes_[i]->setEnabled((offered & kRightBits[i]) != 0);
    castlingBoxes_[i]->setChecked((position_.castling & kRightBits[i]) != 0);
  }
  // Clearing and refilling changes the current index and so fires TakeSettings, which without
  // showing_ would overwrite position_.enPassant with 0.
  enPassantBox_->clear();
  enPassantBox_->addItem(QString::fromUtf8("–"), 0);
  for (const int square : squares)
    enPassantBox_->addItem(
        QString::fromStdString(kalvoran::rules::SquareName(kalvoran::rules::SquareFromIndex(square))), square);
  enPassantBox_->setCurrentIndex(enPassantBox_->findData(position_.enPassant));
  enPassantBox_->setEnabled(!squares.empty());
  if (fenLineToo) {
    // The line is about to be written from position_, so an earlier reading error no longer
    // applies. This must come before ProblemText, which would still report it.
    fenProblem_.clear();
    fenLine_->setText(QString::fromStdString(notation::WriteFen(position_)));
  }
  const QString problem = ProblemText();
  problem_->setText(problem);
  okButton_->setEnabled(problem.isEmpty());
  showing_ = false;
}

void SetSetupDialogHook(SetupDialogHook hook) { Hook() = std::move(hook); }

std::optional<notation::FenPosition> AskSetUpPosition(QWidget* parent, const notation::FenPosition& start,
                                                      const kalvoran::view::BoardLook& look) {
  SetupDialog dialog(start, look, parent);
  if (Hook())
    Hook()(dialog);
  else
    dialog.exec();
  // Acceptance alone is not enough, since a hook can call accept() while "OK" is disabled.
  if (dialog.result() != QDialog::Accepted || !dialog.Playable()) return std::nullopt;
  // Playable has just shown that the check yields a position, so std::get cannot throw here. The
  // check's own result is returned, not the raw position_.
  return std::get<notation::FenPosition>(notation::CheckPosition(dialog.Position()));
}

}  // namespace kalvoran::app
