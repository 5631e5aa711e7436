// Reading PGN: a small tokenizer over the text, then games assembled token by token, each move
// replayed through the game model.
#include <cctype>
#include <optional>

#include "board/notation/Pgn.h"

namespace kalvoran::notation {

namespace {
using rules::ChessGame;

struct Token {
  enum class Kind { Tag, Symbol, Result, VariationStart, VariationEnd, Bad, End } kind = Kind::End;
  std::string text;   // the symbol, the result, the tag's name, or what was wrong
  std::string value;  // a tag's value
};

bool IsSymbolChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("_+#=:-/.!?").find(c) != std::string_view::npos;
}

// Splits the text into tokens; comments, NAGs, move numbers, "%" lines and "e.p." vanish here.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }

  Token Next() {
    for (;;) {
      SkipSpace();
      if (pos_ >= text_.size()) return {};
      const char c = text_[pos_];
      if (c == '%' && AtLineStart())
        SkipLine();
      else if (c == ';')
        SkipLine();
      else if (c == '{') {
        const std::size_t close = text_.find('}', pos_);
        if (close == std::string_view::npos) return Bad("unterminated comment", text_.size());
        pos_ = close + 1;
      } else if (c == '$') {
        ++pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      } else if (c == '[')
        return ReadTag();
      else if (c == '(')
        return Single(Token::Kind::VariationStart);
      else if (c == ')')
        return Single(Token::Kind::VariationEnd);
      else if (c == '*')
        return Single(Token::Kind::Result, "*");
      else if (IsSymbolChar(c)) {
        if (auto token = ReadSymbol()) return *token;
      } else {
        return Bad(std::string("unexpected character '") + c + "'", pos_ + 1);
      }
    }
  }

 private:
  bool AtLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }
  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  void SkipLine() {
    const std::size_t end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
  }
  Token Single(Token::Kind kind, std::string text = {}) {
    ++pos_;
    return {kind, std::move(text), {}};
  }
  Token Bad(std::string what, std::size_t resume) {
    pos_ = resume;
    return {Token::Kind::Bad, std::move(what), {}};
  }

  Token ReadTag() {
    const std::size_t lineEnd = std::min(text_.find('\n', pos_), text_.size());
    ++pos_;
    SkipSpace();
    Token tag{Token::Kind::Tag, {}, {}};
    while (pos_ < lineEnd && IsSymbolChar(text_[pos_])) tag.text += text_[pos_++];
    SkipSpace();
    if (tag.text.empty() || pos_ >= text_.size() || text_[pos_] != '"') return Bad("bad tag", lineEnd);
    for (++pos_; pos_ < text_.size() && text_[pos_] != '"'; ++pos_) {
      if (text_[pos_] == '\n') return Bad("unterminated tag value", pos_);
      if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
      tag.value += text_[pos_];
    }
    ++pos_;
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != ']') return Bad("bad tag", lineEnd);
    ++pos_;
    return tag;
  }

  // A symbol, or nothing for a move number, an annotation or "e.p." alone.
  std::optional<Token> ReadSymbol() {
    std::string symbol;
    while (pos_ < text_.size() && IsSymbolChar(text_[pos_])) symbol += text_[pos_++];
    if (symbol == "1-0" || symbol == "0-1" || symbol == "1/2-1/2") return Token{Token::Kind::Result, symbol, {}};
    // A move number ("12.", "12...") may be written against its move ("12.e4").
    std::size_t digits = 0;
    while (digits < symbol.size() && std::isdigit(static_cast<unsigned char>(symbol[digits]))) ++digits;
    if (digits > 0 && digits < symbol.size() && symbol[digits] == '.') {
      std::size_t after = digits;
      while (after < symbol.size() && symbol[after] == '.') ++after;
      symbol.erase(0, after);
    } else if (digits == symbol.size()) {
      return std::nullopt;  // a bare number
    }
    if (symbol.empty() || symbol.find_first_not_of("!?.") == std::string::npos || symbol == "e.p.") return std::nullopt;
    return Token{Token::Kind::Symbol, symbol, {}};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// One game being read.
class GameReader {
 public:
  explicit GameReader(int number) : number_(number) {}

  bool Started() const { return started_; }
  bool InMoveText() const { return inMoveText_; }

  void AddTag(std::string name, std::string value) {
    started_ = true;
    game_.tags.emplace_back(std::move(name), std::move(value));
  }

  void Fail(PgnError::Kind kind, std::string san, std::string detail,
            std::optional<PositionFault> fault = std::nullopt) {
    started_ = true;
    if (error_) return;
    error_ = PgnError{kind, number_, MoveNumber(), std::move(san), std::move(detail), fault};
  }

  void AddMove(const std::string& san) {
    if (!StartMoveText() || error_ || game_.stoppedAtMove != 0) return;
    // A repetition as our rules count it ends the game; the file may go on.
    if (board_.IsThreefoldRepetition()) {
      game_.stoppedAtMove = MoveNumber();
      return;
    }
    std::string reason;
    const auto move = ReadSan(board_, san, reason);
    if (!move)
      return Fail(reason == "unreadable move" ? PgnError::Kind::Syntax : PgnError::Kind::IllegalMove, san, reason);
    PlayMove(board_, *move);
    game_.moves.push_back(*move);
    game_.sans.push_back(san);
  }

  void SetResult(std::string result) {
    StartMoveText();
    game_.result = std::move(result);
  }

  PgnEntry Finish() {
    StartMoveText();
    if (error_) return *error_;
    return std::move(game_);
  }

 private:
  // Sets the start position up once, from the FEN tag when there is one.
  bool StartMoveText() {
    started_ = true;
    if (inMoveText_) return !error_;
    inMoveText_ = true;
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
    return true;
  }

  int MoveNumber() const {
    const int plies = static_cast<int>(game_.moves.size()) + (game_.start.whiteToMove ? 0 : 1);
    return game_.start.fullMoveNumber + plies / 2;
  }

  int number_;
  bool started_ = false;
  bool inMoveText_ = false;
  PgnGame game_;
  ChessGame board_;
  std::optional<PgnError> error_;
};
}  // namespace

