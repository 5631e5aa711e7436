/*
 * Reads command-line arguments into a position and tokens, and plays them on a rules game.
 * TakePosition must run first, since it removes the position that ParseTokens would refuse as a
 * token. All tokens are parsed before a game exists, so a bad one stops the command with no move
 * made. GameSession then runs them one at a time, its observer collecting the events of the
 * current token.
 */
#include "tools/GameSession.h"

#include <ostream>

namespace kalvoran::tool {

namespace {
using rules::Square;

std::optional<Token> ParseToken(const std::string& text) {
  Token token;
  if (text == "back") return Token{Token::Back};
  if (text == "forward") return Token{Token::Forward};
  if (text.rfind("goto:", 0) == 0) {
    const std::size_t colon = text.find(':', 5);
    // For "goto:12:b" the second colon is at 7 and the size is 9, so exactly one side letter
    // follows. "goto::w" has no number and fails on colon == 5.
    if (colon == std::string::npos || colon == 5 || colon + 2 != text.size()) return std::nullopt;
    const std::string number = text.substr(5, colon - 5);
    // Digits only and at most six of them, so stoi below can neither throw nor overflow.
    if (number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const char side = text[colon + 1];
    if (side != 'w' && side != 'b') return std::nullopt;
    token.kind = Token::GoTo;
    token.moveNumber = std::stoi(number);
    token.white = side == 'w';
    return token;
  }
  if (text.size() != 4 && text.size() != 5) return std::nullopt;
  token.from = rules::ParseSquare(text.substr(0, 2));
  token.to = rules::ParseSquare(text.substr(2, 2));
  if (token.from == Square::None || token.to == Square::None) return std::nullopt;
  // Without a fifth letter promotion stays NUL, which tells the handler to leave the piece as it
  // is.
  if (text.size() == 5) {
    token.promotion = text[4];
    if (std::string("nbrq").find(token.promotion) == std::string::npos) return std::nullopt;
  }
  return token;
}
}  // namespace

int Fail(std::ostream& err, const std::string& message) {
  err << "schach-tool: " << message << "\n";
  return 2;
}

std::optional<notation::FenPosition> TakePosition(Args& args, std::ostream& err) {
  // args stays untouched here, so a first argument such as "e2e4" is still there for ParseTokens.
  if (args.empty() || !notation::LooksLikePosition(args.front())) return notation::StartPosition();
  std::string error;
  auto position = notation::ParseFen(args.front(), error);
  if (!position) {
    Fail(err, "bad position: " + error);
    return std::nullopt;
  }
  args.erase(args.begin());
  return position;
}

std::optional<std::vector<Token>> ParseTokens(const Args& args, std::ostream& err) {
  std::vector<Token> tokens;
  for (const std::string& text : args) {
    const auto token = ParseToken(text);
    if (!token) {
      Fail(err, "bad token: " + text);
      return std::nullopt;
    }
    tokens.push_back(*token);
  }
  return tokens;
}

// events_ is declared before game_, so the observer exists when game_ takes its address, and
// outlives it.
GameSession::GameSession(const notation::FenPosition& position) { notation::SetUpGame(game_, position); }

bool GameSession::Run(const Token& token) {
  // Both lines must precede the move: the handlers append to text and read promotionAnswer while
  // the call below runs.
  events_.text.clear();
  events_.promotionAnswer = token.promotion;
  switch (token.kind) {
    case Token::Move: return game_.ExecuteMove(token.from, token.to);
    case Token::Back: return game_.StepBack();
    case Token::Forward: return game_.StepForward();
    case Token::GoTo: return game_.GoToMove(token.moveNumber, token.white);
  }
  return false;
}

std::unique_ptr<GameSession> PlayedGame(const Args& arguments, std::ostream& err) {
  Args args = arguments;
  const auto position = TakePosition(args, err);
  if (!position) return nullptr;
  const auto tokens = ParseTokens(args, err);
  if (!tokens) return nullptr;
  auto session = std::make_unique<GameSession>(*position);
  // The result is dropped: a refused token doesn't stop the later ones, and the caller isn't told.
  for (const Token& token : *tokens) session->Run(token);
  return session;
}

}  // namespace kalvoran::tool
