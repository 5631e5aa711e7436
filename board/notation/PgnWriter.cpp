// Writing PGN: the game's record replayed from its first entry, each move in SAN.
#include <optional>
#include <string>
#include <vector>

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

// The record as a start position and the moves played from it. The record begins at (1, white),
// or at (1, black) in a game where Black moved first; a game without moves begins where it stands.
struct Record {
  FenPosition start;
  std::vector<Move> moves;
};

Record RecordOf(const ChessGame& game) {
  const bool recorded = game.RecordEntry(1, true).HasPosition || game.RecordEntry(1, false).HasPosition;
  const bool whiteFirst = recorded ? game.RecordEntry(1, true).HasPosition : game.WhiteToMove();
  Record record;
  if (recorded) {
    record.start = PositionOf(game.RecordEntry(1, whiteFirst), whiteFirst);
  } else {
    record.start.placement = game.Position();
    record.start.whiteToMove = game.WhiteToMove();
    record.start.castling = game.CastlingAllowed();
    record.start.enPassant = rules::SquareIndex(game.EnPassant());
  }
  int n = 1;
  bool white = whiteFirst;
  while (n < game.RecordEndMove() || (n == game.RecordEndMove() && white && !game.RecordEndWhite())) {
    const MoveInfo& entry = game.RecordEntry(n, white);
    if (!entry.HasMove) break;
    const int nextN = white ? n : n + 1;
    // The position after the move is recorded once the move is complete; while its handlers
    // run (a mate being announced), it is the game's current position.
    const MoveInfo& next = game.RecordEntry(nextN, !white);
    record.moves.push_back(
        {entry.FromSq, entry.ToSq, PromotionOf(entry, next.HasPosition ? next.Placement : game.Position())});
    n = nextN;
    white = !white;
  }
  return record;
}

// A kept FEN tag that gives exactly the record's start, with the move number it counts from.
struct KeptFen {
  std::string text;
  int fullMoveNumber = 1;
};

std::optional<KeptFen> KeptFenOf(const std::vector<std::pair<std::string, std::string>>& kept,
                                 const FenPosition& start) {
  for (const auto& [name, value] : kept) {
    if (name != "FEN") continue;
    std::string error;
    const auto position = ParseFen(value, error);
    if (position && position->placement == start.placement && position->whiteToMove == start.whiteToMove &&
        position->castling == start.castling && position->enPassant == start.enPassant)
      return KeptFen{value, position->fullMoveNumber};
  }
  return std::nullopt;
}

// The tags of a game read, in their order: Result as the game now stands, SetUp and FEN as it
// begins (added when it needs them and the file had none, left out when it needs none).
std::string KeptTags(const std::vector<std::pair<std::string, std::string>>& kept, const std::string& result,
                     const std::string& fen) {
  std::string text;
  bool hasSetUp = false, hasFen = false;
  for (const auto& [name, value] : kept) {
    if (name == "Result") {
      text += TagLine(name, result);
    } else if (name == "SetUp" && !fen.empty()) {
      if (!hasSetUp) text += TagLine(name, value);
      hasSetUp = true;
    } else if (name == "FEN" && !fen.empty()) {
      if (!hasSetUp) text += TagLine("SetUp", "1");
      text += TagLine(name, fen);
      hasSetUp = hasFen = true;
    } else if (name != "SetUp" && name != "FEN") {
      text += TagLine(name, value);
    }
  }
  if (!fen.empty() && !hasFen) text += (hasSetUp ? "" : TagLine("SetUp", "1")) + TagLine("FEN", fen);
  return text;
}

// A note's NAGs, then its comment in braces word by word, so that it wraps as moves do.
void AddNote(MoveText& moves, const MoveNote& note) {
  for (int nag : note.nags) {
    std::string token(1, '$');  // appended: GCC 12 misreads a char* + std::string here
    token += std::to_string(nag);
    moves.Add(token);
  }
  std::vector<std::string> words;
  std::string word;
  for (char c : note.comment + ' ') {
    if (c != ' ' && c != '\n' && c != '}') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  for (std::size_t i = 0; i < words.size(); ++i)
    moves.Add((i == 0 ? "{" : "") + words[i] + (i + 1 == words.size() ? "}" : ""));
}
}  // namespace

std::vector<Move> RecordedMoves(const ChessGame& game) { return RecordOf(game).moves; }

FenPosition RecordStart(const ChessGame& game) { return RecordOf(game).start; }

std::string WritePgn(const ChessGame& game, const PgnTags& tags, const std::vector<MoveNote>& notes) {
  const Record record = RecordOf(game);
  ChessGame replay;
  // The record is written whole, also past a repetition that a game read from a file went on from.
  replay.SetRepetitionEndsGame(false);
  SetUpGame(replay, record.start);
  const std::optional<KeptFen> keptFen = KeptFenOf(tags.kept, record.start);
  std::string fen = keptFen ? keptFen->text : WriteFen(replay);
  if (!keptFen && fen == kStartFen) fen.clear();

  MoveText moves;
  int number = keptFen ? keptFen->fullMoveNumber : 1;
  bool white = record.start.whiteToMove;
  // Black's move is numbered where it begins the movetext or follows a note.
  bool numberBlack = !white;
  for (std::size_t i = 0; i < record.moves.size(); ++i) {
    const Move& move = record.moves[i];
    if (white) moves.Add(std::to_string(number) + ".");
    if (!white && numberBlack) moves.Add(std::to_string(number) + "...");
    moves.Add(WriteSan(replay, move));
    if (!PlayMove(replay, move)) break;
    const bool noted = i < notes.size() && (!notes[i].nags.empty() || !notes[i].comment.empty());
    if (noted) AddNote(moves, notes[i]);
    numberBlack = noted;
    if (!white) ++number;
    white = !white;
  }
  const std::string result = tags.result.empty() ? ResultOf(replay) : tags.result;
  moves.Add(result);

  if (!tags.kept.empty()) return KeptTags(tags.kept, result, fen) + "\n" + moves.Text();
  std::string text = TagLine("Event", "Kalvoran – Schach") + TagLine("Site", tags.site) + TagLine("Date", tags.date) +
                     TagLine("Round", "-") + TagLine("White", tags.white) + TagLine("Black", tags.black) +
                     TagLine("Result", result);
  if (!fen.empty()) text += TagLine("SetUp", "1") + TagLine("FEN", fen);
  return text + "\n" + moves.Text();
}

}  // namespace kalvoran::notation
