// legal and play: the board component driven from the command line, with a handler on
// every event.
#include <QStringList>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/ChessBrd.h"
#include "board/notation/San.h"
#include "tools/BoardSession.h"

namespace kalvoran::tool {

namespace {
using kalvoran::rules::Square;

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
        out << " " << notation::CoordinateText({static_cast<Square>(f), static_cast<Square>(t), '\0'});
  out << "\nhaslegal " << (board->HasLegalMove() ? "yes" : "no") << "\n";
  return 0;
}

int RunPlay(const Args& arguments, std::ostream& out, std::ostream& err) {
  Args args = arguments;
  const auto position = TakePosition(args, err);
  if (!position) return 2;
  const auto tokens = ParseTokens(args, err);
  if (!tokens) return 2;

  const auto board = MakeBoard(*position);
  EventLine events;
  events.Attach(*board);
  for (std::size_t i = 0; i < tokens->size(); ++i) {
    events.text.clear();
    const bool ok = RunToken(*board, (*tokens)[i], events.promotionAnswer);
    out << args[i] << (ok ? " ok" : " refused") << events.text << "\n";
  }
  PrintState(*board, out);
  return 0;
}

}  // namespace kalvoran::tool