std::string PgnGame::Tag(std::string_view name) const {
  for (const auto& [tagName, value] : tags)
    if (tagName == name) return value;
  return {};
}

std::vector<PgnEntry> ReadPgn(std::string_view text) {
  std::vector<PgnEntry> entries;
  Tokenizer tokens(text);
  GameReader game(1);
  int depth = 0;  // of the variation being skipped
  const auto finish = [&] {
    entries.push_back(game.Finish());
    game = GameReader(static_cast<int>(entries.size()) + 1);
    depth = 0;
  };
  for (Token token = tokens.Next(); token.kind != Token::Kind::End; token = tokens.Next()) {
    switch (token.kind) {
      case Token::Kind::Tag:
        if (game.InMoveText()) finish();
        game.AddTag(std::move(token.text), std::move(token.value));
        break;
      case Token::Kind::VariationStart: ++depth; break;
      case Token::Kind::VariationEnd:
        if (depth == 0)
          game.Fail(PgnError::Kind::Syntax, ")", "unmatched parenthesis");
        else
          --depth;
        break;
      case Token::Kind::Symbol:
        if (depth == 0) game.AddMove(token.text);
        break;
      case Token::Kind::Result:
        if (depth > 0) break;
        game.SetResult(std::move(token.text));
        finish();
        break;
      case Token::Kind::Bad: game.Fail(PgnError::Kind::Syntax, {}, token.text); break;
      case Token::Kind::End: break;
    }
  }
  if (game.Started()) finish();
  return entries;
}

ChessGame ReplayGame(const PgnGame& game) {
  ChessGame board;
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
  }
  return where;
}

std::string PgnError::ToolText() const {
  const std::string where = "game " + std::to_string(game) + ", move " + std::to_string(moveNumber) + ": ";
  if (kind == Kind::BadFen) return where + "bad FEN tag: " + detail;
  return san.empty() ? where + detail : where + detail + " " + san;
}

}  // namespace kalvoran::notation
