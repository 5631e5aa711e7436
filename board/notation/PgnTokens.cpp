/*
 * Splits PGN text into tokens on demand: each call of Next skips white space, picks a branch by
 * the character at pos_ and leaves pos_ behind what it consumed. Text that yields no token sends
 * the loop round again, so an End token from Next means the text is used up. A Bad token does not
 * stop the reading, since it also sets where the next call goes on. Token texts are views into the
 * input or into constants; only value owns its characters.
 */
#include "board/notation/PgnTokens.h"

#include <algorithm>
#include <array>

namespace kalvoran::notation {

namespace {
constexpr bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of a symbol (a move, a result, a move number, a tag name), as a table: the
// tokenizer asks for every character of the movetext.
constexpr std::array<bool, 256> kSymbolChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[static_cast<std::size_t>(c)] =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::string_view("_+#=:-/.!?").find(static_cast<char>(c)) != std::string_view::npos;
  return table;
}();

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
constexpr bool IsSymbolChar(char c) { return kSymbolChars[static_cast<unsigned char>(c)]; }

// "<br>", "<br/>", "<BR />": a line break of a web page pasted into the movetext.
bool IsHtmlBreak(std::string_view text) {
  if (text.size() < 3) return false;
  return (text[1] == 'b' || text[1] == 'B') && (text[2] == 'r' || text[2] == 'R');
}
}  // namespace

PgnTokenizer::PgnTokenizer(std::string_view text) : text_(text) {
  // Without the UTF-8 byte-order mark, position 0 is the first real character, and a '%' there
  // counts as a line start.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
}

PgnToken PgnTokenizer::Next() {
  using Kind = PgnToken::Kind;
  for (;;) {
    SkipSpace();
    if (pos_ >= text_.size()) return {};
    const char c = text_[pos_];
    if ((c == '%' && AtLineStart()) || c == ';') {
      SkipLine();
    } else if (c == '{') {
      const std::size_t close = text_.find('}', pos_);
      if (close == std::string_view::npos) return Bad("unterminated comment", text_.size());
      const std::string_view comment = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      return {Kind::Comment, comment, {}};
    } else if (c == '$') {
      // A '$' without digits gives no token: pos_ is already past it and the loop goes on.
      const std::size_t start = ++pos_;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
      if (pos_ > start) return {Kind::Nag, text_.substr(start, pos_ - start), {}};
    } else if (c == '[') {
      return ReadTag();
    } else if (c == '(') {
      return Single(Kind::VariationStart);
    } else if (c == ')') {
      return Single(Kind::VariationEnd);
    } else if (c == '*') {
      return Single(Kind::Result, "*");
    } else if (IsSymbolChar(c)) {
      if (PgnToken token = ReadSymbol(); token.kind != Kind::End) return token;
    } else if (c == ',') {
      return Bad(kCommaBetweenMoves, pos_ + 1);
    } else if (c == '<' && IsHtmlBreak(text_.substr(pos_))) {
      // Without a '>' find gives npos; capping it at the last index before adding 1 resumes at the
      // end instead of wrapping to 0.
      return Bad(kHtmlLineBreak, std::min(text_.find('>', pos_), text_.size() - 1) + 1);
    } else {
      PgnToken bad = Bad("unexpected character", pos_ + 1);
      bad.value = std::string("'") + c + "'";
      return bad;
    }
  }
}

void PgnTokenizer::SkipSpace() {
  while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
}

void PgnTokenizer::SkipLine() {
  const std::size_t end = text_.find('\n', pos_);
  pos_ = end == std::string_view::npos ? text_.size() : end + 1;
}

PgnToken PgnTokenizer::Single(PgnToken::Kind kind, std::string_view text) {
  ++pos_;
  return {kind, text, {}};
}

// resume must lie beyond the start of the faulty text, or Next would report the same fault
// forever.
PgnToken PgnTokenizer::Bad(std::string_view what, std::size_t resume) {
  pos_ = resume;
  return {PgnToken::Kind::Bad, what, {}};
}

PgnToken PgnTokenizer::ReadTag() {
  // Taken before any skipping, so that a bad tag resumes at the end of the line it began on and
  // the next line is still read.
  const std::size_t lineEnd = std::min(text_.find('\n', pos_), text_.size());
  ++pos_;
  SkipSpace();
  const std::size_t nameStart = pos_;
  while (pos_ < lineEnd && IsSymbolChar(text_[pos_])) ++pos_;
  PgnToken tag{PgnToken::Kind::Tag, text_.substr(nameStart, pos_ - nameStart), {}};
  SkipSpace();
  if (tag.text.empty() || pos_ >= text_.size() || text_[pos_] != '"') return Bad("bad tag", lineEnd);
  for (++pos_; pos_ < text_.size() && text_[pos_] != '"'; ++pos_) {
    if (text_[pos_] == '\n') return Bad("unterminated tag value", pos_);
    if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
    tag.value += text_[pos_];
  }
  // If the text ended inside the value, pos_ is now one past the end; the test below fails and Bad
  // brings it back to lineEnd.
  ++pos_;
  SkipSpace();
  if (pos_ >= text_.size() || text_[pos_] != ']') return Bad("bad tag", lineEnd);
  ++pos_;
  return tag;
}

PgnToken PgnTokenizer::ReadSymbol() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && IsSymbolChar(text_[pos_])) ++pos_;
  std::string_view symbol = text_.substr(start, pos_ - start);
  // Next calls this only on a symbol character, so symbol[0] exists. Castling written "0-0" is no
  // result and stays a symbol.
  if ((symbol[0] == '0' || symbol[0] == '1') && (symbol == "1-0" || symbol == "0-1" || symbol == "1/2-1/2"))
    return {PgnToken::Kind::Result, symbol, {}};
  // A move number ("12.", "12...") may be written against its move ("12.e4").
  std::size_t digits = 0;
  while (digits < symbol.size() && IsDigit(symbol[digits])) ++digits;
  if (digits > 0 && digits < symbol.size() && symbol[digits] == '.') {
    // In "12.e4" the first character after the dots is at 3, which leaves "e4"; "12..." has none
    // and becomes empty, so it is dropped below.
    symbol.remove_prefix(symbol.find_first_not_of('.', digits) == std::string_view::npos
                             ? symbol.size()
                             : symbol.find_first_not_of('.', digits));
  } else if (digits == symbol.size()) {
    return {};  // a bare number
  }
  if (symbol.empty() || symbol.find_first_not_of("!?.") == std::string_view::npos || symbol == "e.p.") return {};
  return {PgnToken::Kind::Symbol, symbol, {}};
}

}  // namespace kalvoran::notation
