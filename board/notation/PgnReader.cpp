// Reading PGN: tokens assembled into games, each move found with the game model's legality
// test and played on a position of its own (no record, no events: reading stays fast).
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "board/notation/Pgn.h"
#include "board/notation/PgnTokens.h"

namespace kalvoran::notation {

namespace {
using rules::ChessGame;

// "Standard", "chess" and "normal" (in any case) name the game this program plays.
bool IsStandardVariant(std::string_view variant) {
  std::string lower;
  for (char c : variant) lower += rules::ToLowerAscii(c);
  return lower.empty() || lower == "standard" || lower == "chess" || lower == "normal";
}

// The placements a game went through, for the program's repetition rule: a placement seen twice
// before ends the game. Compared by a hash first, then letter by letter.
class Placements {
 public:
  void Add(const ChessGame::BoardArray& board) { seen_.push_back({Hash(board), board}); }
  bool LastSeenTwiceBefore() const {
    if (seen_.empty()) return false;
    const Seen& last = seen_.back();
    int count = 0;
    for (std::size_t i = 0; i + 1 < seen_.size(); ++i)
      if (seen_[i].hash == last.hash && std::memcmp(seen_[i].board.data(), last.board.data(), last.board.size()) == 0 &&
          ++count >= 2)
        return true;
    return false;
  }

 private:
  struct Seen {
    std::size_t hash;
    ChessGame::BoardArray board;
  };
  static std::size_t Hash(const ChessGame::BoardArray& board) {
    return std::hash<std::string_view>()(std::string_view(board.data() + 1, 64));
  }
  std::vector<Seen> seen_;
};

constexpr std::size_t kUsualPlies = 160;

// One game being read.
class GameReader {
 public:
  // Room for the moves of most games at once: growing the list move by move costs more than
  // the few hundred bytes.
  GameReader(int number, GameEnd end) : number_(number), end_(end) {
    game_.moves.reserve(kUsualPlies);
    // The position follows the rules of chess; our repetition rule, where asked, is kept below.
    board_.SetRepetitionEndsGame(false);
  }

  bool Started() const { return started_; }
  bool InMoveText() const { return inMoveText_; }
  // A tag of the same name as the first one begins the next tag section.
  bool RepeatsFirstTag(std::string_view name) const { return !game_.tags.empty() && game_.tags.front().first == name; }

  void AddTag(std::string_view name, std::string value) {
    started_ = true;
    game_.tags.emplace_back(std::string(name), std::move(value));
  }

  void Fail(PgnError::Kind kind, std::string san, std::string detail,
            std::optional<PositionFault> fault = std::nullopt) {
    started_ = true;
    if (error_) return;
    error_ = PgnError{kind, number_, MoveNumber(), std::move(san), std::move(detail), fault};
  }

  void AddMove(std::string_view san) {
    if (!StartMoveText() || error_ || game_.stoppedAtMove != 0) return;
    // A repetition as our rules count it ends the game there; the file may go on.
    if (end_ == GameEnd::ProgramRules && placements_.LastSeenTwiceBefore()) {
      game_.stoppedAtMove = MoveNumber();
      return;
    }
    std::string reason;
    const auto move = ReadSan(board_, san, reason);
    if (!move)
      return Fail(reason == "unreadable move" ? PgnError::Kind::Syntax : PgnError::Kind::IllegalMove, std::string(san),
                  reason);
    if (move->promotion != '\0') board_.SetPromotionPiece(move->promotion);
    board_.PlayQuietly(move->from, move->to);  // ReadSan found it legal
    game_.moves.push_back(*move);
    if (end_ == GameEnd::ProgramRules) placements_.Add(board_.Board());
  }

  // A NAG or a comment goes with the move before it; one before the first move is dropped.
  void AddNag(std::string_view digits) {
    int value = 0;
    if (MoveNote* note = LastNote();
        note && std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc())
      note->nags.push_back(value);
  }
  // Comments are kept as words between single spaces: a writer's line breaks are no part of them.
  void AddComment(std::string_view text) {
    MoveNote* note = LastNote();
    if (!note) return;
    bool space = !note->comment.empty();
    for (char c : text) {
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        space = !note->comment.empty();
        continue;
      }
      if (space) note->comment += ' ';
      space = false;
      note->comment += c;
    }
  }

  void SetResult(std::string_view result) {
    StartMoveText();
    game_.result = result;
  }

  PgnEntry Finish() {
    StartMoveText();
    if (error_) return *error_;
    return std::move(game_);
  }

 private:
  // Sets the start position up once, from the FEN tag when there is one; a game of another
  // variant is refused here, before its position or its moves could be misread.
  bool StartMoveText() {
    started_ = true;
    if (inMoveText_) return !error_;
    inMoveText_ = true;
    if (const std::string variant = game_.Tag("Variant"); !IsStandardVariant(variant)) {
      Fail(PgnError::Kind::Variant, variant, "unsupported variant");
      return false;
    }
    game_.start = StartPosition();
    const std::string fen = game_.Tag("FEN");
    if (!fen.empty()) {
      std::string reason;
      const auto position = ParseFen(fen, reason);
      if (!position) {
        Fail(PgnError::Kind::BadFen, fen, reason);
        return false;
      }
      auto checked = CheckPosition(*position);
      if (const auto* fault = std::get_if<PositionFault>(&checked)) {
        Fail(PgnError::Kind::BadFen, fen, ToolText(*fault), *fault);
        return false;
      }
      game_.start = std::get<FenPosition>(std::move(checked));
    }
    SetUpGame(board_, game_.start);
    if (end_ == GameEnd::ProgramRules) placements_.Add(board_.Board());
    return true;
  }

