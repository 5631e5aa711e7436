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
  castlingAllowed_ = static_cast<CastleSet>(castlingAllowed_ & ~RightsLostBy(from, to));
  // The position is recorded before the game end is judged: the repetition rule counts it.
  RecordPositionReached();
  const bool givesCheck = WhiteKingAttackedAfter(to, to) || BlackKingAttackedAfter(to, to);
  JudgeResult(givesCheck);
  ReportEnd(from, to, givesCheck);
  observer_->OnPaint();
  return true;
}

void ChessGame::PlayQuietly(Square from, Square to) {
  assert(PassesMoveRules(from, to));
  MovePiece(from, to);
  if (!whiteToMove_) ++currentMove_;
  whiteToMove_ = !whiteToMove_;
  PromoteOnLastRank(from, to);
  CaptureEnPassant(from, to);
  SetEnPassantSquare(from, to);
  MoveCastlingRook(from, to);
  castlingAllowed_ = static_cast<CastleSet>(castlingAllowed_ & ~RightsLostBy(from, to));
  result_ = GameResult();
}

void ChessGame::RecordMoveFrom(Square from, Square to) {
  MoveInfo& before = Entry(currentMove_, whiteToMove_);
  RecordPosition(before);
  // What the position showed before the move: its own result, or none where it was set by hand.
  before.Result = result_;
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

void ChessGame::RecordPositionReached() {
  MoveInfo& after = Entry(currentMove_, whiteToMove_);
  RecordPosition(after);
  after.HasMove = false;
  recordEndMove_ = currentMove_;
  recordEndWhite_ = whiteToMove_;
}

// The whole result at once, so that the handler of the first end event already sees every
// reason; kept with the position's record entry for navigation.
void ChessGame::JudgeResult(bool givesCheck) {
  result_ = GameResult();
  if (!HasLegalMove()) {
    if (givesCheck)
      result_.AddMate(!whiteToMove_);
    else
      result_.AddDraw(EndReason::Stalemate);
  }
  if (TooLittleMaterial()) result_.AddDraw(EndReason::InsufficientMaterial);
  if (repetitionEndsGame_ && IsThreefoldRepetition()) result_.AddDraw(EndReason::ThreefoldRepetition);
  Entry(currentMove_, whiteToMove_).Result = result_;
}

void ChessGame::ReportEnd(Square from, Square to, bool givesCheck) {
  if (givesCheck) observer_->OnCheck(from, to);
  if (result_.Has(EndReason::Mate) && observer_->HasMateHandler()) observer_->OnMate(from, to);
  if (result_.Has(EndReason::Stalemate)) observer_->OnStaleMate(from, to);
  if (result_.Has(EndReason::InsufficientMaterial)) observer_->OnNoMatingMaterial();
  if (result_.Has(EndReason::ThreefoldRepetition)) observer_->OnThreefoldPosition();
  // At most one draw notification, however many reasons hold.
  if (result_.HasDrawReason() && observer_->HasDrawHandler()) observer_->OnDraw();
  if (result_.IsOver()) observer_->GameEnded(result_);
}

// Knight 2, bishop 3, pawn, rook and queen 5 points each.
bool ChessGame::TooLittleMaterial() const {
  int whitePoints = 0, blackPoints = 0;
  for (int i = 1; i <= 64; ++i) {
    const char c = board_[static_cast<std::size_t>(i)];
    if (LetterColor(c) == 1) whitePoints += MaterialPoints(c);
    if (LetterColor(c) == 0) blackPoints += MaterialPoints(c);
  }
  return whitePoints < 5 && blackPoints < 5;
}

}  // namespace kalvoran::rules
