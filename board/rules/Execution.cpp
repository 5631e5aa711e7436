// Executing a move: the board, the record, the drawing calls and the events, in a fixed order.
#include <cassert>

#include "board/rules/Castling.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::rules {

namespace {
int MaterialPoints(char letter) {
  switch (ToLowerAscii(letter)) {
    case 'n': return 2;
    case 'b': return 3;
    case 'p':
    case 'r':
    case 'q': return 5;
    default: return 0;
  }
}

bool IsPromotionLetter(char c) {
  const char lower = ToLowerAscii(c);
  return lower == 'q' || lower == 'r' || lower == 'b' || lower == 'n';
}

}  // namespace

void ChessGame::PromotePawn(Square square) {
  assert(IsOnBoard(square));
  // A letter that names no piece would put garbage on the board: such a choice becomes a queen.
  if (!IsPromotionLetter(promotionPiece_)) promotionPiece_ = 'q';
  const char upper = ToUpperAscii(promotionPiece_);
  board_[SquareIndex(square)] = RankOfSquare(square) == 1 ? static_cast<char>(upper + 32) : upper;
}

// The procedure of a move, step by step; each step draws what it changed and raises its events.
bool ChessGame::ExecuteMove(Square from, Square to) {
  if (!IsLegalMove(from, to)) return false;
  RecordMoveFrom(from, to);
  ShowDeparture(from, to);
  const char captured = MovePiece(from, to);
  PassTheTurn();
  observer_->OnLegalMove(from, to);
  if (captured != ' ') observer_->OnCapture(from, to, captured);
  PromoteOnLastRank(from, to);
  CaptureEnPassant(from, to);
  SetEnPassantSquare(from, to);
  MoveCastlingRook(from, to);
  castlingAllowed_ = static_cast<CastleSet>(castlingAllowed_ & ~RightsLostFrom(from));
  bool draw = ReportCheckMateOrStalemate(from, to);
  draw = ReportNoMatingMaterial() || draw;
  RecordPositionReached();
  draw = ReportRepetition() || draw;
  // At most one draw notification, however many reasons hold.
  if (draw && observer_->HasDrawHandler()) observer_->OnDraw();
  observer_->OnPaint();
  return true;
}

void ChessGame::RecordMoveFrom(Square from, Square to) {
  MoveInfo& before = Entry(currentMove_, whiteToMove_);
  RecordPosition(before);
  before.FromSq = from;
  before.ToSq = to;
  before.HasMove = true;
}

void ChessGame::ShowDeparture(Square from, Square to) {
  observer_->RepaintSquare(from);
  if (observer_->WantsAnimation(from, to)) {
    observer_->DrawGridLines();
    observer_->AnimateMove(from, to);
  }
}

char ChessGame::MovePiece(Square from, Square to) {
  assert(IsOnBoard(from) && IsOnBoard(to));
  const char captured = At(to);
  At(to) = At(from);
  At(from) = ' ';
  ShowPiece(to);
  return captured;
}

void ChessGame::ShowPiece(Square square) {
  observer_->RepaintSquare(square);
  observer_->DrawPiece(square, At(square));
  observer_->DrawGridLines();
}

void ChessGame::PassTheTurn() {
  if (!whiteToMove_) ++currentMove_;
  whiteToMove_ = !whiteToMove_;
  recordEndMove_ = currentMove_;
  recordEndWhite_ = whiteToMove_;
}

void ChessGame::PromoteOnLastRank(Square from, Square to) {
  const char moved = At(to);
  if ((moved != 'P' && moved != 'p') || (RankOfSquare(to) != 8 && RankOfSquare(to) != 1)) return;
  char newPiece = promotionPiece_;
  observer_->OnPromotion(from, to, newPiece);
  promotionPiece_ = newPiece;
  PromotePawn(to);
  ShowPiece(to);
}

void ChessGame::CaptureEnPassant(Square from, Square to) {
  if (to != enPassant_) return;
  // The pawn that made the double step stands behind the target, seen from the capturer.
  Square victim = Square::None;
  if (RankOfSquare(to) == 6 && At(to) == 'P') victim = SquareAt(FileOfSquare(to), 5);
  if (RankOfSquare(to) == 3 && At(to) == 'p') victim = SquareAt(FileOfSquare(to), 4);
  if (victim == Square::None) return;
  observer_->OnCapture(from, to, At(victim));
  At(victim) = ' ';
  observer_->RepaintSquare(victim);
  observer_->DrawGridLines();
}

void ChessGame::SetEnPassantSquare(Square from, Square to) {
  const char landed = At(to);
  const bool doubleStep = (landed == 'P' && RankOfSquare(from) == 2 && RankOfSquare(to) == 4) ||
                          (landed == 'p' && RankOfSquare(from) == 7 && RankOfSquare(to) == 5);
  enPassant_ = doubleStep ? static_cast<Square>((SquareIndex(from) + SquareIndex(to)) / 2) : Square::None;
}

void ChessGame::MoveCastlingRook(Square from, Square to) {
  const Castling* castling = CastlingFor(from, to);
  if (castling == nullptr || At(to) != castling->king) return;
  At(castling->rookTo) = castling->rook;
  At(castling->rookFrom) = ' ';
  observer_->RepaintSquare(castling->rookFrom);
  observer_->DrawPiece(castling->rookTo, castling->rook);
  observer_->DrawGridLines();
  observer_->OnCastle(from, to);
}

bool ChessGame::ReportCheckMateOrStalemate(Square from, Square to) {
  const bool givesCheck = WhiteKingAttackedAfter(to, to) || BlackKingAttackedAfter(to, to);
  const bool hasReply = HasLegalMove();
  if (givesCheck) {
    observer_->OnCheck(from, to);
    if (!hasReply && observer_->HasMateHandler()) observer_->OnMate(from, to);
    return false;
  }
  if (hasReply) return false;
  observer_->OnStaleMate(from, to);
  return true;
}

bool ChessGame::ReportNoMatingMaterial() {
  int whitePoints = 0, blackPoints = 0;
  for (int i = 1; i <= 64; ++i) {
    const char c = board_[static_cast<std::size_t>(i)];
    if (LetterColor(c) == 1) whitePoints += MaterialPoints(c);
    if (LetterColor(c) == 0) blackPoints += MaterialPoints(c);
  }
  if (whitePoints >= 5 || blackPoints >= 5) return false;
  observer_->OnNoMatingMaterial();
  return true;
}

void ChessGame::RecordPositionReached() {
  MoveInfo& after = Entry(currentMove_, whiteToMove_);
  RecordPosition(after);
  after.HasMove = false;
  recordEndMove_ = currentMove_;
  recordEndWhite_ = whiteToMove_;
}

bool ChessGame::ReportRepetition() {
  if (!IsThreefoldRepetition()) return false;
  observer_->OnThreefoldPosition();
  return true;
}

}  // namespace kalvoran::rules
