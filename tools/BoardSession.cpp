/*
 * Turns command line arguments into a board and the steps to run on it. TakePosition goes first,
 * because it removes a leading position from the arguments and leaves the rest for ParseTokens;
 * MakeBoard sets up the board and RunToken carries out one step at a time. Bad input is written to
 * the error stream and reported as an empty optional.
 */
#include "tools/BoardSession.h"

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
    // In "goto:12:w" the second colon is at index 7 and the size is 9, so exactly one character
    // follows it. A colon at index 5 would mean an empty number.
    if (colon == std::string::npos || colon == 5 || colon + 2 != text.size()) return std::nullopt;
    const std::string number = text.substr(5, colon - 5);
    // Six digits at most keep stoi within the range of int, and the digit check rules out signs
    // and spaces.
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
  // The fifth character is the promotion piece, in lower case only; with four characters the field
  // keeps its default.
  if (text.size() == 5) {
    token.promotion = text[4];
    if (std::string("nbrq").find(token.promotion) == std::string::npos) return std::nullopt;
  }
  return token;
}
}  // namespace

// The returned 2 is a status for callers that pass it on; the functions below ignore it and return
// an empty optional.
int Fail(std::ostream& err, const std::string& message) {
  err << "schach-tool: " << message << "\n";
  return 2;
}

std::optional<notation::FenPosition> TakePosition(Args& args, std::ostream& err) {
  // Without a leading position the arguments stay untouched, so a first word not recognised as one
  // is later read as a token.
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

std::unique_ptr<TChessBrd> MakeBoard(const notation::FenPosition& position) {
  auto board = std::make_unique<TChessBrd>();
  board->SetAnimateMoves(false);
  board->ResetGame();
  // The placement holds only the pieces; side to move, castling rights and en passant square are
  // set separately below.
  board->SetPosition(QString::fromStdString(position.placement));
  board->SetWhiteToMove(position.whiteToMove);
  board->SetCastlingAllowed(position.castling);
  board->SetEnPassant(rules::SquareFromIndex(position.enPassant));
  return board;
}

// All or nothing: one bad token discards the whole list, so no step runs before every argument has
// been read.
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

bool RunToken(TChessBrd& board, const Token& token, char& promotionAnswer) {
  // Set before the move is made, so whatever reads it during ExecuteMove finds this token's piece
  // and not the one from the step before.
  promotionAnswer = token.promotion;
  switch (token.kind) {
    case Token::Move: return board.ExecuteMove(token.from, token.to);
    case Token::Back: return board.StepBack();
    case Token::Forward: return board.StepForward();
    case Token::GoTo: return board.GoToMove(token.moveNumber, token.white);
  }
  return false;
}

}  // namespace kalvoran::tool
