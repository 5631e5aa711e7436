#pragma once
// The search engine: its own board (a kind per square, square sets per owner and kind), move
// generation, making and taking back moves, the static evaluation and the iterative-deepening
// search.
//
// Everything lives in fixed-size arrays inside the object, so a search allocates nothing.
// The object starts zero-filled (LineTable[0][0] is then the all-zero move a8→a8); it is
// large (some 300 KiB), so keep it on the heap. Only the stop request may be touched from
// another thread while a search runs.
//
// The position is private: it changes only through LoadPosition, DoMove and UndoMove, and
// is read through the accessors below. Square sets, running sums and caches beside it only
// make the work faster and never change a result: the same moves are generated in the same
// order with the same scores, and every search visits the same tree as one working on
// plain owner and kind arrays would.
//
// Positions the engine does not expect are made sound when loaded (see LoadPosition). A
// side without a king is never in check and gets no pawn shield; with several kings the
// first in square order (a8 first) is the one checked and shielded. A search line that
// reaches the last ply of the tables, or finds no room left in MoveStack, ends there with
// the static value, bounded by the window as a standing pat is.

#include <atomic>
#include <cassert>
#include <cstdint>
#include <functional>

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

  int OwnerAt(int square) const {
    assert(OnBoard(square));
    return kind_[square] == NoKind ? Empty : (sides_[White] & Bit(square)) ? White : Black;
  }
  int KindAt(int square) const {
    assert(OnBoard(square));
    return kind_[square];
  }
  int SideToMove() const { return sideToMove_; }
  int OtherSide() const { return sideToMove_ ^ 1; }
  int CastleRights() const { return castleRights_; }
  int EnPassantSquare() const { return enPassant_; }
  int CurrentPly() const { return ply_; }
  SquareSet Pieces(int side) const { return sides_[side]; }
  SquareSet PiecesOfKind(int kind) const { return kinds_[kind]; }
  // The sum of PieceSquareValue over the side's pieces, kept up to date move by move.
  std::int32_t Placement(int side) const { return placement_[side]; }
  // The move made at `ply` on the way to the current position (ply < CurrentPly()).
  EngineMove MoveMadeAt(int ply) const {
    assert(ply >= 0 && ply < ply_);
    return undo_[ply].Move;
  }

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
  // How many moves of the current list DoMove would accept (each counts as a node).
  std::uint64_t CountLegalMoves();

  // ---- move lists ---------------------------------------------------------------------
  MoveEntry MoveStack[MoveSlots]{};
  std::int32_t PlyFirst[MaxPly]{};
  std::int32_t PlyEnd[MaxPly]{};
  // Set when a generator found no room left in MoveStack; the list is then incomplete.
  bool MoveStackFull{};

  // ---- evaluation tables --------------------------------------------------------------
  std::int32_t PieceSquareValue[2][6][64]{};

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
  // Called on the searching thread after each iteration of FindBestMove that ran to its
  // end (never after one a stop cut short), with the depth searched: RootScore, NodeCount
  // and LineTable[0] then hold that iteration's result. Setting StopRequested here ends
  // the deepening; reading the result changes nothing in the search.
  std::function<void(int depth)> IterationDone;

 private:
  // What DoMove needs to judge a move's legality before making it, worked out once per
  // position: the mover's king, the pieces giving check, the squares a move other than the
  // king's must reach, and the pieces pinned to the king.
  struct KingSafety {
    bool Valid;
    int Kings;  // how many kings the side to move has: 0, 1, or 2 for "several"
    int King;
    SquareSet Checkers;
    SquareSet Evasion;  // every square when not in check, nothing in double check
    SquareSet Pinned;
  };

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

  // -- position changes, square by square (square sets and kinds, not the placement sums)
  void Place(int square, int side, int kind) {
    assert(OnBoard(square) && kind_[square] == NoKind);
    kind_[square] = static_cast<std::uint8_t>(kind);
    sides_[side] |= Bit(square);
    kinds_[kind] |= Bit(square);
  }
  void Clear(int square, int side, int kind) {
    assert(OnBoard(square) && kind_[square] == kind && (sides_[side] & Bit(square)));
    kind_[square] = NoKind;
    sides_[side] ^= Bit(square);
    kinds_[kind] ^= Bit(square);
  }
  void Relocate(int from, int to, int side, int kind) {
    assert(OnBoard(from) && OnBoard(to) && kind_[from] == kind && kind_[to] == NoKind);
    kind_[from] = NoKind;
    kind_[to] = static_cast<std::uint8_t>(kind);
    const SquareSet path = Bit(from) | Bit(to);
    sides_[side] ^= path;
    kinds_[kind] ^= path;
  }
  void RecountPlacement();

  // -- generation: each adds at `out`, the next free slot of MoveStack, and moves it on
  template <int Us, bool CapturesOnly>
  void Generate();
  template <int Us, bool CapturesOnly>
  void AddPawnMoves(MoveEntry*& out, int s, SquareSet enemy, SquareSet occupied);
  template <bool CapturesOnly>
  void AddPieceMoves(MoveEntry*& out, int s, int kind, SquareSet own, SquareSet enemy, SquareSet occupied);
  template <int Us>
  void AddPawnMove(MoveEntry*& out, int from, int to, int flags);
  template <int Us>
  void AddCastlings(MoveEntry*& out);
  template <int Us>
  void AddEnPassant(MoveEntry*& out);
  void AddPieceMove(MoveEntry*& out, int from, int to, int flags);
  void AddPromotions(MoveEntry*& out, int from, int to, int flags);
  void Append(MoveEntry*& out, EngineMove move, std::int32_t score);
  void GenerateEvasions(const KingSafety& safety);
  template <int Us>
  void ListEvasions(const KingSafety& safety);
  // In check: lists the legal replies by falling score when that is the order the search
  // would try them in from the full list; false when the full list is needed.
  bool ListEvasionsInOrder();

  // -- making and taking back
  // DoMove for a move of the current list, which needs no check of its form; `judged` is
  // KeepsKingSafe's answer when already known.
  static constexpr int NotJudged = -2;
  bool DoGeneratedMove(EngineMove move, int judged = NotJudged);
  template <int Us>
  bool MakeMove(EngineMove move, int judged);
  template <int Us>
  void TakeBack();
  template <int Us>
  bool WellFormed(EngineMove move) const;
  template <int Us>
  bool CastlingPathFree(int kingTo) const;
  void SaveUndoEntry(EngineMove move);
  template <int Us>
  void MoveCastlingRook(int kingTo);
  template <int Us>
  void UpdateRightsAndEnPassant(int from, int to, int flags);
  template <int Us>
  void MovePieceAndCapture(int from, int to, int placed);
  template <int Us>
  void RemoveEnPassantVictim(int to);

  // -- counting legal moves
  template <int Us>
  std::uint64_t CountLegal();
  // The squares a piece of `kind` on s reaches (moves and captures alike, own pieces not
  // yet removed); a pawn's advances and captures as it may make them.
  template <int Us>
  SquareSet Reach(int s, int kind, SquareSet occupied) const;
  // 1 when DoMove accepts the move (it is then taken back), else 0.
  int TryMove(EngineMove move);

  // -- attack and check information
  bool AttackedThrough(int target, int by, SquareSet occupied) const;
  const KingSafety& SafetyHere();
  void WorkOutKingSafety(KingSafety& safety) const;
  // For a move that is neither castling nor en passant: 1 when it leaves the mover's king
  // safe, 0 when it does not, −1 when only making it can tell (several kings).
  int KeepsKingSafe(int from, int to);

  // -- evaluation
  const PawnTerms& PawnStructure() const;

  // -- looking one capture-search ply ahead
  // What the capture search of the position after a move starts from: whether its side to
  // move is in check and, when not, its static value. Worked out on the square sets and
  // running sums alone, which are then put back, so nothing else of the position changes.
  struct ChildStart {
    bool InCheck;
    std::int32_t StandPat;
  };
  template <int Us>
  ChildStart LookAhead(EngineMove move);
  // The move's legality (as KeepsKingSafe) when the child position can be judged without
  // making the move, else NotJudged: castling, en passant and several kings need the move made.
  int JudgeBeforeMaking(EngineMove move);
  // How the capture search at the current ply starts: handed over by the parent's look
  // ahead, or worked out here.
  ChildStart CaptureSearchStart();

  // -- search
  bool Stopping() const { return StopRequested.load(std::memory_order_relaxed); }
  // Whether the side to move is in check; worked out with the rest of the king's safety.
  bool SideToMoveInCheck() { return SafetyHere().Checkers != 0; }
  // Ends a line that has no room left (ply or move-slot limit) with the static value,
  // bounded by the window as a standing pat is.
  std::int32_t EndLine(std::int32_t alpha, std::int32_t beta);
  // Tries the current ply's moves best first (full width with depth > 0, the capture search
  // with depth 0). Returns true on a cut-off (alpha then holds beta); anyLegal tells
  // whether some move was legal.
  bool SearchMoves(std::int32_t& alpha, std::int32_t beta, int depth, bool& anyLegal);
  // After generating: false when the move stack overflowed (the list is incomplete, the
  // line must end); otherwise the previous line's move is raised when still followed.
  bool ListReady();
  void RecordLine(int ply, EngineMove move);
  // PickNextMove for a slot whose best score cannot exceed `ceiling`.
  void PickBest(int i, std::int32_t ceiling);

  // ---- the position -------------------------------------------------------------------
  std::uint8_t kind_[64]{};  // piece kind per square, NoKind where empty
  SquareSet sides_[2]{};     // the pieces of each owner
  SquareSet kinds_[6]{};     // the pieces of each kind
  std::int32_t sideToMove_{};
  std::int32_t castleRights_{};
  std::int32_t enPassant_{};
  std::int32_t ply_{};
  // The sum of PieceSquareValue over each owner's pieces, kept in step by LoadPosition,
  // BuildValueTables, DoMove and UndoMove, so StaticEval need not add it up.
  std::int32_t placement_[2]{};
  UndoEntry undo_[MaxPly]{};
  KingSafety safety_[MaxPly]{};
  // Handed by SearchMoves to the capture search of the child it is about to search: the
  // child's ply (−1 = nothing handed) and how it starts.
  int lookedAheadPly_{-1};
  ChildStart lookedAhead_{};
  mutable PawnTerms pawnCache_[PawnCacheSize]{};
};

}  // namespace kalvoran::engine
