#pragma once
// Helpers for the engine tests: engines loaded from FEN text, moves found by their text,
// and a snapshot of everything DoMove/UndoMove must restore.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ChessEngine.h"

namespace enginetest {

// The board fields of a FEN (square 1…64 = a8…h1), as the board component hands them over.
struct BoardFields {
  std::array<char, 66> squares{};
  bool whiteToMove = true;
  std::uint8_t castling = 0;
  int enPassant = 0;
};
BoardFields FieldsOf(const std::string& fen);

// A fresh (zero-filled) engine with the position loaded and the value tables built.
std::unique_ptr<kalvoran::engine::ChessEngine> EngineAt(const std::string& fen);
// A fresh engine after FindBestMove(fen, depth).
std::unique_ptr<kalvoran::engine::ChessEngine> SearchedEngine(const std::string& fen, int depth);
void Search(kalvoran::engine::ChessEngine& e, const std::string& fen, int depth);

// The moves of the current ply's list, in list order.
std::vector<kalvoran::engine::MoveEntry> CurrentList(const kalvoran::engine::ChessEngine& e);
// The first entry of the current list whose text ("e2e4", "a7b8q") is `text`; fails the
// test when there is none.
kalvoran::engine::MoveEntry FindInList(const kalvoran::engine::ChessEngine& e, const std::string& text);
bool ListHas(const kalvoran::engine::ChessEngine& e, const std::string& text);
// Generates all moves and makes the one with this text; false when absent or refused.
bool Play(kalvoran::engine::ChessEngine& e, const std::string& text);

// Everything that a move made and taken back must leave as it was.
struct Snapshot {
  std::vector<int> owners, kinds;
  int sideToMove, otherSide, castleRights, enPassant, ply;
  kalvoran::engine::SquareSet sideBits[2], kindBits[6];
  int placement[2];
  bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const kalvoran::engine::ChessEngine& e);

// True when the square sets and the running placement sums agree with the arrays.
bool Consistent(const kalvoran::engine::ChessEngine& e);

}  // namespace enginetest
