#pragma once
// The tokens of PGN text: tags, move symbols, results, variation brackets, comments in braces
// and numeric annotation glyphs (NAGs). Comments to the end of a line, move numbers, "%" lines
// and "e.p." vanish here; what breaks the notation becomes a Bad token that names the fault.

#include <string>
#include <string_view>

namespace kalvoran::notation {

struct PgnToken {
  enum class Kind { Tag, Symbol, Result, VariationStart, VariationEnd, Comment, Nag, Bad, End } kind = Kind::End;
  // The symbol, the result, the tag's name, a comment's text (without its braces), a NAG's
  // digits, or the fault in a few words.
  std::string_view text;
  std::string value;  // a tag's value, escapes resolved; for a Bad token, what it found
};

// The faults of the notation that a Bad token names in its text.
inline constexpr std::string_view kCommaBetweenMoves = "comma between moves";
inline constexpr std::string_view kHtmlLineBreak = "HTML line break";

class PgnTokenizer {
 public:
  // The text must outlive the tokenizer and its tokens.
  explicit PgnTokenizer(std::string_view text);
  PgnToken Next();

 private:
  bool AtLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }
  void SkipSpace();
  void SkipLine();
  PgnToken Single(PgnToken::Kind kind, std::string_view text = {});
  PgnToken Bad(std::string_view what, std::size_t resume);
  PgnToken ReadTag();
  // A symbol, or an End token for a move number, an annotation or "e.p." alone.
  PgnToken ReadSymbol();

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace kalvoran::notation
