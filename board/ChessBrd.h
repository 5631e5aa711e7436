#pragma once
// TChessBrd: the chess board component. It owns the game (position, record, rules), draws the
// board, drives the engine, and raises its events; the main window configures it through its
// published properties and listens to its events.
//
// Published properties are Q_PROPERTYs, declared in the order in which a stored form writes and
// reads them. Bitmaps, the pen and the font are read as the board's own objects and written by
// copying what is given (nullptr for a bitmap means "nothing": it empties it). Events are single
// handlers raised only when assigned, with the board as Sender.

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/MovePlayed.h"
#include "board/notation/Fen.h"
#include "board/notation/San.h"
#include "board/protocol/EngineLink.h"
#include "board/protocol/GameControl.h"
#include "board/rules/ChessGame.h"
#include "board/rules/GameObserver.h"
#include "board/rules/Square.h"
#include "board/view/BoardLook.h"
#include "board/view/BoardView.h"
#include "board/view/PieceSlide.h"
#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/GraphicControl.h"
#include "platform/Pen.h"
#include "platform/ThreadPriority.h"
#include "platform/Timer.h"

// --- Event types declared with the component ----------------------------------------------------
using TNotifyEvent = kalvoran::platform::Event<void(QObject* Sender)>;
using TMoveEvent =
    kalvoran::platform::Event<void(QObject* Sender, kalvoran::rules::Square oldSq, kalvoran::rules::Square newSq)>;
using TCaptureEvent = kalvoran::platform::Event<void(QObject* Sender, kalvoran::rules::Square oldSq,
                                                     kalvoran::rules::Square newSq, char CapturedPiece)>;
using TOneSquareEvent = kalvoran::platform::Event<void(QObject* Sender, kalvoran::rules::Square square)>;
using TPromotionEvent = kalvoran::platform::Event<void(QObject* Sender, kalvoran::rules::Square oldSq,
                                                       kalvoran::rules::Square newSq, char& NewPiece)>;
using TThinkEvent =
    kalvoran::platform::Event<void(QObject* Sender, kalvoran::rules::Square& oldsq, kalvoran::rules::Square& newsq)>;
using TMovePlayedEvent = kalvoran::platform::Event<void(QObject* Sender, const kalvoran::board::MovePlayed& move)>;
using TGameEndedEvent = kalvoran::platform::Event<void(QObject* Sender, const kalvoran::rules::GameResult& result)>;
using TTextEvent = kalvoran::platform::Event<void(QObject* Sender, const QString& text)>;

