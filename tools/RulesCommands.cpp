// legal and play: the game model driven from the command line, with a handler on every event.
#include <ostream>
#include <string>
#include <vector>

#include "board/notation/San.h"
#include "tools/GameSession.h"

namespace kalvoran::tool {

namespace {
// Only reads the game, so it shows the state the last token left, including after steps back.
void PrintState(const rules::ChessGame& game, std::ostream& out) {
  out << "position \"" << game.Position() << "\"\n";
  out << "tomove " << (game.WhiteToMove() ? 'w' : 'b') << "\n";
  // The cast prints the rights as a number; a character-sized type would come out as a character.
  out << "castling " << static_cast<int>(game.CastlingAllowed()) << "\n";
  out << "enpassant " << rules::SquareName(game.EnPassant()) << "\n";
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
  // Built without an observer, as no events are reported here.
  rules::ChessGame game;
  notation::SetUpGame(game, *position);
  out << "legal";
  // Each pair once: a promotion is listed once per piece, one after the other.
  rules::Move previous;
  // The pair leaves out the promotion piece, so a pawn's four promotions on one square compare
  // equal and print once. Comparing with the previous pair alone is enough only while they stay
  // adjacent.
  for (const rules::Move& move : game.LegalMoves()) {
    const rules::Move pair{move.from, move.to};
    if (pair != previous) out << " " << notation::CoordinateText(pair);
    previous = pair;
  }
  out << "\nhaslegal " << (game.HasLegalMove() ? "yes" : "no") << "\n";
  return 0;
}

int RunPlay(const Args& arguments, std::ostream& out, std::ostream& err) {
  Args args = arguments;
  const auto position = TakePosition(args, err);
  if (!position) return 2;
  // Parsed in full before the first move, so a bad token means no output on out.
  const auto tokens = ParseTokens(args, err);
  if (!tokens) return 2;

  GameSession session(*position);
  for (std::size_t i = 0; i < tokens->size(); ++i) {
    const bool ok = session.Run((*tokens)[i]);
    // args[i] is the text of token i, because the position was erased and each remaining argument
    // gave one token. Events() brings its own leading spaces. A refusal is reported, the next
    // token still runs, and the status stays 0.
    out << args[i] << (ok ? " ok" : " refused") << session.Events() << "\n";
  }
  PrintState(session.Game(), out);
  return 0;
}

}  // namespace kalvoran::tool
