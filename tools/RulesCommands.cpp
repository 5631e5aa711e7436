// legal and play: the rules driven from the command line.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/rules/ChessGame.h"
#include "tools/Commands.h"
#include "tools/Fen.h"

namespace tool {

namespace {
using chess::Square;

// Writes every event into a line, as a program with a handler on each event would see them.
class EventLine : public chess::GameObserver {
 public:
  std::string text;
  char promotionAnswer = '\0';

  bool HasMateHandler() const override { return true; }
  bool HasDrawHandler() const override { return true; }
  void OnLegalMove(Square, Square) override { Add("OnLegalMove"); }
  void OnCapture(Square, Square, char captured) override { Add(std::string("OnCapture=") + captured); }
  void OnPromotion(Square, Square, char& newPiece) override {
    Add("OnPromotion");
    if (promotionAnswer != '\0') newPiece = promotionAnswer;
  }
  void OnCastle(Square, Square) override { Add("OnCastle"); }
  void OnCheck(Square, Square) override { Add("OnCheck"); }
  void OnMate(Square, Square) override { Add("OnMate"); }
  void OnStaleMate(Square, Square) override { Add("OnStaleMate"); }
  void OnNoMatingMaterial() override { Add("OnNoMatingMaterial"); }
  void OnThreefoldPosition() override { Add("OnThreefoldPosition"); }
  void OnDraw() override { Add("OnDraw"); }
  void OnPaint() override { Add("OnPaint"); }

 private:
  void Add(const std::string& name) { text += " " + name; }
};

int Fail(std::ostream& err, const std::string& message) {
  err << "schach-tool: " << message << "\n";
  return 2;
}

// Takes the optional position argument off the front of args.
std::optional<FenPosition> TakePosition(Args& args, std::ostream& err) {
  if (args.empty() || !LooksLikePosition(args.front())) return StartPosition();
  std::string error;
  auto position = ParseFen(args.front(), error);
  if (!position) {
    Fail(err, "bad position: " + error);
    return std::nullopt;
  }
  args.erase(args.begin());
  return position;
}

void SetUp(chess::ChessGame& game, const FenPosition& position) {
  game.ResetGame();
  game.SetPosition(position.placement);
  game.SetWhiteToMove(position.whiteToMove);
  game.SetCastlingAllowed(position.castling);
  game.SetEnPassant(chess::SquareFromIndex(position.enPassant));
}

std::string MoveName(Square from, Square to) { return chess::SquareName(from) + chess::SquareName(to); }

struct Token {
  enum Kind { Move, Back, Forward, GoTo } kind = Move;
  Square from = Square::None, to = Square::None;
  char promotion = '\0';
  int moveNumber = 0;
  bool white = true;
};

std::optional<Token> ParseToken(const std::string& text) {
  Token token;
  if (text == "back") return Token{Token::Back};
  if (text == "forward") return Token{Token::Forward};
  if (text.rfind("goto:", 0) == 0) {
    const std::size_t colon = text.find(':', 5);
    if (colon == std::string::npos || colon == 5 || colon + 2 != text.size()) return std::nullopt;
    const std::string number = text.substr(5, colon - 5);
    if (number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const char side = text[colon + 1];
    if (side != 'w' && side != 'b') return std::nullopt;
    token.kind = Token::GoTo;
    token.moveNumber = std::stoi(number);
    token.white = side == 'w';
    return token;
  }
  if (text.size() != 4 && text.size() != 5) return std::nullopt;
  token.from = chess::ParseSquare(text.substr(0, 2));
  token.to = chess::ParseSquare(text.substr(2, 2));
  if (token.from == Square::None || token.to == Square::None) return std::nullopt;
  if (text.size() == 5) {
    token.promotion = text[4];
    if (std::string("nbrq").find(token.promotion) == std::string::npos) return std::nullopt;
  }
  return token;
}

void PrintState(const chess::ChessGame& game, std::ostream& out) {
  out << "position \"" << game.Position() << "\"\n";
  out << "tomove " << (game.WhiteToMove() ? 'w' : 'b') << "\n";
  out << "castling " << static_cast<int>(game.CastlingAllowed()) << "\n";
  out << "enpassant " << chess::SquareName(game.EnPassant()) << "\n";
  out << "currentmove " << game.CurrentMove() << "\n";
  out << "recordend " << game.RecordEndMove() << " " << (game.RecordEndWhite() ? 'w' : 'b') << "\n";
  out << "movelist\n";
  std::vector<std::string> lines;
  game.GetMoveList(lines);
  for (const std::string& line : lines) out << "| " << line << "\n";
}
}  // namespace

int RunLegal(const Args& arguments, std::ostream& out, std::ostream& err) {
  Args args = arguments;
  const auto position = TakePosition(args, err);
  if (!position) return 2;
  if (!args.empty()) return Fail(err, "legal takes at most one position");
  chess::ChessGame game;
  SetUp(game, *position);
  out << "legal";
  for (int f = 1; f <= 64; ++f)
    for (int t = 1; t <= 64; ++t)
      if (game.IsLegalMove(static_cast<Square>(f), static_cast<Square>(t)))
        out << " " << MoveName(static_cast<Square>(f), static_cast<Square>(t));
  out << "\nhaslegal " << (game.HasLegalMove() ? "yes" : "no") << "\n";
  return 0;
}

int RunPlay(const Args& arguments, std::ostream& out, std::ostream& err) {
  Args args = arguments;
  const auto position = TakePosition(args, err);
  if (!position) return 2;
  std::vector<Token> tokens;
  for (const std::string& text : args) {
    const auto token = ParseToken(text);
    if (!token) return Fail(err, "bad token: " + text);
    tokens.push_back(*token);
  }

  EventLine events;
  chess::ChessGame game(&events);
  SetUp(game, *position);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    bool ok = false;
    events.text.clear();
    events.promotionAnswer = token.promotion;
    switch (token.kind) {
      case Token::Move: ok = game.ExecuteMove(token.from, token.to); break;
      case Token::Back: ok = game.StepBack(); break;
      case Token::Forward: ok = game.StepForward(); break;
      case Token::GoTo: ok = game.GoToMove(token.moveNumber, token.white); break;
    }
    out << args[i] << (ok ? " ok" : " refused") << events.text << "\n";
  }
  PrintState(game, out);
  return 0;
}

}  // namespace tool
