/*
 * Turns the arguments of a "position" command into a game and reads out of it what a search needs.
 * Set builds a fresh local game, plays the listed moves through PlayCoordinateMove and copies the
 * result to game_ only at the end, so a failure on the way cannot leave a half-played position.
 * ForEngine, LegalMoves and SideToMoveInCheck then read game_ without changing it.
 */
#include "engine/uci/GamePosition.h"

#include <sstream>

#include "board/notation/Fen.h"
#include "board/notation/San.h"

namespace kalvoran::uci {

namespace {
using rules::ChessGame;
using rules::Square;

constexpr std::string_view kPromotionLetters = "qrbn";

// Must be asked before the move is played, since it reads the piece still standing on `from`.
bool ReachesLastRank(const ChessGame& game, Square from, Square to) {
  const char piece = game.PieceAt(from);
  return (piece == 'P' && rules::RankOfSquare(to) == 8) || (piece == 'p' && rules::RankOfSquare(to) == 1);
}

// The rules allow no move once a position stands for the third time; a game the GUI plays on
// regardless goes on from the position alone (the engine never sees the history anyway).
void ForgetRepetitions(ChessGame& game) {
  if (!game.IsThreefoldRepetition()) return;
  std::string unused;
  // A FEN carries the position but not the moves that led to it, so the round trip leaves the
  // repetitions behind.
  const auto position = notation::ParseFen(notation::WriteFen(game), unused);
  notation::SetUpGame(game, *position);
}

// Plays one move in coordinate form; false when it is malformed or not legal here.
bool PlayCoordinateMove(ChessGame& game, const std::string& text) {
  if (text.size() != 4 && text.size() != 5) return false;
  const Square from = rules::ParseSquare(text.substr(0, 2));
  const Square to = rules::ParseSquare(text.substr(2, 2));
  const char promotion = text.size() == 5 ? text[4] : '\0';
  if (from == Square::None || to == Square::None) return false;
  // Has to come before the legality test, which would otherwise refuse any move after a third
  // repetition.
  ForgetRepetitions(game);
  if (!game.IsLegalMove(from, to)) return false;
  const bool promotes = ReachesLastRank(game, from, to);
  // The letter must be there exactly when a pawn reaches its last rank: with a white pawn on e7,
  // "e7e8" is refused for lacking one, and "e2e4q" for having one.
  if (promotes != (promotion != '\0')) return false;
  if (promotes && kPromotionLetters.find(promotion) == std::string_view::npos) return false;
  return notation::PlayMove(game, {from, to, promotion});
}
}  // namespace

GamePosition::GamePosition() { Reset(); }

void GamePosition::Reset() { game_.ResetGame(); }

bool GamePosition::Set(std::string_view arguments, std::string& error) {
  std::istringstream in{std::string(arguments)};
  std::string word;
  in >> word;
  ChessGame game;
  if (word == "startpos") {
    game.ResetGame();
    in >> word;
  } else if (word == "fen") {
    std::string fen;
    while (in >> word && word != "moves") fen += (fen.empty() ? "" : " ") + word;
    std::string reason;
    const auto position = notation::ParseFen(fen, reason);
    if (!position) {
      error = notation::GermanFenMessage(reason);
      return false;
    }
    notation::SetUpGame(game, *position);
  } else {
    error = "Nach „position“ folgt „startpos“ oder „fen“ mit einer Stellung.";
    return false;
  }
  // The stream is tested first because a failed read can leave the old word in place: after a bare
  // "startpos", `word` still holds "startpos", which is no fault.
  if (in && word != "moves") {
    error = "Nach der Stellung folgt nur „moves“ mit den Zügen, nicht „" + word + "“.";
    return false;
  }
  for (int number = 1; in >> word; ++number) {
    if (!PlayCoordinateMove(game, word)) {
      error = "Zug " + std::to_string(number) + " („" + word + "“) ist in dieser Stellung nicht erlaubt.";
      return false;
    }
  }
  // The last move may itself complete a third repetition; without this, LegalMoves would then come
  // back empty.
  ForgetRepetitions(game);
  game_ = game;
  return true;
}

EngineInput GamePosition::ForEngine() const {
  EngineInput input;
  input.board = game_.Board();
  input.whiteToMove = game_.WhiteToMove();
  input.castling = game_.CastlingAllowed();
  input.enPassant = rules::SquareIndex(game_.EnPassant());
  return input;
}

std::vector<std::string> GamePosition::LegalMoves() const {
  std::vector<std::string> moves;
  const int side = game_.WhiteToMove() ? 1 : 0;
  for (int f = 1; f <= 64; ++f) {
    const Square from = rules::SquareFromIndex(f);
    if (game_.PieceColorAt(from) != side) continue;
    for (int t = 1; t <= 64; ++t) {
      const Square to = rules::SquareFromIndex(t);
      if (!game_.IsLegalMove(from, to)) continue;
      const std::string text = rules::SquareName(from) + rules::SquareName(to);
      if (!ReachesLastRank(game_, from, to)) {
        moves.push_back(text);
        continue;
      }
      // One entry for each letter: a7a8 becomes a7a8q, a7a8r, a7a8b and a7a8n.
      for (const char piece : kPromotionLetters) moves.push_back(text + piece);
    }
  }
  return moves;
}

bool GamePosition::SideToMoveInCheck() const {
  // Passing no squares asks about the king as the position stands, with no move tried first.
  return game_.WhiteToMove() ? game_.WhiteKingAttackedAfter(Square::None, Square::None)
                             : game_.BlackKingAttackedAfter(Square::None, Square::None);
}

}  // namespace kalvoran::uci
