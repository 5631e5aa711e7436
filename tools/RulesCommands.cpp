// legal and play: the board component driven from the command line, with a handler on
// every event.
#include <QStringList>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/ChessBrd.h"
#include "board/notation/Fen.h"
#include "tools/Commands.h"

namespace kalvoran::tool {

namespace {
using kalvoran::rules::Square;
using notation::FenPosition;
using notation::LooksLikePosition;
using notation::ParseFen;
using notation::StartPosition;

// A handler on every event of the board, each writing its name into the current line.
struct EventLine {
  std::string text;
  char promotionAnswer = '\0';

  void Add(const std::string& name) { text += " " + name; }

  void Attach(TChessBrd& board) {
    board.OnCapture = [this](QObject*, Square, Square, char captured) { Add(std::string("OnCapture=") + captured); };
    board.OnCastle = [this](QObject*, Square, Square) { Add("OnCastle"); };
    board.OnCheck = [this](QObject*, Square, Square) { Add("OnCheck"); };
    board.OnDraw = [this](QObject*) { Add("OnDraw"); };
    board.OnIllegalMove = [this](QObject*, Square) { Add("OnIllegalMove"); };
    board.OnLegalMove = [this](QObject*, Square, Square) { Add("OnLegalMove"); };
    board.OnMate = [this](QObject*, Square, Square) { Add("OnMate"); };
    board.OnNoMatingMaterial = [this](QObject*) { Add("OnNoMatingMaterial"); };
    board.OnPaint = [this](QObject*) { Add("OnPaint"); };
    board.OnPromotion = [this](QObject*, Square, Square, char& newPiece) {
      Add("OnPromotion");
      if (promotionAnswer != '\0') newPiece = promotionAnswer;
    };
    board.OnStaleMate = [this](QObject*, Square, Square) { Add("OnStaleMate"); };
    board.OnCalculateMove = [this](QObject*, Square&, Square&) { Add("OnCalculateMove"); };
    board.OnCalculationFailed = [this](QObject*, Square, Square) { Add("OnCalculationFailed"); };
    board.OnThreefoldPosition = [this](QObject*) { Add("OnThreefoldPosition"); };
  }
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

// The board as the program has it, but never shown: no drawing, no engine start, no slides.
std::unique_ptr<TChessBrd> MakeBoard(const FenPosition& position) {
  auto board = std::make_unique<TChessBrd>();
  board->SetAnimateMoves(false);
  board->ResetGame();
  board->SetPosition(QString::fromStdString(position.placement));
  board->SetWhiteToMove(position.whiteToMove);
  board->SetCastlingAllowed(position.castling);
  board->SetEnPassant(kalvoran::rules::SquareFromIndex(position.enPassant));
  return board;
}

std::string MoveName(Square from, Square to) {
  return kalvoran::rules::SquareName(from) + kalvoran::rules::SquareName(to);
}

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
  token.from = kalvoran::rules::ParseSquare(text.substr(0, 2));
  token.to = kalvoran::rules::ParseSquare(text.substr(2, 2));
  if (token.from == Square::None || token.to == Square::None) return std::nullopt;
  if (text.size() == 5) {
    token.promotion = text[4];
    if (std::string("nbrq").find(token.promotion) == std::string::npos) return std::nullopt;
  }
  return token;
}

void PrintState(const TChessBrd& board, std::ostream& out) {
  out << "position \"" << board.Position().toStdString() << "\"\n";
  out << "tomove " << (board.WhiteToMove() ? 'w' : 'b') << "\n";
  out << "castling " << static_cast<int>(board.CastlingAllowed()) << "\n";
  out << "enpassant " << kalvoran::rules::SquareName(board.EnPassant()) << "\n";
  out << "currentmove " << board.CurrentMove() << "\n";
  out << "recordend " << board.RecordEndMove() << " " << (board.RecordEndWhite() ? 'w' : 'b') << "\n";
  out << "movelist\n";
  QStringList lines;
  board.GetMoveList(lines);
  for (const QString& line : lines) out << "| " << line.toStdString() << "\n";
}
}  // namespace

int RunLegal(const Args& arguments, std::ostream& out, std::ostream& err) {
  Args args = arguments;
  const auto position = TakePosition(args, err);
  if (!position) return 2;
  if (!args.empty()) return Fail(err, "legal takes at most one position");
  const auto board = MakeBoard(*position);
  out << "legal";
  for (int f = 1; f <= 64; ++f)
    for (int t = 1; t <= 64; ++t)
      if (board->IsLegalMove(static_cast<Square>(f), static_cast<Square>(t)))
        out << " " << MoveName(static_cast<Square>(f), static_cast<Square>(t));
  out << "\nhaslegal " << (board->HasLegalMove() ? "yes" : "no") << "\n";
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

  const auto board = MakeBoard(*position);
  EventLine events;
  events.Attach(*board);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    bool ok = false;
    events.text.clear();
    events.promotionAnswer = token.promotion;
    switch (token.kind) {
      case Token::Move: ok = board->ExecuteMove(token.from, token.to); break;
      case Token::Back: ok = board->StepBack(); break;
      case Token::Forward: ok = board->StepForward(); break;
      case Token::GoTo: ok = board->GoToMove(token.moveNumber, token.white); break;
    }
    out << args[i] << (ok ? " ok" : " refused") << events.text << "\n";
  }
  PrintState(*board, out);
  return 0;
}

}  // namespace kalvoran::tool
