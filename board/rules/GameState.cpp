// Position, side to move, castling rights, en-passant square and the game record.
#include <algorithm>
#include <cassert>

#include "board/rules/ChessGame.h"

namespace kalvoran::rules {

namespace {
// Only texts of 4 or 7 characters can match, so a full 64-letter placement is turned away before a
// lower-case copy is built.
bool IsStartKeyword(std::string_view text) {
  if (text.size() != 4 && text.size() != 7) return false;  // neither "init" nor "newgame"
  std::string lower;
  for (char c : text) lower += ToLowerAscii(c);
  return lower == "init" || lower == "newgame";
}
}  // namespace

ChessGame::ChessGame(GameObserver* observer) {
  observer_.Set(observer);
  board_[65] = '\0';
  // ResetGame and not NewGame: nothing is painted while the object is being built.
  ResetGame();
}

void ChessGame::SetObserver(GameObserver* observer) { observer_.Set(observer); }

std::string ChessGame::Position() const {
  std::string text(64, ' ');
  for (std::size_t i = 0; i < 64; ++i) text[i] = PieceAt(SquareAtPlacementIndex(i));
  return text;
}

void ChessGame::PlaceLetters(std::string_view placement) {
  assert(placement.size() >= 64);
  for (std::size_t i = 0; i < 64; ++i) At(SquareAtPlacementIndex(i)) = placement[i];
}

void ChessGame::SetPosition(std::string_view text) {
  // Squares past the end of a short text stay empty because all of them are cleared here first.
  std::fill(board_.begin(), board_.begin() + 65, ' ');
  board_[65] = '\0';
  const std::size_t length = std::min<std::size_t>(text.size(), 64);
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == '\0') break;
    // A character that is no piece letter still uses up its square: "rxb" puts r on a8, leaves b8
    // empty and puts b on c8.
    if (IsPieceLetter(c)) At(SquareAtPlacementIndex(i)) = c;
  }
  // The loop has already put stray letters on the board, such as the n of "init" on b8;
  // PlaceLetters overwrites all 64 squares.
  if (IsStartKeyword(text)) {
    board_[0] = '_';
    PlaceLetters(kStartPosition);
  }
  // Side to move, move number, castling rights, en-passant square and record stay as they were;
  // the old result belonged to another placement.
  result_ = GameResult();
  observer_->PaintBoard();
}

void ChessGame::SetWhiteToMove(bool value) {
  whiteToMove_ = value;
  result_ = GameResult();
}

void ChessGame::SetEnPassant(Square value) {
  if (!IsEnPassantSquare(value)) return;
  enPassant_ = value;
  result_ = GameResult();
}

void ChessGame::SetPromotionPiece(char letter) { promotionPiece_ = letter; }

void ChessGame::ResetGame() {
  board_[0] = '_';
  PlaceLetters(kStartPosition);
  board_[65] = '\0';
  whiteToMove_ = true;
  currentMove_ = 1;
  recordEndMove_ = 1;
  recordEndWhite_ = true;
  enPassant_ = Square::None;
  castlingAllowed_ |= CanStillCastle::All;
  result_ = GameResult();
  // Entries of an earlier game must never be shown, navigated to or counted as repetitions.
  for (auto& pair : record_)
    for (MoveInfo& entry : pair) entry.HasPosition = entry.HasMove = false;
}

void ChessGame::NewGame() {
  ResetGame();
  observer_->PaintBoard();
}

MoveInfo& ChessGame::Entry(int n, bool white) {
  assert(n >= 1);  // the current move number never drops below 1
  if (record_.size() < static_cast<std::size_t>(n)) record_.resize(static_cast<std::size_t>(n));
  // Black's entry of move 3 is record_[2][1].
  return record_[static_cast<std::size_t>(n - 1)][white ? 0 : 1];
}

// Unlike Entry, this never grows the record: a number outside it gives one shared blank entry.
const MoveInfo& ChessGame::RecordEntry(int n, bool white) const {
  static const MoveInfo kEmpty;
  if (n < 1 || static_cast<std::size_t>(n) > record_.size()) return kEmpty;
  return record_[static_cast<std::size_t>(n - 1)][white ? 0 : 1];
}

// The move fields and the result are left to the callers, which fill them in at different moments.
void ChessGame::RecordPosition(MoveInfo& entry) const {
  entry.Placement = Position();
  entry.Castling = castlingAllowed_;
  entry.EnPassantSq = enPassant_;
  entry.HasPosition = true;
}

}  // namespace kalvoran::rules
