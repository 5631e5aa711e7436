// Executing a move: the board, the record, the drawing calls and the events, in a fixed order.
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

struct RookJump {
  char king;
  Square kingFrom, kingTo, rookFrom, rookTo;
  char rook;
};
constexpr RookJump kRookJumps[] = {
    {'K', Square::E1, Square::G1, Square::H1, Square::F1, 'R'},
    {'K', Square::E1, Square::C1, Square::A1, Square::D1, 'R'},
    {'k', Square::E8, Square::G8, Square::H8, Square::F8, 'r'},
    {'k', Square::E8, Square::C8, Square::A8, Square::D8, 'r'},
};

// Rights lost by moving away from a square; a capture on a corner removes nothing.
CastleSet RightsLostFrom(Square from) {
  switch (from) {
    case Square::A1: return CanStillCastle::WhiteQueenSide;
    case Square::E1: return CanStillCastle::WhiteQueenSide | CanStillCastle::WhiteKingSide;
    case Square::H1: return CanStillCastle::WhiteKingSide;
    case Square::A8: return CanStillCastle::BlackQueenSide;
    case Square::E8: return CanStillCastle::BlackQueenSide | CanStillCastle::BlackKingSide;
    case Square::H8: return CanStillCastle::BlackKingSide;
    default: return 0;
  }
}
}  // namespace

void ChessGame::PromotePawn(Square square) {
  if (!IsOnBoard(square)) return;
  // A letter that names no piece would put garbage on the board: such a choice becomes a queen.
  if (!IsPromotionLetter(promotionPiece_)) promotionPiece_ = 'q';
  const char upper = ToUpperAscii(promotionPiece_);
  board_[SquareIndex(square)] = RankOfSquare(square) == 1 ? static_cast<char>(upper + 32) : upper;
}

bool ChessGame::ExecuteMove(Square from, Square to) {
  gameEndReported_ = false;
  if (!IsLegalMove(from, to)) return false;
  const int fromIndex = SquareIndex(from);
  const int toIndex = SquareIndex(to);

  // The position the move is played from.
  {
    MoveInfo& before = Entry(currentMove_, whiteToMove_);
    RecordPosition(before);
    before.FromSq = from;
    before.ToSq = to;
    before.HasMove = true;
  }

  observer_->RepaintSquare(from);
  if (observer_->WantsAnimation(from, to)) {
    observer_->DrawGridLines();
    observer_->AnimateMove(from, to);
  }

  const char captured = board_[toIndex];
  board_[toIndex] = board_[fromIndex];
  board_[fromIndex] = ' ';
  observer_->RepaintSquare(to);
  observer_->DrawPiece(to, board_[toIndex]);
  observer_->DrawGridLines();

  if (!whiteToMove_) ++currentMove_;
  whiteToMove_ = !whiteToMove_;
  recordEndMove_ = currentMove_;
  recordEndWhite_ = whiteToMove_;

  observer_->OnLegalMove(from, to);
  if (captured != ' ') observer_->OnCapture(from, to, captured);

  const char moved = board_[toIndex];
  if ((moved == 'P' || moved == 'p') && (RankOfSquare(to) == 8 || RankOfSquare(to) == 1)) {
    char newPiece = promotionPiece_;
    observer_->OnPromotion(from, to, newPiece);
    promotionPiece_ = newPiece;
    PromotePawn(to);
    observer_->RepaintSquare(to);
    observer_->DrawPiece(to, board_[toIndex]);
    observer_->DrawGridLines();
  }

  if (to == enPassant_) {
    Square victim = Square::None;
    if (RankOfSquare(to) == 6 && board_[toIndex] == 'P') victim = SquareAt(FileOfSquare(to), 5);
    if (RankOfSquare(to) == 3 && board_[toIndex] == 'p') victim = SquareAt(FileOfSquare(to), 4);
    if (victim != Square::None) {
      observer_->OnCapture(from, to, board_[SquareIndex(victim)]);
      board_[SquareIndex(victim)] = ' ';
      observer_->RepaintSquare(victim);
      observer_->DrawGridLines();
    }
  }

  const char landed = board_[toIndex];
  if ((landed == 'P' && RankOfSquare(from) == 2 && RankOfSquare(to) == 4) ||
      (landed == 'p' && RankOfSquare(from) == 7 && RankOfSquare(to) == 5))
    enPassant_ = static_cast<Square>((fromIndex + toIndex) / 2);
  else
    enPassant_ = Square::None;

  for (const RookJump& jump : kRookJumps) {
    if (landed != jump.king || from != jump.kingFrom || to != jump.kingTo) continue;
    board_[SquareIndex(jump.rookTo)] = jump.rook;
    board_[SquareIndex(jump.rookFrom)] = ' ';
    observer_->RepaintSquare(jump.rookFrom);
    observer_->DrawPiece(jump.rookTo, jump.rook);
    observer_->DrawGridLines();
    observer_->OnCastle(from, to);
  }

  castlingAllowed_ = static_cast<CastleSet>(castlingAllowed_ & ~RightsLostFrom(from));

  const bool givesCheck = WhiteKingAttackedAfter(to, to) || BlackKingAttackedAfter(to, to);
  const bool hasReply = HasLegalMove();

  bool draw = false;
  if (givesCheck) {
    observer_->OnCheck(from, to);
    if (!hasReply && observer_->HasMateHandler()) {
      gameEndReported_ = true;
      observer_->OnMate(from, to);
    }
  } else if (!hasReply) {
    observer_->OnStaleMate(from, to);
    draw = true;
  }

  int whitePoints = 0, blackPoints = 0;
  for (int i = 1; i <= 64; ++i) {
    const char c = board_[static_cast<std::size_t>(i)];
    if (LetterColor(c) == 1) whitePoints += MaterialPoints(c);
    if (LetterColor(c) == 0) blackPoints += MaterialPoints(c);
  }
  if (whitePoints < 5 && blackPoints < 5) {
    observer_->OnNoMatingMaterial();
    draw = true;
  }

  {
    MoveInfo& after = Entry(currentMove_, whiteToMove_);
    RecordPosition(after);
    after.HasMove = false;
  }
  recordEndMove_ = currentMove_;
  recordEndWhite_ = whiteToMove_;

  if (IsThreefoldRepetition()) {
    observer_->OnThreefoldPosition();
    draw = true;
  }
  if (draw && observer_->HasDrawHandler()) {
    gameEndReported_ = true;
    observer_->OnDraw();
  }
  observer_->OnPaint();
  return true;
}

}  // namespace kalvoran::rules
