#pragma once
// The game model: position, side to move, castling rights, en-passant square, the game
// record, the legality test, move execution and navigation through the record.
// Plain C++; drawing and events go through a GameObserver.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/GameObserver.h"
#include "board/rules/Square.h"

namespace kalvoran::rules {

inline constexpr std::string_view kStartPosition = "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";

// One entry of the game record: a position and the move played from it.
struct MoveInfo {
  std::string Placement;  // the 64 letters of the position
  CastleSet Castling = 0;
  Square FromSq = Square::None;
  Square ToSq = Square::None;
  Square EnPassantSq = Square::None;
  bool HasPosition = false;  // written in the current game
  bool HasMove = false;      // FromSq/ToSq were played from this position in the current game
};

class ChessGame {
 public:
  explicit ChessGame(GameObserver* observer = nullptr);

  void SetObserver(GameObserver* observer);

  // --- Position and game state -------------------------------------------------------
  // Board: indexes 1…64 hold the squares' letters, 0 never a piece, 65 always NUL.
  using BoardArray = std::array<char, 66>;
  const BoardArray& Board() const { return board_; }
  char PieceAt(Square s) const { return IsOnBoard(s) ? board_[SquareIndex(s)] : ' '; }
  int PieceColorAt(Square s) const;

  std::string Position() const;
  void SetPosition(std::string_view text);

  bool WhiteToMove() const { return whiteToMove_; }
  void SetWhiteToMove(bool value);
  CastleSet CastlingAllowed() const { return castlingAllowed_; }
  void SetCastlingAllowed(CastleSet value) { castlingAllowed_ = value; }
  Square EnPassant() const { return enPassant_; }
  void SetEnPassant(Square value);
  int CurrentMove() const { return currentMove_; }

  char PromotionPiece() const { return promotionPiece_; }
  void SetPromotionPiece(char letter);

  bool EngineHalted() const { return engineHalted_; }
  void ClearEngineHalted() { engineHalted_ = false; }
  bool GameEndReported() const { return gameEndReported_; }

  // The fields the engine thread reads through references.
  const bool& WhiteToMoveField() const { return whiteToMove_; }
  const CastleSet& CastlingField() const { return castlingAllowed_; }
  const Square& EnPassantField() const { return enPassant_; }

  void ResetGame();
  void NewGame();
  void HaltEngine();

  // --- Game record -------------------------------------------------------------------
  int RecordEndMove() const { return recordEndMove_; }
  bool RecordEndWhite() const { return recordEndWhite_; }
  // Entry (n, side) for 1 ≤ n; entries never written read as empty.
  const MoveInfo& RecordEntry(int n, bool white) const;

  // --- Legality ----------------------------------------------------------------------
  bool IsLegalMove(Square from, Square to) const;
  bool IsThreefoldRepetition() const;
  bool HasLegalMove() const;
  bool ValidPawnMove(Square from, Square to) const;
  bool ValidKnightMove(Square from, Square to) const;
  bool ValidBishopMove(Square from, Square to) const;
  bool ValidRookMove(Square from, Square to) const;
  bool ValidQueenMove(Square from, Square to) const;
  bool ValidKingMove(Square from, Square to) const;
  bool WhiteKingAttackedAfter(Square from, Square to) const;
  bool BlackKingAttackedAfter(Square from, Square to) const;

  // --- Execution ---------------------------------------------------------------------
  bool ExecuteMove(Square from, Square to);
  void PromotePawn(Square square);

  // --- Navigation --------------------------------------------------------------------
  void GetMoveList(std::vector<std::string>& list) const;
  bool GoToMove(int n, bool whiteToMove);
  bool StepBack();
  bool StepForward();

 private:
  MoveInfo& Entry(int n, bool white);
  void RecordPosition(MoveInfo& entry) const;
  bool PassesMoveRules(Square from, Square to) const;  // IsLegalMove without the repetition test
  bool KingAttackedAfter(Square from, Square to, bool whiteKing) const;
  bool SlideReaches(Square from, Square to, const int (*steps)[2], int stepCount) const;

  GameObserver defaultObserver_;
  GameObserver* observer_;

  BoardArray board_{};
  bool whiteToMove_ = true;
  CastleSet castlingAllowed_ = CanStillCastle::All;
  Square enPassant_ = Square::None;
  int currentMove_ = 1;
  char promotionPiece_ = 'q';
  bool engineHalted_ = false;
  bool gameEndReported_ = false;

  // record_[n - 1][0] is entry (n, white), record_[n - 1][1] entry (n, black); grows on demand.
  std::vector<std::array<MoveInfo, 2>> record_;
  int recordEndMove_ = 1;
  bool recordEndWhite_ = true;
};

}  // namespace kalvoran::rules
