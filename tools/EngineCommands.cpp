// perft, search and eval: the engine seen from the command line.
#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "board/notation/Fen.h"
#include "engine/ChessEngine.h"
#include "engine/MoveText.h"
#include "tools/Commands.h"

namespace kalvoran::tool {

namespace {

using notation::FenPosition;
using notation::ParseFen;
using notation::StartPosition;

// Upper bound, inclusive, for perft's DEPTH: 12 is accepted, 13 is refused before an engine is
// built. The lower bound there is 0.
constexpr int kMaxPerftDepth = 12;
constexpr int kMaxSearchDepth = 8;

// What the three commands need before they touch an engine. For eval no depth is read, so depth
// stays 0 and is not used.
struct EngineArgs {
  int depth = 0;
  FenPosition position;
};

// The command name goes into the prefix, as in "schach-tool perft: missing DEPTH". The 2 is passed
// straight on as the exit status.
int Fail(std::ostream& err, const std::string& command, const std::string& message) {
  err << "schach-tool " << command << ": " << message << "\n";
  return 2;
}

// Accepts text only if all of it is one decimal integer within low and high, both inclusive.
std::optional<int> ParseDepth(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr must reach the end, or "4x" would pass as 4. Empty text and a number too big for int fail
  // through ec; a minus sign does parse, so -1 is stopped by the range test.
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

// Reads "[DEPTH] [FEN]" (the depth only when withDepth); on failure writes the reason.
std::optional<EngineArgs> ParseArgs(const Args& args, bool withDepth, int low, int high, std::string& error) {
  EngineArgs parsed;
  parsed.position = StartPosition();
  // Index of the first argument not yet consumed. It moves past the depth and then the position,
  // so whatever it still points at afterwards is surplus.
  std::size_t next = 0;
  if (withDepth) {
    if (args.empty()) {
      error = "missing DEPTH";
      return std::nullopt;
    }
    const auto depth = ParseDepth(args[0], low, high);
    if (!depth) {
      error = "DEPTH must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
              args[0] + "\"";
      return std::nullopt;
    }
    parsed.depth = *depth;
    next = 1;
  }
  if (next < args.size()) {
    std::string reason;
    const auto position = ParseFen(args[next], reason);
    if (!position) {
      error = "bad position: " + reason;
      return std::nullopt;
    }
    parsed.position = *position;
    ++next;
  }
  // A FEN typed without quotes arrives split at its spaces. Refusing the leftover words keeps the
  // position from being used without its side to move or castling rights.
  if (next < args.size()) {
    error = "unexpected argument \"" + args[next] + "\" (give the position as one argument)";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

int RunPerft(const Args& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ParseArgs(args, true, 0, kMaxPerftDepth, error);
  if (!parsed) return Fail(err, "perft", error);
  const auto squares = parsed->position.BoardSquares();
  auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
  engine->LoadPosition(squares.data(), parsed->position.whiteToMove, parsed->position.castling,
                       parsed->position.enPassant);
  const std::uint64_t leaves = engine->Perft(parsed->depth);
  // Tested after the count and before any output, so a count from overflowed move lists is never
  // printed as a result.
  if (engine->MoveStackFull) return Fail(err, "perft", "the move lists overflowed at this depth");
  out << "perft " << parsed->depth << " " << leaves << "\n";
  return 0;
}

int RunSearch(const Args& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ParseArgs(args, true, 1, kMaxSearchDepth, error);
  if (!parsed) return Fail(err, "search", error);
  const auto squares = parsed->position.BoardSquares();
  auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
  // The position goes in with the search call itself, without a LoadPosition first. Move, score,
  // node count and line are then read from the engine's fields, so they are valid only after this
  // returns.
  engine->FindBestMove(squares.data(), parsed->position.whiteToMove, parsed->position.castling,
                       parsed->position.enPassant, parsed->depth);
  out << "bestmove " << kalvoran::engine::MoveText(engine->LineTable[0][0]) << " score " << engine->RootScore
      << " nodes " << engine->NodeCount << " pv";
  // Row 0 holds the line from the root. Its first entry is the move already printed as bestmove,
  // so pv repeats it; a length of 0 leaves pv bare.
  for (int j = 0; j < engine->LineLength[0]; ++j) out << " " << kalvoran::engine::MoveText(engine->LineTable[0][j]);
  out << "\n";
  return 0;
}

int RunEval(const Args& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ParseArgs(args, false, 0, 0, error);
  if (!parsed) return Fail(err, "eval", error);
  const auto squares = parsed->position.BoardSquares();
  auto engine = std::make_unique<kalvoran::engine::ChessEngine>();
  engine->LoadPosition(squares.data(), parsed->position.whiteToMove, parsed->position.castling,
                       parsed->position.enPassant);
  // Runs between loading the position and StaticEval; RunPerft, which asks for no evaluation, goes
  // without it.
  engine->BuildValueTables();
  out << "eval " << engine->StaticEval() << "\n";
  return 0;
}

}  // namespace kalvoran::tool
