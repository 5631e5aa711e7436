#pragma once
// The search engine: its own board (owners and kinds per square), move generation, making
// and taking back moves, the static evaluation and the iterative-deepening search.
//
// Everything lives in fixed-size arrays inside the object, so a search allocates nothing.
// The object starts zero-filled (LineTable[0][0] is then the all-zero move a8→a8); it is
// large (some 300 KiB), so keep it on the heap. Only the stop request may be touched from
// another thread while a search runs.
//
// The square arrays are the engine's position (its EnginePosition); square sets, running
// sums and caches beside them only make the work faster and never change a result: the
// same moves are generated in the same order with the same scores, and every search
// visits the same tree as one working on the arrays alone.
//
// Positions the engine does not expect are made sound when loaded (see LoadPosition). A
// side without a king is never in check and gets no pawn shield; with several kings the
// first in square order (a8 first) is the one checked and shielded. A search line that
// reaches the last ply of the tables, or finds no room left in MoveStack, ends there with
// the static value, bounded by the window as a standing pat is.

#include <atomic>
#include <cstdint>

#include "engine/Bitboards.h"
#include "engine/EngineTypes.h"

namespace kalvoran::engine {

class ChessEngine {
 public:
  // ---- position -----------------------------------------------------------------------
  // Copies a board position: board[1…64] hold the piece letters of a8…h1 (" PNBRQKpnbrqk"),
  // castlingAllowed the rights (1 K, 2 Q, 4 k, 8 q), enPassant the board square 1…64 of the
  // en-passant target (0 = none). Pieces the engine cannot move soundly are left out: pawns
  // on the first or last rank, castling rights whose king or rook is not at home, and an
  // en-passant square that no double step can have produced.
  void LoadPosition(const char* board, bool whiteToMove, std::uint8_t castlingAllowed, int enPassant);

  // ---- move generation (at ply CurrentPly) --------------------------------------------
  void GenerateAllMoves();
  void GenerateCaptureMoves();
  void AddMove(int from, int to, int flags);
  void AddPromotions(int from, int to, int flags);

  // ---- making moves -------------------------------------------------------------------
  bool DoMove(EngineMove move);
  void UndoMove();
  bool SquareAttacked(int square, int by) const;
  bool SideInCheck(int side) const;

  // ---- evaluation ---------------------------------------------------------------------
  void BuildValueTables();
  std::int32_t StaticEval() const;

  // ---- search -------------------------------------------------------------------------
  // Loads the position, builds the value tables and searches 1 … searchDepth plies; the
  // chosen move is LineTable[0][0] (unchanged when the side to move has no legal move).
  void FindBestMove(const char* board, bool whiteToMove, std::uint8_t castlingAllowed, int enPassant, int searchDepth);
  std::int32_t SearchNode(std::int32_t alpha, std::int32_t beta, int depth);
  std::int32_t SearchCaptures(std::int32_t alpha, std::int32_t beta);
  void BoostLineMove();
  void PickNextMove(int i);

  // Leaves below the current position, counted by successful DoMove at the last ply.
  std::uint64_t Perft(int depth);

  // ---- engine position ----------------------------------------------------------------
  std::int32_t SquareOwner[64]{};
  std::int32_t SquareKind[64]{};
  std::int32_t SideToMove{};
  std::int32_t OtherSide{};
  std::int32_t CastleRights{};
  std::int32_t EnPassantSquare{};
  std::int32_t CurrentPly{};

  // The same position as square sets, kept in step with SquareOwner and SquareKind by
  // LoadPosition, DoMove and UndoMove: the pieces of each owner and of each kind.
  SquareSet SideBits[2]{};
  SquareSet KindBits[6]{};

  // The sum of PieceSquareValue over each owner's pieces, kept in step by LoadPosition,
  // BuildValueTables, DoMove and UndoMove, so StaticEval need not add it up.
  std::int32_t Placement[2]{};

  // ---- move lists ---------------------------------------------------------------------
  MoveEntry MoveStack[MoveSlots]{};
  std::int32_t PlyFirst[MaxPly]{};
  std::int32_t PlyEnd[MaxPly]{};
  UndoEntry UndoStack[MaxPly]{};
  // Set when a generator found no room left in MoveStack; the list is then incomplete.
  bool MoveStackFull{};

  // ---- evaluation tables --------------------------------------------------------------
  std::int32_t PieceSquareValue[2][6][64]{};

  // The pawn-structure terms depend on nothing but where the pawns stand (the value tables
  // are fixed during a search), so they are remembered per pawn placement. An entry is
  // used only when both pawn sets match exactly; the all-zero entry (no pawns, no terms,
  // no pawn files) is true in any search. Cleared by BuildValueTables.
  struct PawnTerms {
    SquareSet Pawns[2];
    std::int32_t Score[2];
    std::uint8_t Files[2];  // bit f set: the owner has a pawn on file f
  };
  static constexpr int PawnCacheSize = 4096;
  mutable PawnTerms PawnCache[PawnCacheSize]{};

  // What DoMove needs to judge a move's legality before making it, worked out once per
  // position (lazily, on the first DoMove at that ply): the mover's king, the squares a
  // move other than the king's must reach when in check, and the pieces pinned to the king.
  struct KingSafety {
    bool Valid;
    int Kings;  // how many kings the side to move has: 0, 1, or 2 for "several"
    int King;
    SquareSet Evasion;  // every square when not in check, nothing in double check
    SquareSet Pinned;
  };
  KingSafety Safety[MaxPly]{};

  // ---- search state -------------------------------------------------------------------
  std::int32_t SuccessCount[64][64]{};
  EngineMove LineTable[MaxPly][MaxPly]{};
  std::int32_t LineLength[MaxPly]{};
  bool FollowingLine{};
  std::atomic<bool> StopRequested{false};

  // Successful DoMove calls since the last FindBestMove started (or since cleared).
  std::uint64_t NodeCount{};
  // Result of the root SearchNode of the last completed iteration.
  std::int32_t RootScore{};

 private:
  bool Stopping() const { return StopRequested.load(std::memory_order_relaxed); }
  // Ends a line that has no room left (ply or move-slot limit) with the static value,
  // bounded by the window as a standing pat is.
  std::int32_t EndLine(std::int32_t alpha, std::int32_t beta);
  void RecordLine(int ply, EngineMove move);
  void FinishList(int ply);
  void AddEnPassant();
  void AddPieceMove(int from, int to, int flags);
  void RecountPlacement();
  const PawnTerms& PawnStructure() const;
  // Whether `by` attacks target with the board's pieces but the given occupancy.
  bool AttackedThrough(int target, int by, SquareSet occupied) const;
  void WorkOutKingSafety(KingSafety& safety) const;
  // For a move that is neither castling nor en passant: 1 when it leaves the mover's king
  // safe, 0 when it does not, −1 when only making it can tell (several kings).
  int KeepsKingSafe(int from, int to);
};

}  // namespace kalvoran::engine
