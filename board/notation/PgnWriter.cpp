// Writing PGN: the game's record replayed from its first entry, each move in SAN.
#include "board/notation/Pgn.h"

namespace kalvoran::notation {

namespace {
using rules::ChessGame;
using rules::MoveInfo;

constexpr std::size_t kLineWidth = 80;

std::string Escaped(const std::string& value) {
  std::string text;
  for (char c : value) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

std::string TagLine(const std::string& name, const std::string& value) {
  return "[" + name + " \"" + Escaped(value) + "\"]\n";
}

// The position of a recorded entry as a FEN position (the side is the entry's own).
FenPosition PositionOf(const MoveInfo& entry, bool whiteToMove) {
  FenPosition position;
  position.placement = entry.Placement;
  position.whiteToMove = whiteToMove;
  position.castling = entry.Castling;
  position.enPassant = rules::SquareIndex(entry.EnPassantSq);
  return position;
}

// The piece a pawn became: the letter on its target square in the position after the move.
char PromotionOf(const MoveInfo& entry, const std::string& after) {
  const char moved = entry.Placement[rules::PlacementIndex(entry.FromSq)];
  const int rank = rules::RankOfSquare(entry.ToSq);
  if ((moved != 'P' && moved != 'p') || (rank != 8 && rank != 1) || after.size() != 64) return '\0';
  return rules::ToLowerAscii(after[rules::PlacementIndex(entry.ToSq)]);
}

std::string ResultOf(const ChessGame& game) {
  if (game.IsThreefoldRepetition()) return "1/2-1/2";
  if (game.HasLegalMove()) return "*";
  const bool inCheck = game.WhiteToMove() ? game.WhiteKingAttackedAfter(rules::Square::None, rules::Square::None)
                                          : game.BlackKingAttackedAfter(rules::Square::None, rules::Square::None);
  if (!inCheck) return "1/2-1/2";
  return game.WhiteToMove() ? "0-1" : "1-0";
}

// Tokens joined by spaces, a new line before a token that would pass the width.
class MoveText {
 public:
  void Add(const std::string& token) {
    if (!line_.empty() && line_.size() + 1 + token.size() > kLineWidth) {
      text_ += line_ + "\n";
      line_.clear();
    }
    if (!line_.empty()) line_ += ' ';
    line_ += token;
  }
  std::string Text() const { return text_ + line_ + "\n"; }

 private:
  std::string text_, line_;
};
}  // namespace

std::string WritePgn(const ChessGame& game, const PgnTags& tags) {
  // The record begins at (1, white), or at (1, black) in a game where Black moved first; a game
  // without moves begins where it stands.
  const bool recorded = game.RecordEntry(1, true).HasPosition || game.RecordEntry(1, false).HasPosition;
  const bool whiteFirst = recorded ? game.RecordEntry(1, true).HasPosition : game.WhiteToMove();
  FenPosition start;
  if (recorded) {
    start = PositionOf(game.RecordEntry(1, whiteFirst), whiteFirst);
  } else {
    start.placement = game.Position();
    start.whiteToMove = game.WhiteToMove();
    start.castling = game.CastlingAllowed();
    start.enPassant = rules::SquareIndex(game.EnPassant());
  }
  ChessGame replay;
  SetUpGame(replay, start);
  const std::string startFen = WriteFen(replay);

  MoveText moves;
  int n = 1;
  bool white = whiteFirst;
  if (!white && game.RecordEntry(1, false).HasMove) moves.Add("1...");
  while (n < game.RecordEndMove() || (n == game.RecordEndMove() && white && !game.RecordEndWhite())) {
    const MoveInfo& entry = game.RecordEntry(n, white);
    if (!entry.HasMove) break;
    const int nextN = white ? n : n + 1;
    // The position after the move is recorded once the move is complete; while its handlers
    // run (a mate being announced), it is the game's current position.
    const MoveInfo& next = game.RecordEntry(nextN, !white);
    const Move move{entry.FromSq, entry.ToSq, PromotionOf(entry, next.HasPosition ? next.Placement : game.Position())};
    if (white) moves.Add(std::to_string(n) + ".");
    moves.Add(WriteSan(replay, move));
    if (!PlayMove(replay, move)) break;
    n = nextN;
    white = !white;
  }
  const std::string result = tags.result.empty() ? ResultOf(replay) : tags.result;
  moves.Add(result);

  std::string text = TagLine("Event", "Kalvoran – Schach") + TagLine("Site", tags.site) + TagLine("Date", tags.date) +
                     TagLine("Round", "-") + TagLine("White", tags.white) + TagLine("Black", tags.black) +
                     TagLine("Result", result);
  if (startFen != kStartFen) text += TagLine("SetUp", "1") + TagLine("FEN", startFen);
  return text + "\n" + moves.Text();
}

}  // namespace kalvoran::notation
