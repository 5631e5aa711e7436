/*
 * Loads positions from FEN text into engines and plays moves given as text. FieldsOf supplies the
 * same fields to LoadPosition and to FindBestMove, so loaded and searched engines start from equal
 * data. The list helpers read the current ply's part of the move stack and need its moves
 * generated first; Play does that itself. Take records the engine's state for a later comparison,
 * while Consistent checks that state against itself.
 */
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include "board/notation/Fen.h"
#include "engine/MoveText.h"

namespace enginetest {

using kalvoran::engine::ChessEngine;

BoardFields FieldsOf(const std::string& fen) {
  std::string error;
  const auto p = kalvoran::notation::ParseFen(fen, error);
  EXPECT_TRUE(p.has_value()) << fen << ": " << error;
  BoardFields f;
  // The expectation above does not end the test, so a text that fails to parse yields default
  // fields instead of a read from an empty optional.
  if (!p) return f;
  f.squares = p->BoardSquares();
  f.whiteToMove = p->whiteToMove;
  f.castling = p->castling;
  f.enPassant = p->enPassant;
  return f;
}

std::unique_ptr<ChessEngine> EngineAt(const std::string& fen) {
  auto e = std::make_unique<ChessEngine>();
  const BoardFields f = FieldsOf(fen);
  e->LoadPosition(f.squares.data(), f.whiteToMove, f.castling, f.enPassant);
  // Comes after loading, because the choice of tables depends on the pieces on the board.
  e->BuildValueTables();
  return e;
}

void Search(ChessEngine& e, const std::string& fen, int depth) {
  const BoardFields f = FieldsOf(fen);
  e.FindBestMove(f.squares.data(), f.whiteToMove, f.castling, f.enPassant, depth);
}

std::unique_ptr<ChessEngine> SearchedEngine(const std::string& fen, int depth) {
  auto e = std::make_unique<ChessEngine>();
  Search(*e, fen, depth);
  return e;
}

std::vector<kalvoran::engine::MoveEntry> CurrentList(const ChessEngine& e) {
  const int ply = e.CurrentPly();
  // PlyEnd is one past the last move, so equal bounds give an empty list. The entries are copied
  // and stay valid when the stack is overwritten.
  return {e.MoveStack + e.PlyFirst[ply], e.MoveStack + e.PlyEnd[ply]};
}

kalvoran::engine::MoveEntry FindInList(const ChessEngine& e, const std::string& text) {
  for (const auto& entry : CurrentList(e))
    if (kalvoran::engine::MoveText(entry.Move) == text) return entry;
  ADD_FAILURE() << "move " << text << " not in the list";
  // The failure is recorded but does not stop the test, so the caller goes on with a
  // value-initialised entry.
  return {};
}

bool ListHas(const ChessEngine& e, const std::string& text) {
  for (const auto& entry : CurrentList(e))
    if (kalvoran::engine::MoveText(entry.Move) == text) return true;
  return false;
}

bool Play(ChessEngine& e, const std::string& text) {
  e.GenerateAllMoves();
  for (const auto& entry : CurrentList(e))
    if (kalvoran::engine::MoveText(entry.Move) == text) return e.DoMove(entry.Move);
  return false;
}

Snapshot Take(const ChessEngine& e) {
  Snapshot s{};
  for (int square = 0; square < 64; ++square) {
    s.owners.push_back(e.OwnerAt(square));
    s.kinds.push_back(e.KindAt(square));
  }
  s.sideToMove = e.SideToMove();
  s.otherSide = e.OtherSide();
  s.castleRights = e.CastleRights();
  s.enPassant = e.EnPassantSquare();
  s.ply = e.CurrentPly();
  for (int i = 0; i < 2; ++i) s.sideBits[i] = e.Pieces(i);
  for (int i = 0; i < 6; ++i) s.kindBits[i] = e.PiecesOfKind(i);
  for (int i = 0; i < 2; ++i) s.placement[i] = e.Placement(i);
  return s;
}

bool Consistent(const ChessEngine& e) {
  int placement[2] = {0, 0};
  for (int s = 0; s < 64; ++s) {
    const int owner = e.OwnerAt(s);
    const int kind = e.KindAt(s);
    // Owner and kind must agree on whether the square is empty.
    if ((owner == kalvoran::engine::Empty) != (kind == kalvoran::engine::NoKind)) return false;
    for (int c = 0; c < 2; ++c)
      if (((e.Pieces(c) >> s) & 1) != (owner == c ? 1u : 0u)) return false;
    for (int k = 0; k < 6; ++k)
      if (((e.PiecesOfKind(k) >> s) & 1) != (kind == k ? 1u : 0u)) return false;
    // The sum is rebuilt from the tables now in force. The test for Empty also keeps owner a valid
    // index into the two sums.
    if (owner != kalvoran::engine::Empty) placement[owner] += e.PieceSquareValue[owner][kind][s];
  }
  return placement[0] == e.Placement(0) && placement[1] == e.Placement(1) && e.OtherSide() == (e.SideToMove() ^ 1);
}

}  // namespace enginetest
