#pragma once
// The game model: position, side to move, castling rights, en-passant square, the game
// record, the legality test, move execution and navigation through the record.
// Plain C++; drawing and events go through a GameObserver.

#include <array>
#include <cassert>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/GameObserver.h"
#include "board/rules/GameResult.h"
#include "board/rules/Move.h"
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
  GameResult Result;         // how the game stood in this position
};

class ChessGame {
 public:
  explicit ChessGame(GameObserver* observer = nullptr);
  // Copies the game state only; the copy has no observer.
  ChessGame(const ChessGame&) = default;
  ChessGame& operator=(const ChessGame&) = default;

  void SetObserver(GameObserver* observer);

  // --- Position and game state -------------------------------------------------------
  // Board: indexes 1…64 hold the squares' letters, 0 never a piece, 65 always NUL.
  using BoardArray = std::array<char, 66>;
  const BoardArray& Board() const { return board_; }
  char PieceAt(Square s) const { return IsOnBoard(s) ? board_[SquareIndex(s)] : ' '; }
  int PieceColorAt(Square s) const { return IsOnBoard(s) ? LetterColor(board_[SquareIndex(s)]) : -1; }

  std::string Position() const;
  void SetPosition(std::string_view text);

  bool WhiteToMove() const { return whiteToMove_; }
  void SetWhiteToMove(bool value);
  CastleSet CastlingAllowed() const { return castlingAllowed_; }
  void SetCastlingAllowed(CastleSet value) { castlingAllowed_ = value; }
  Square EnPassant() const { return enPassant_; }
  void SetEnPassant(Square value);  // values off the third and sixth ranks are ignored
  int CurrentMove() const { return currentMove_; }

  char PromotionPiece() const { return promotionPiece_; }
  void SetPromotionPiece(char letter);

  // An en-passant square can only lie on the third or the sixth rank.
  static bool IsEnPassantSquare(Square s) { return RankOfSquare(s) == 3 || RankOfSquare(s) == 6; }

  void ResetGame();
  void NewGame();

  // --- Game record -------------------------------------------------------------------
  int RecordEndMove() const { return recordEndMove_; }
  bool RecordEndWhite() const { return recordEndWhite_; }
  // Entry (n, side) for 1 ≤ n; entries never written read as empty.
  const MoveInfo& RecordEntry(int n, bool white) const;

  // --- Legality ----------------------------------------------------------------------
  bool IsLegalMove(Square from, Square to) const;
  // The legal moves of the current position: exactly the pairs IsLegalMove accepts (none once
  // the game ended by repetition), ordered by from-square, then to-square, in Square order. A
  // pawn reaching the last rank gives one move per piece, in the order of kPromotionPieces.
  std::vector<Move> LegalMoves() const { return LegalMovesTo(Square::None); }
  // The same list restricted to the moves that end on `to`; None restricts nothing.
  std::vector<Move> LegalMovesTo(Square to) const;
  bool IsThreefoldRepetition() const;
  // The program's own rule: a third occurrence of a placement ends the game (every move refused,
  // a draw reported). A game read by the rules of chess turns it off: a repetition is then a
  // draw only when claimed, and play goes on.
  bool RepetitionEndsGame() const { return repetitionEndsGame_; }
  void SetRepetitionEndsGame(bool value) { repetitionEndsGame_ = value; }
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
  // A move's effect on the position alone (board, side to move, move number, en-passant
  // square, castling rights, promotion to PromotionPiece), for following a game read from a
  // file: no record, no result and no events. The move must be one IsLegalMove accepts (the
  // caller has just asked it: the test is not repeated), the game one without an observer.
  void PlayQuietly(Square from, Square to);
  // How the game stands in the position now shown: judged by the move that reached it (already
  // complete when its first end event goes out), taken from the record when navigation shows
  // a recorded position, and none after a new game or a change made by hand (position, side
  // to move, en-passant square), since no move reached such a position.
  const GameResult& Result() const { return result_; }

  // --- Navigation --------------------------------------------------------------------
  void GetMoveList(std::vector<std::string>& list) const;
  bool GoToMove(int n, bool whiteToMove);
  bool StepBack();
  bool StepForward();

 private:
  char& At(Square s) {
    assert(IsOnBoard(s));
    return board_[static_cast<std::size_t>(SquareIndex(s))];
  }
  // The 64 letters of a placement onto the board, unchecked.
  void PlaceLetters(std::string_view placement);
  MoveInfo& Entry(int n, bool white);
  void RecordPosition(MoveInfo& entry) const;
  bool PassesMoveRules(Square from, Square to) const;  // IsLegalMove without the repetition test
  // The squares the piece on `from` may move to by PassesMoveRules, in Square order, only `onlyTo`
  // unless that is None; returns how many. No piece reaches more than 27 squares.
  using Targets = std::array<Square, 27>;
  int TargetsPassingRules(Square from, Square onlyTo, Targets& targets) const;
  bool KingAttackedAfter(Square from, Square to, bool whiteKing) const;
  bool TooLittleMaterial() const;  // the program's rule: fewer than five points on each side
  // The steps of ExecuteMove, in their order.
  void RecordMoveFrom(Square from, Square to);
  void ShowDeparture(Square from, Square to);
  char MovePiece(Square from, Square to);  // returns the letter captured on `to`
  void ShowPiece(Square square);
  void PassTheTurn();
  void PromoteOnLastRank(Square from, Square to);
  void PromotePawn(Square square);
  void CaptureEnPassant(Square from, Square to);
  void SetEnPassantSquare(Square from, Square to);
  void MoveCastlingRook(Square from, Square to);
  void RecordPositionReached();
  void JudgeResult(bool givesCheck);
  void ReportEnd(Square from, Square to, bool givesCheck);

  bool SlideReaches(Square from, Square to, const int (*steps)[2], int stepCount) const;

  // The observer is not part of a game's value: a copy (a trial game, a game being loaded)
  // starts silent.
  class ObserverRef {
   public:
    ObserverRef() = default;
    ObserverRef(const ObserverRef&) {}
    // Assignment copies the game, never the observer: the target keeps its own.
    ObserverRef& operator=(const ObserverRef&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    void Set(GameObserver* observer) { observer_ = observer; }
    GameObserver* operator->() const { return observer_ ? observer_ : &Silent(); }

   private:
    static GameObserver& Silent() {
      static GameObserver silent;
      return silent;
    }
    GameObserver* observer_ = nullptr;
  };
  ObserverRef observer_;

  BoardArray board_{};
  bool whiteToMove_ = true;
  CastleSet castlingAllowed_ = CanStillCastle::All;
  Square enPassant_ = Square::None;
  int currentMove_ = 1;
  char promotionPiece_ = 'q';
  bool repetitionEndsGame_ = true;
  GameResult result_;

  // record_[n - 1][0] is entry (n, white), record_[n - 1][1] entry (n, black); grows on demand.
  std::vector<std::array<MoveInfo, 2>> record_;
  int recordEndMove_ = 1;
  bool recordEndWhite_ = true;
};

}  // namespace kalvoran::rules