  MoveNote* LastNote() {
    if (!inMoveText_ || error_ || game_.stoppedAtMove != 0 || game_.moves.empty()) return nullptr;
    game_.notes.resize(game_.moves.size());
    return &game_.notes.back();
  }

  int MoveNumber() const {
    const int plies = static_cast<int>(game_.moves.size()) + (game_.start.whiteToMove ? 0 : 1);
    return game_.start.fullMoveNumber + plies / 2;
  }

  int number_;
  GameEnd end_;
  bool started_ = false;
  bool inMoveText_ = false;
  PgnGame game_;
  ChessGame board_;
  Placements placements_;
  std::optional<PgnError> error_;
};
}  // namespace

std::string PgnGame::Tag(std::string_view name) const {
  for (const auto& [tagName, value] : tags)
    if (tagName == name) return value;
  return {};
}

std::vector<PgnEntry> ReadPgn(std::string_view text, GameEnd end) {
  using Kind = PgnToken::Kind;
  std::vector<PgnEntry> entries;
  PgnTokenizer tokens(text);
  GameReader game(1, end);
  int depth = 0;  // of the variation being skipped
  const auto finish = [&] {
    entries.push_back(game.Finish());
    game = GameReader(static_cast<int>(entries.size()) + 1, end);
    depth = 0;
  };
  for (PgnToken token = tokens.Next(); token.kind != Kind::End; token = tokens.Next()) {
    switch (token.kind) {
      case Kind::Tag:
        // A tag section begins a new game after movetext, and where its first tag comes again.
        if (game.InMoveText() || game.RepeatsFirstTag(token.text)) finish();
        game.AddTag(token.text, std::move(token.value));
        break;
      case Kind::VariationStart: ++depth; break;
      case Kind::VariationEnd:
        if (depth == 0)
          game.Fail(PgnError::Kind::Syntax, ")", "unmatched parenthesis");
        else
          --depth;
        break;
      case Kind::Symbol:
        if (depth == 0) game.AddMove(token.text);
        break;
      case Kind::Nag:
        if (depth == 0) game.AddNag(token.text);
        break;
      case Kind::Comment:
        if (depth == 0) game.AddComment(token.text);
        break;
      case Kind::Result:
        if (depth > 0) break;
        game.SetResult(token.text);
        finish();
        break;
      case Kind::Bad: {
        const bool named = token.text == kCommaBetweenMoves || token.text == kHtmlLineBreak;
        std::string detail(token.text);
        if (!token.value.empty()) detail += " " + token.value;
        game.Fail(named ? PgnError::Kind::Notation : PgnError::Kind::Syntax, {}, detail);
        break;
      }
      case Kind::End: break;
    }
  }
  if (game.Started()) finish();
  return entries;
}

ChessGame ReplayGame(const PgnGame& game) {
  ChessGame board;
  board.SetRepetitionEndsGame(false);
  SetUpGame(board, game.start);
  for (const Move& move : game.moves) PlayMove(board, move);
  return board;
}

std::string PgnError::GermanText() const {
  std::string where = "Partie " + std::to_string(game) + ": ";
  const std::string move = "Zug " + std::to_string(moveNumber) + " (" + san + ")";
  switch (kind) {
    case Kind::IllegalMove: return where + move + " ist in dieser Stellung nicht erlaubt.";
    case Kind::BadFen:
      return where + "Die Stellung im FEN-Tag ist ungültig" + (fault ? ": " + notation::GermanText(*fault) : ".");
    case Kind::Syntax:
      return san.empty() ? where + "Der Text ist bei Zug " + std::to_string(moveNumber) + " nicht lesbar."
                         : where + move + " ist kein lesbarer Zug.";
    case Kind::Notation:
      return where + "Bei Zug " + std::to_string(moveNumber) +
             (detail == kCommaBetweenMoves ? " trennt ein Komma die Züge; PGN trennt sie mit Leerzeichen."
                                           : " steht ein HTML-Zeilenumbruch („<br>“) im Text.");
    case Kind::Variant: return where + "Variante „" + san + "“ wird nicht unterstützt.";
  }
  return where;
}

std::string PgnError::ToolText() const {
  if (kind == Kind::Variant) return "game " + std::to_string(game) + ": unsupported variant " + san;
  const std::string where = "game " + std::to_string(game) + ", move " + std::to_string(moveNumber) + ": ";
  if (kind == Kind::BadFen) return where + "bad FEN tag: " + detail;
  return san.empty() ? where + detail : where + detail + " " + san;
}

}  // namespace kalvoran::notation