class TChessBrd : public kalvoran::platform::GraphicControl {
  Q_OBJECT
  Q_PROPERTY(bool AnimateMoves READ AnimateMoves WRITE SetAnimateMoves)
  Q_PROPERTY(int AnimationDelay READ AnimationDelay WRITE SetAnimationDelay)
  Q_PROPERTY(bool BoardLines READ BoardLines WRITE SetBoardLines)
  Q_PROPERTY(kalvoran::platform::Bitmap* BorderBitmap READ BorderBitmap WRITE SetBorderBitmap)
  Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor)
  Q_PROPERTY(kalvoran::rules::CastleSet CastlingAllowed READ CastlingAllowed WRITE SetCastlingAllowed)
  Q_PROPERTY(bool ComputerPlaysBlack READ ComputerPlaysBlack WRITE SetComputerPlaysBlack)
  Q_PROPERTY(bool ComputerPlaysWhite READ ComputerPlaysWhite WRITE SetComputerPlaysWhite)
  Q_PROPERTY(bool Thinking READ Thinking WRITE SetThinking)
  Q_PROPERTY(kalvoran::platform::Font* CoordFont READ CoordFont WRITE SetCoordFont)
  Q_PROPERTY(int CurrentMove READ CurrentMove WRITE SetCurrentMove)
  Q_PROPERTY(kalvoran::platform::Bitmap* CustomPieceSet READ CustomPieceSet WRITE SetCustomPieceSet)
  Q_PROPERTY(kalvoran::view::CoordSet DisplayCoords READ DisplayCoords WRITE SetDisplayCoords)
  Q_PROPERTY(bool CustomEngine READ CustomEngine WRITE SetCustomEngine)
  Q_PROPERTY(kalvoran::rules::Square EnPassant READ EnPassant WRITE SetEnPassant)
  Q_PROPERTY(kalvoran::platform::Pen* LineStyle READ LineStyle WRITE SetLineStyle)
  Q_PROPERTY(QString Position READ Position WRITE SetPosition)
  Q_PROPERTY(bool Resizable READ Resizable WRITE SetResizable)
  Q_PROPERTY(int ResizeMinSize READ ResizeMinSize WRITE SetResizeMinSize)
  Q_PROPERTY(int ResizeMaxSize READ ResizeMaxSize WRITE SetResizeMaxSize)
  Q_PROPERTY(int SearchDepth READ SearchDepth WRITE SetSearchDepth)
  Q_PROPERTY(int SizeOfBorder READ SizeOfBorder WRITE SetSizeOfBorder)
  Q_PROPERTY(int SizeOfSquare READ SizeOfSquare WRITE SetSizeOfSquare)
  Q_PROPERTY(QColor SquareColorDark READ SquareColorDark WRITE SetSquareColorDark)
  Q_PROPERTY(QColor SquareColorLight READ SquareColorLight WRITE SetSquareColorLight)
  Q_PROPERTY(kalvoran::platform::Bitmap* SquareDark READ SquareDark WRITE SetSquareDark)
  Q_PROPERTY(kalvoran::platform::Bitmap* SquareLight READ SquareLight WRITE SetSquareLight)
  Q_PROPERTY(bool WhiteOnTop READ WhiteOnTop WRITE SetWhiteOnTop)
  Q_PROPERTY(bool WhiteToMove READ WhiteToMove WRITE SetWhiteToMove)
  Q_PROPERTY(kalvoran::platform::ThreadPriority ThinkingPriority READ ThinkingPriority WRITE SetThinkingPriority)
  Q_PROPERTY(QString Version READ Version WRITE SetVersion)

 public:
  // The types of the component's properties and events.
  using Square = kalvoran::rules::Square;
  using CastleSet = kalvoran::rules::CastleSet;
  using CoordSet = kalvoran::view::CoordSet;

  // initialState: kalvoran::platform::ComponentState::Designing for a board inside a form designer.
  explicit TChessBrd(QWidget* owner = nullptr, unsigned initialState = 0);
  ~TChessBrd() override;

  // --- Published properties (readers and writers) --------------------------------------
  bool AnimateMoves() const { return animateMoves_; }
  void SetAnimateMoves(bool value) { animateMoves_ = value; }
  int AnimationDelay() const { return animationDelay_; }
  void SetAnimationDelay(int value) { animationDelay_ = value; }
  bool BoardLines() const { return look_.BoardLines; }
  void SetBoardLines(bool value);
  kalvoran::platform::Bitmap* BorderBitmap() { return &look_.BorderBitmap; }
  void SetBorderBitmap(kalvoran::platform::Bitmap* value);
  QColor BorderColor() const { return look_.BorderColor; }
  void SetBorderColor(const QColor& value);
  CastleSet CastlingAllowed() const { return game_.CastlingAllowed(); }
  void SetCastlingAllowed(CastleSet value) { game_.SetCastlingAllowed(value); }
  bool ComputerPlaysBlack() const { return engine_->ComputerPlaysBlack(); }
  void SetComputerPlaysBlack(bool value);
  bool ComputerPlaysWhite() const { return engine_->ComputerPlaysWhite(); }
  void SetComputerPlaysWhite(bool value);
  bool Thinking() const { return engine_->Thinking(); }
  void SetThinking(bool) {}  // read-only in effect: every write is ignored
  kalvoran::platform::Font* CoordFont() { return &look_.CoordFont; }
  void SetCoordFont(kalvoran::platform::Font* value);
  int CurrentMove() const { return game_.CurrentMove(); }
  void SetCurrentMove(int) {}  // changes only through moves, resets and navigation
  kalvoran::platform::Bitmap* CustomPieceSet() { return &look_.CustomPieceSet; }
  void SetCustomPieceSet(kalvoran::platform::Bitmap* value);
  CoordSet DisplayCoords() const { return look_.DisplayCoordSides; }
  void SetDisplayCoords(CoordSet value);
  bool CustomEngine() const { return engine_->CustomEngine(); }
  void SetCustomEngine(bool value) { engine_->SetCustomEngine(value); }
  Square EnPassant() const { return game_.EnPassant(); }
  void SetEnPassant(Square value) { control_.SetEnPassant(value); }
  kalvoran::platform::Pen* LineStyle() { return &look_.LineStyle; }
  void SetLineStyle(kalvoran::platform::Pen* value);
  QString Position() const;
  void SetPosition(const QString& value);
  bool Resizable() const { return resizable_; }
  void SetResizable(bool value) { resizable_ = value; }
  int ResizeMinSize() const { return resizeMinSize_; }
  void SetResizeMinSize(int value);
  int ResizeMaxSize() const { return resizeMaxSize_; }
  void SetResizeMaxSize(int value);
  int SearchDepth() const { return engine_->SearchDepth(); }
  void SetSearchDepth(int value) { engine_->SetSearchDepth(value); }
  int SizeOfBorder() const { return look_.SizeOfBorder; }
  void SetSizeOfBorder(int value);
  int SizeOfSquare() const { return look_.SizeOfSquare; }
  void SetSizeOfSquare(int value);
  QColor SquareColorDark() const { return look_.SquareColorDark; }
  void SetSquareColorDark(const QColor& value);
  QColor SquareColorLight() const { return look_.SquareColorLight; }
  void SetSquareColorLight(const QColor& value);
  kalvoran::platform::Bitmap* SquareDark() { return &look_.SquareDark; }
  void SetSquareDark(kalvoran::platform::Bitmap* value);
  kalvoran::platform::Bitmap* SquareLight() { return &look_.SquareLight; }
  void SetSquareLight(kalvoran::platform::Bitmap* value);
  bool WhiteOnTop() const { return look_.WhiteOnTop; }
  void SetWhiteOnTop(bool value);
  bool WhiteToMove() const { return game_.WhiteToMove(); }
  void SetWhiteToMove(bool value) { control_.SetWhiteToMove(value); }
  kalvoran::platform::ThreadPriority ThinkingPriority() const { return engine_->ThinkingPriority(); }
  void SetThinkingPriority(kalvoran::platform::ThreadPriority value) { engine_->SetThinkingPriority(value); }
  QString Version() const { return QString(); }
  void SetVersion(const QString&) {}  // always reads as the empty text

  // --- Events, in their order of declaration --------------------------------------------
  TCaptureEvent OnCapture;
  TMoveEvent OnCastle;
  TMoveEvent OnCheck;
  TNotifyEvent OnDraw;
  TOneSquareEvent OnIllegalMove;
  TMoveEvent OnLegalMove;
  TMoveEvent OnMate;
  TNotifyEvent OnNoMatingMaterial;
  TNotifyEvent OnPaint;
  TPromotionEvent OnPromotion;
  TMoveEvent OnStaleMate;
  TThinkEvent OnCalculateMove;
  TMoveEvent OnCalculationFailed;
  TNotifyEvent OnThreefoldPosition;

  // --- Operations of the main window -----------------------------------------------------
  void NewGame();
  void ResetGame();
  bool StepBack();
  bool StepForward();
  bool GoToMove(int moveNumber, bool whiteToMove);
  // Appends the move-list lines of the whole record to `list`.
  void GetMoveList(QStringList& list) const;
  bool IsLegalMove(Square from, Square to) const;
  void HaltEngine();
  void StartEngine();

  // --- Moves -----------------------------------------------------------------------------
  bool ExecuteMove(Square from, Square to);
  // A move made by a person: halt the engine, execute, release the halt, start the engine.
  bool PlayHumanMove(Square from, Square to);

  // --- Games from outside ----------------------------------------------------------------
  // Makes a game given as a start position and its moves the new game: the engine halted, the
  // position set up, then every move executed through ExecuteMove with no animation, no
  // promotion question (the move names its piece) and no engine start. The moves are tried on
  // a separate game first; when one of them is refused, the board stays exactly as it was and
  // the result is false. The handlers see every move as if it had been played by hand.
  bool LoadGame(const kalvoran::notation::FenPosition& start, const std::vector<kalvoran::notation::Move>& moves);
  // True while LoadGame executes its moves: handlers leave out what only a person should see.
  bool LoadingGame() const { return loadingGame_; }

  // --- Events as data (not published, not stored) -------------------------------------------
  // After every executed move, once all its events are raised: the person's, an engine's or a
  // loaded game's.
  TMovePlayedEvent OnMovePlayed;
  // After every executed move that ends the game, once its end events are out and before
  // OnPaint: who won or that it is drawn, and every reason (also for a loaded game's moves).
  TGameEndedEvent OnGameEnded;

  // --- Players ---------------------------------------------------------------------------
  // A player for the computer's side of that colour in place of the built-in engine (nullptr
  // gives the side back to it); halts first, like a change of players.
  void SetComputerPlayer(bool white, std::unique_ptr<kalvoran::protocol::Player> player) {
    engine_->SetComputerPlayer(white, std::move(player));
  }

  // --- Drawing ---------------------------------------------------------------------------
  // The full redraw (nothing while loading; OnPaint first; the first one also builds the piece
  // images, starts the engine and arms BoardTimer).
  void Paint() override;
  void RepaintSquare(Square square) { view_.RepaintSquare(square); }
  void DrawPiece(Square square, char letter) { view_.DrawPiece(square, letter); }
  void DrawGridLines() { view_.DrawGridLines(); }
  void DrawAllPieces() { view_.DrawAllPieces(game_.Position()); }
  // `text`: a 64-letter position; repaints the squares whose letter differs from it.
  void RedrawChangedSquares(const std::string& text) { view_.RedrawChangedSquares(game_.Position(), text); }
  QPoint SquareTopLeft(Square square) const { return view_.SquareTopLeft(square); }
  static bool IsLightSquare(Square square) { return kalvoran::view::BoardView::IsLightSquare(square); }
  int PieceImageIndex(char letter) const { return view_.PieceImageIndex(letter); }
  void BuildPieceImages() { view_.BuildPieceImages(); }
  bool LoadBuiltInPieceSet() { return view_.LoadBuiltInPieceSet(); }
  static bool IsBitmapUsable(const kalvoran::platform::Bitmap& bitmap) {
    return kalvoran::view::BoardView::IsBitmapUsable(bitmap);
  }
  static bool IsValidPieceSet(const kalvoran::platform::Bitmap& bitmap) {
    return kalvoran::view::BoardView::IsValidPieceSet(bitmap);
  }
  // The piece images; their floating image is the drag image and the sliding piece.
  kalvoran::platform::DragImageList& PieceImages() { return view_.PieceImages(); }
  int PieceCellSize() const { return view_.PieceCellSize(); }
  kalvoran::platform::Bitmap* BuiltInPieceSet() { return &look_.BuiltInPieceSet; }
  int BoardLeft() const { return look_.BoardLeft; }
  int BoardTop() const { return look_.BoardTop; }
  bool FirstPaintDone() const { return firstPaintDone_; }
  kalvoran::platform::Timer* BoardTimer() const { return boardTimer_; }

  // --- Game state beyond the properties --------------------------------------------------
  char PromotionPiece() const { return game_.PromotionPiece(); }
  bool EngineHalted() const { return control_.EngineHalted(); }
  bool GameEndReported() const { return control_.GameEndReported(); }
  // The end of the game record: the entry reached by the last move made.
  int RecordEndMove() const { return game_.RecordEndMove(); }
  bool RecordEndWhite() const { return game_.RecordEndWhite(); }
  bool HasLegalMove() const { return game_.HasLegalMove(); }
  // The game model itself, read-only: what notation (FEN, PGN) reads.
  const kalvoran::rules::ChessGame& Game() const { return game_; }

  // --- Mouse input -----------------------------------------------------------------------
  // A person presses a button on a piece, drags it and releases it over the target square;
  // the board accepts a square only where IsLegalMove allows the move (or on the origin) and
  // the engine is not thinking. An accepted drop plays the move through PlayHumanMove; a
  // refused or cancelled drag puts the piece back and raises OnIllegalMove. With Resizable on,
  // the bottom-right corner can be dragged with the left button to set the width.
  //
  // The squares of the last press on a piece and of the last accepted drop. Both keep their
  // values after the drag; a move with exactly these squares is not slid across the board.
  Square DragFromSquare() const { return dragFromSquare_; }
  void SetDragFromSquare(Square value) { dragFromSquare_ = value; }
  Square DropSquare() const { return dropSquare_; }
  void SetDropSquare(Square value) { dropSquare_ = value; }
  // The square under a point of the control; None on the frame and outside the squares.
  Square SquareAtPoint(int x, int y) const { return view_.SquareAtPoint(x, y); }
  // A corner drag is in progress.
  bool Resizing() const { return resizing_; }
  // The board's own cursor, remembered while the resize cursor shows.
  kalvoran::platform::ControlCursor SavedCursor() const { return savedCursor_; }

  // --- Keyboard input --------------------------------------------------------------------
  // Tab reaches the board; while it has the keyboard focus a focus frame shows on one square
  // (when a window hands the focus to the board by itself, from the first key pressed on).
  // The arrow keys move the frame as the screen shows the board, Home and End to the ends of
  // its row, Page Up and Page Down to the ends of its column. Enter or Space on a piece of the
  // side to move picks it up; on another square they play the move as a drop does (the same
  // legality, the same events, no slide), and on its own square, or with Backspace or Escape,
  // the piece is put back. Any other printable key types a move (notation/MoveText.h), which
  // Enter plays; Backspace takes back the last character typed.
  Square KeyboardSquare() const { return keyboardSquare_; }
  // A piece is picked up with the keyboard: Escape puts it back rather than closing the window.
  bool KeyboardPieceHeld() const { return liftedSquare_ != Square::None; }
  // The square of the piece picked up with the keyboard; None when none is.
  Square LiftedSquare() const { return liftedSquare_; }
  // The move typed so far, after every key that changes it; empty again when it is played,
  // refused, or dropped because the board lost the focus.
  TTextEvent OnTypedText;
  // A typed move that plays nothing: one sentence that says why.
  TTextEvent OnTypedMoveRefused;

  // --- Aids for the learner (not published, not stored; all off on a new board) ------------
  // Marks on the board (board/view/SquareMarks.h): the from- and to-square of the move that
  // reached the position shown; while a piece is held (dragged or picked up with the keyboard)
  // the squares it may move to, captures marked differently; and the pieces of the side to move
  // that the opponent can take with gain (board/rules/Threats.h). Each setter redraws what
  // changes.
  bool ShowLastMove() const { return showLastMove_; }
  void SetShowLastMove(bool value);
  bool ShowTargets() const { return showTargets_; }
  void SetShowTargets(bool value);
  bool ShowThreats() const { return showThreats_; }
  void SetShowThreats(bool value);
  // A hint: `from` (the piece to move) and, when known, `to` (its target) marked; None, None
  // takes it away. The board drops it by itself as soon as the position changes.
  void SetHint(Square from, Square to);
  Square HintFrom() const { return hintFrom_; }
  Square HintTo() const { return hintTo_; }
  // The square of the piece held now by a drag or the keyboard; None when none is held.
  Square HeldSquare() const;
  // After every change of the position shown: a move (once its events are out), navigation, a
  // new game, a position set up; for a loaded game once, at its end.
  TNotifyEvent OnPositionChanged;

  // --- Move animation ----------------------------------------------------------------------
  // Slides the image of the piece on `from` from the corner of `from` to that of `to`, one
  // pixel per step with `delay` ms per step, over the parent window; a knight goes along its
  // row first, then along the target's column. Returns when the image has arrived and been
  // removed. If the floating image is already in use (a person is dragging), nothing slides:
  // the image is only removed.
  void AnimateMove(Square from, Square to, int delay);
  // The paths, in parent coordinates (control coordinates plus Left and Top).
  void SlideHorizontal(int x1, int x2, int y, int delay) { slide_.Horizontal(x1, x2, y, delay); }
  void SlideVertical(int y1, int y2, int x, int delay) { slide_.Vertical(y1, y2, x, delay); }
  void SlideStraight(int x1, int y1, int x2, int y2, int delay) { slide_.Straight(x1, y1, x2, y2, delay); }

  // --- Stored form -----------------------------------------------------------------------
  // The published properties as stored-form text, in declaration order.
  QString StoredForm() const;
  // Applies a stored form through the properties, in declaration order, in the loading state,
  // then Loaded. Text that is not a stored form of a board (no "object …: TChessBrd" first,
  // unbalanced objects, a line that is no property, unclosed data) changes nothing: the result
  // is false and `error`, when given, says which line is wrong and why. Unknown properties and
  // values that do not fit their property are skipped.
  bool ReadStoredForm(const QString& text, QString* error = nullptr);

 protected:
  bool event(QEvent* e) override;

  // The input handlers of the base, each after the base's own handling (which raises the
  // published OnMouseDown … OnDragDrop).
  void MouseDown(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) override;
  void MouseMove(kalvoran::platform::ShiftState shift, int x, int y) override;
  void MouseUp(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) override;
  void DragOver(QObject* source, int x, int y, kalvoran::platform::DragState state, bool& accept) override;
  void DragDrop(QObject* source, int x, int y) override;
  void DragCanceled() override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class GameLink;
  friend class GameLink;
  // Tests reach the inner parts through this one seam (board/ChessBrdTestSeam.h).
  friend struct TChessBrdTestSeam;

  void BoardTimerTick();
  void ConnectEngineEvents();
  // The window the board is drawn on (its parent), over which floating images are shown.
  QWidget* ParentWindow() const { return parentWidget(); }
  // Removes the floating image, wherever it is.
  void RemoveFloatingImage();

  // Keyboard play (ChessBrdKeyboard.cpp).
  bool HandleMoveKey(int key);
  void MoveKeyboardSquare(int key);
  void KeyboardSelect();
  void PlayTypedMove();
  void SetTypedText(const QString& text);
  // Plays a move of the person as a drop would; promotion '\0': the usual choice.
  bool PlayKeyboardMove(Square from, Square to, char promotion);
  // Puts a piece picked up with the keyboard back, if there is one.
  void PutBackKeyboardPiece();
  // Shows the marks as the focus, the held piece and the aids now ask, redrawing what changed.
  void UpdateMarks();
  // Aids (ChessBrdAids.cpp): the marks that depend on the position alone, worked out anew.
  void RefreshPositionMarks();
  // The position shown has changed: the hint goes, the marks follow, OnPositionChanged.
  void PositionChanged();
  void RedrawSquare(Square square);

  // What assistive technology is told (ChessBrdAccessibility.cpp): the board's accessible
  // interface (board/access) reads the board afresh whenever it is asked, and these events say
  // what to ask again. TellPosition compares the board with what it told last.
  void TellPosition();
  void TellFocusedCell();
  void TellMarks(const kalvoran::view::SquareMarks& shown, const kalvoran::view::SquareMarks& wanted);
  // An event of the cell that shows `square`; of the board itself for None.
  void SendAccessibleEvent(QAccessible::Event type, Square square);

  std::unique_ptr<GameLink> gameLink_;
  kalvoran::rules::ChessGame game_;
  // Every change of the game that must halt the engine goes through the control.
  kalvoran::protocol::GameControl control_;
  std::unique_ptr<kalvoran::protocol::EngineLink> engine_;
  kalvoran::view::BoardLook look_;
  kalvoran::view::BoardView view_;
  kalvoran::view::PieceSlide slide_{view_.PieceImages()};
  kalvoran::platform::Timer* boardTimer_;  // a sub-component: freed with the board as its QObject child

  // The values of a new board; a stored form then applies the window's own.
  bool animateMoves_ = true;
  int animationDelay_ = 0;
  bool resizable_ = false;
  int resizeMinSize_ = 100;
  int resizeMaxSize_ = 1000;
  bool firstPaintDone_ = false;
  Square dragFromSquare_ = Square::None;
  Square dropSquare_ = Square::None;
  bool resizing_ = false;
  bool loadingGame_ = false;
  Square keyboardSquare_ = Square::None;  // None until the board first has the focus
  Square liftedSquare_ = Square::None;
  QString typedText_;
  std::string toldPosition_;  // the placement, side to move and orientation last told
  bool playingKeyboardMove_ = false;
  bool frameShown_ = false;  // the focus came by a step of the user, or a key was pressed
  bool showLastMove_ = false;
  bool showTargets_ = false;
  bool showThreats_ = false;
  Square hintFrom_ = Square::None;
  Square hintTo_ = Square::None;
  // The last-move and threat marks of the position shown, kept between its changes.
  kalvoran::view::SquareSet lastMoveMarks_ = 0;
  kalvoran::view::SquareSet threatMarks_ = 0;
  kalvoran::platform::ControlCursor savedCursor_ = kalvoran::platform::ControlCursor::Default;
};
