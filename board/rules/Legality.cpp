// Whether a move, given as two squares, may be played now.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "board/rules/Castling.h"
#include "board/rules/ChessGame.h"
#include "board/rules/Steps.h"

namespace kalvoran::rules {

namespace {
// Callers may pass a file or rank just outside 1…8: the '\0' they get back equals no piece letter.
char LetterOn(const ChessGame::BoardArray& board, int file, int rank) {
  const Square s = SquareAt(file, rank);
  return s == Square::None ? '\0' : board[SquareIndex(s)];
}

// The squares (indexes 1…64) that the steps lead to from every square, as a table built once:
// for each of the `Count` steps, the squares along its line (or only the first one), nearest
// first, ending with 0.
template <std::size_t Count>
constexpr auto StepTable(const int (&steps)[Count][2], bool whole) {
  // Indexed by start square, then step, then distance. A line holds at most seven squares, so the
  // eighth slot keeps the closing 0; row 0 belongs to no square.
  std::array<std::array<std::array<std::uint8_t, 8>, Count>, 65> table{};
  for (int index = 1; index <= 64; ++index) {
    const Square from = SquareFromIndex(index);
    for (std::size_t d = 0; d < Count; ++d) {
      std::size_t k = 0;
      // A step of one rank down from a8 gives 9, 17, 25, 33, 41, 49, 57, 0. With `whole` false the
      // test k == 0 ends the line after its first square.
      for (int f = FileOfSquare(from) + steps[d][0], r = RankOfSquare(from) + steps[d][1];
           f >= 1 && f <= 8 && r >= 1 && r <= 8 && (whole || k == 0); f += steps[d][0], r += steps[d][1])
        table[static_cast<std::size_t>(index)][d][k++] = static_cast<std::uint8_t>(SquareIndex(SquareAt(f, r)));
    }
  }
  return table;
}
constexpr auto kDiagonalLines = StepTable(kDiagonalSteps, true);
constexpr auto kOrthogonalLines = StepTable(kOrthogonalSteps, true);
constexpr auto kKnightSquares = StepTable(kKnightSteps, false);

// Does a sliding attacker (or the enemy king next door) reach the king along these lines?
template <class Lines>
bool LineAttack(const ChessGame::BoardArray& board, const Lines& lines, char slider1, char slider2, char enemyKing) {
  for (const auto& line : lines) {
    for (std::size_t k = 0; line[k] != 0; ++k) {
      const char c = board[line[k]];
      // The attackers are tested before the blocking rule, since an attacker is itself a piece on
      // the line. Any other piece shields the king, and so does the enemy king unless it stands
      // right beside him.
      if (c == slider1 || c == slider2 || (k == 0 && c == enemyKing)) return true;
      if (c != ' ') break;
    }
  }
  return false;
}
}  // namespace

bool ChessGame::IsThreefoldRepetition() const {
  const MoveInfo& current = RecordEntry(currentMove_, whiteToMove_);
  // A position that was never recorded in this game (a side change made by hand) has no
  // history to repeat.
  if (!current.HasPosition) return false;
  // Counts the earlier entries only: two of them plus the current position make three.
  int count = 0;
  int n = currentMove_;
  bool white = whiteToMove_;
  // Walks back one half-move at a time: from move 3 with White to move it visits 2 Black, 2 White,
  // 1 Black and 1 White, then stops. Entries after the current position, left there by stepping
  // back, are not looked at. Only the placements are compared, not the castling rights or the
  // en-passant square.
  while (!(n == 1 && white)) {
    if (white) {
      --n;
      white = false;
    } else {
      white = true;
    }
    const MoveInfo& entry = RecordEntry(n, white);
    if (entry.HasPosition && entry.Placement == current.Placement && ++count >= 2) return true;
  }
  return false;
}

// Adds the repetition rule to PassesMoveRules: once a third repetition ends the game, no move is
// legal.
bool ChessGame::IsLegalMove(Square from, Square to) const {
  if (!IsOnBoard(from) || !IsOnBoard(to)) return false;
  if (repetitionEndsGame_ && IsThreefoldRepetition()) return false;
  return PassesMoveRules(from, to);
}

bool ChessGame::PassesMoveRules(Square from, Square to) const {
  if (!IsOnBoard(from) || !IsOnBoard(to)) return false;
  const int mover = PieceColorAt(from);
  // An empty square has colour −1, which equals neither side, so it is refused here as well.
  if (mover != (whiteToMove_ ? 1 : 0)) return false;
  if (PieceColorAt(to) == mover) return false;
  bool moves = false;
  switch (ToLowerAscii(board_[SquareIndex(from)])) {
    case 'p': moves = ValidPawnMove(from, to); break;
    case 'n': moves = ValidKnightMove(from, to); break;
    case 'b': moves = ValidBishopMove(from, to); break;
    case 'r': moves = ValidRookMove(from, to); break;
    case 'q': moves = ValidQueenMove(from, to); break;
    case 'k': moves = ValidKingMove(from, to); break;
    default: break;
  }
  if (!moves) return false;
  // Comes last because it copies the board. It refuses moves of a pinned piece, moves that leave a
  // check standing and king steps onto an attacked square.
  return mover == 1 ? !WhiteKingAttackedAfter(from, to) : !BlackKingAttackedAfter(from, to);
}

// Leaves the repetition rule out on purpose: JudgeResult reads "no legal move" as mate or
// stalemate, and a mere repetition must not look like either.
bool ChessGame::HasLegalMove() const {
  const int side = whiteToMove_ ? 1 : 0;
  Targets targets{};
  for (int f = 1; f <= 64; ++f) {
    const Square from = SquareFromIndex(f);
    if (PieceColorAt(from) == side && TargetsPassingRules(from, Square::None, targets) > 0) return true;
  }
  return false;
}

bool ChessGame::ValidPawnMove(Square from, Square to) const {
  if (!IsOnBoard(from) || !IsOnBoard(to)) return false;
  const int color = PieceColorAt(from);
  if (color < 0) return false;
  const bool white = color == 1;
  const int forward = white ? 1 : -1;
  const int df = std::abs(FileOfSquare(to) - FileOfSquare(from));
  const char target = board_[SquareIndex(to)];
  if (RankOfSquare(to) == RankOfSquare(from) + forward) {
    if (df == 0) return target == ' ';
    // A diagonal step needs an enemy piece on the target, or the en-passant square, which is
    // empty.
    if (df == 1) return LetterColor(target) == (white ? 0 : 1) || to == enPassant_;
    return false;
  }
  const int startRank = white ? 2 : 7;
  const int doubleRank = white ? 4 : 5;
  // For e2 (53) to e4 (37) this is 45, e3, the square jumped over. For other pairs the number
  // means nothing, but it stays within 1…64 and is read only after the other conditions hold.
  const int middle = (SquareIndex(from) + SquareIndex(to)) / 2;
  return RankOfSquare(from) == startRank && RankOfSquare(to) == doubleRank && df == 0 && target == ' ' &&
         board_[static_cast<std::size_t>(middle)] == ' ';
}

bool ChessGame::ValidKnightMove(Square from, Square to) const {
  if (!IsOnBoard(from) || !IsOnBoard(to)) return false;
  const int df = std::abs(FileOfSquare(to) - FileOfSquare(from));
  const int dr = std::abs(RankOfSquare(to) - RankOfSquare(from));
  // Nothing between the squares matters to a knight; a target held by its own side is refused by
  // PassesMoveRules.
  return (df == 2 && dr == 1) || (df == 1 && dr == 2);
}

bool ChessGame::SlideReaches(Square from, Square to, const int (*steps)[2], int stepCount) const {
  if (!IsOnBoard(from) || !IsOnBoard(to)) return false;
  // Only the line from `from` towards `to` can reach it, and only when the piece moves along it.
  const int df = FileOfSquare(to) - FileOfSquare(from);
  const int dr = RankOfSquare(to) - RankOfSquare(from);
  const int distance = std::max(std::abs(df), std::abs(dr));
  // Refuses the square itself and any target that is neither on a straight line nor on a diagonal.
  if (distance == 0 || (df != 0 && dr != 0 && std::abs(df) != std::abs(dr))) return false;
  // The signs give the direction: c1 to g5 has df = dr = 4, so the step is (1, 1), the distance 4,
  // and d2, e3 and f4 must be empty.
  const int stepFile = (df > 0) - (df < 0);
  const int stepRank = (dr > 0) - (dr < 0);
  bool along = false;
  // The direction must be among the piece's own steps; this keeps a bishop off the files and a
  // rook off the diagonals.
  for (int d = 0; d < stepCount; ++d) along = along || (steps[d][0] == stepFile && steps[d][1] == stepRank);
  if (!along) return false;
  // Every square between empty, the target not the mover's own.
  for (int k = 1; k < distance; ++k)
    if (PieceColorAt(SquareAt(FileOfSquare(from) + k * stepFile, RankOfSquare(from) + k * stepRank)) >= 0) return false;
  return PieceColorAt(to) != PieceColorAt(from);
}

bool ChessGame::ValidBishopMove(Square from, Square to) const { return SlideReaches(from, to, kDiagonalSteps, 4); }

bool ChessGame::ValidRookMove(Square from, Square to) const { return SlideReaches(from, to, kOrthogonalSteps, 4); }

bool ChessGame::ValidQueenMove(Square from, Square to) const {
  return ValidBishopMove(from, to) || ValidRookMove(from, to);
}

bool ChessGame::ValidKingMove(Square from, Square to) const {
  if (!IsOnBoard(from) || !IsOnBoard(to)) return false;
  // This also accepts from == to, which PassesMoveRules has refused earlier because the target
  // holds the mover's own piece.
  if (std::abs(FileOfSquare(to) - FileOfSquare(from)) <= 1 && std::abs(RankOfSquare(to) - RankOfSquare(from)) <= 1)
    return true;
  const Castling* castling = CastlingFor(from, to);
  if (castling == nullptr) return false;
  // Only the king of the castling side may castle, whatever the rights say.
  if (board_[SquareIndex(from)] != castling->king) return false;
  if ((castlingAllowed_ & castling->right) == 0) return false;
  // A right can outlast its rook, since SetPosition changes the board without touching the rights.
  if (board_[SquareIndex(castling->rookFrom)] != castling->rook) return false;
  for (Square s : castling->mustBeEmpty)
    if (s != Square::None && board_[SquareIndex(s)] != ' ') return false;
  const bool white = castling->king == 'K';
  // Each listed square is tested with the king put there on a copy of the board, while the rook
  // still stands at rookFrom.
  for (Square s : castling->notAttacked)
    if (KingAttackedAfter(from, s, white)) return false;
  return true;
}

bool ChessGame::WhiteKingAttackedAfter(Square from, Square to) const { return KingAttackedAfter(from, to, true); }

bool ChessGame::BlackKingAttackedAfter(Square from, Square to) const { return KingAttackedAfter(from, to, false); }

// Works on a copy, so the game's board never changes. With from == to it judges the position as it
// stands, which is how ExecuteMove looks for check.
bool ChessGame::KingAttackedAfter(Square from, Square to, bool whiteKing) const {
  BoardArray copy = board_;
  if (IsOnBoard(from) && IsOnBoard(to)) {
    const char moving = copy[SquareIndex(from)];
    // Emptied before the target is filled: in the other order a piece with from == to would
    // vanish.
    copy[SquareIndex(from)] = ' ';
    copy[SquareIndex(to)] = moving;
    // A white pawn going from e5 to d6 en passant also removes the pawn on d5, which may open a
    // line to the king. Equal files mean a straight advance or no move, and nothing is captured.
    if ((moving == 'P' || moving == 'p') && to == enPassant_ && FileOfSquare(from) != FileOfSquare(to))
      copy[SquareIndex(SquareAt(FileOfSquare(to), RankOfSquare(from)))] = ' ';
  }

  // The first square holding the king, in square order.
  const char king = whiteKing ? 'K' : 'k';
  // The search starts at index 1 because index 0 is no square; the distance from the start of the
  // array is then the square's own index.
  const void* const found = std::memchr(copy.data() + 1, king, 64);
  const int kingIndex = found == nullptr ? 0 : static_cast<int>(static_cast<const char*>(found) - copy.data());
  // No king: White counts as safe, Black as attacked.
  if (kingIndex == 0) return !whiteKing;

  const Square kingSquare = static_cast<Square>(kingIndex);
  const int file = FileOfSquare(kingSquare);
  const int rank = RankOfSquare(kingSquare);
  // Pawns attack towards the side they advance to, so a white king on e1 is attacked by black
  // pawns on d2 and f2.
  const int pawnRank = whiteKing ? rank + 1 : rank - 1;
  const char pawn = whiteKing ? 'p' : 'P';
  if (LetterOn(copy, file - 1, pawnRank) == pawn || LetterOn(copy, file + 1, pawnRank) == pawn) return true;

  const char knight = whiteKing ? 'n' : 'N';
  // One entry for each knight step; 0 marks a step that leaves the board.
  for (const auto& square : kKnightSquares[static_cast<std::size_t>(kingIndex)])
    if (square[0] != 0 && copy[square[0]] == knight) return true;

  const char bishop = whiteKing ? 'b' : 'B';
  const char rook = whiteKing ? 'r' : 'R';
  const char queen = whiteKing ? 'q' : 'Q';
  const char enemyKing = whiteKing ? 'k' : 'K';
  // The queen counts on both sets of lines, and so does the neighbouring enemy king, which keeps
  // the two kings apart.
  return LineAttack(copy, kDiagonalLines[static_cast<std::size_t>(kingIndex)], bishop, queen, enemyKing) ||
         LineAttack(copy, kOrthogonalLines[static_cast<std::size_t>(kingIndex)], rook, queen, enemyKing);
}

}  // namespace kalvoran::rules
