// TChessBrd: construction, destruction, the full redraw and the messages the board receives.
#include <QEvent>

#include "board/ChessBrd.h"
#include "board/ChessBrdGameLink.h"

namespace {
// The custom engine moves only on a board shown in a shown window, never while the board or
// its window is being hidden, closed or destroyed: the messages of that teardown (deactivation,
// Hide) would otherwise start a move that slides a piece over a window that is going away.
bool MayStartAMove(const QWidget& board) {
  if (!board.isVisible()) return false;
  // A widget that is being hidden is marked hidden before anything of the hiding is sent, while
  // it and its children still count as visible.
  for (const QWidget* w = &board; w != nullptr; w = w->parentWidget())
    if (w->isHidden()) return false;
  return true;
}
}  // namespace

TChessBrd::TChessBrd(QWidget* owner, unsigned initialState)
    : kalvoran::platform::GraphicControl(owner, initialState),  // 1. the base
      gameLink_(std::make_unique<GameLink>(*this)),
      control_(game_, gameLink_.get()),
      view_(*this, look_),                                // 2. PieceImages (40 × 40), bitmaps,
      boardTimer_(new kalvoran::platform::Timer(this)) {  //    pen, font, BoardTimer
  // 3. Resizing bounds (100…1000), animation (on, no delay), promotion piece ("q") and record
  //    end (1, white): the initial values of the members and of the game.
  // 4. The built-in piece set, cut into the piece images.
  view_.LoadBuiltInPieceSet();
  view_.BuildPieceImages();
  // 5.–6. Label font, sizes and colours: the values of a fresh BoardLook ("Arial" 7 white,
  //    squares of 40 in a border of 24, black frame, grey and silver squares).
  // 7. Players, depth and priority are the engine link's values at creation (no computer
  //    player, depth 1, normal priority).
  // 8. The size, straight into the control: a hidden child gets no repaint request from it.
  const int side = 8 * look_.SizeOfSquare + 2 * look_.SizeOfBorder;
  SetBounds(Left(), Top(), side, side);
  // 9. A fresh game; no engine is attached yet, so its halt only sets EngineHalted.
  control_.ResetGame();
  // 10. The engine link, with its thread only outside a form designer (the thread stays
  //     suspended until the first paint starts it).
  engine_ = std::make_unique<kalvoran::protocol::EngineLink>(control_, !IsDesigning());
  engine_->isDesigningOrLoading = [this] { return IsDesigning() || IsLoading(); };
  // Tab reaches the board; a click does not take the focus, so mouse play looks as it always did.
  setFocusPolicy(Qt::TabFocus);
  ConnectEngineEvents();
  control_.onMovePlayed = [this](const kalvoran::rules::ChessGame& before, const kalvoran::rules::Move& move) {
    // Whoever moved, a piece still held by the keyboard has no move to make any more.
    PutBackKeyboardPiece();
    TellPosition();
    if (OnMovePlayed) OnMovePlayed(this, kalvoran::board::DescribeMove(before, game_, move));
  };
}

TChessBrd::~TChessBrd() {
  // The engine thread ends first: it calls back into the game until it has left its cycle.
  boardTimer_->SetOnTimer(nullptr);
  engine_.reset();
  // The timer goes with the base (it is our QObject child); the bitmaps, pen, font and image
  // list are members and go with the board.
}

void TChessBrd::ConnectEngineEvents() {
  // The engine link asks for a custom move only when a handler is assigned, so it is told of
  // every assignment.
  OnCalculateMove.SetChangeHook([this] {
    if (OnCalculateMove)
      engine_->onCalculateMove = [this](Square& from, Square& to) { OnCalculateMove(this, from, to); };
    else
      engine_->onCalculateMove = nullptr;
  });
  OnCalculationFailed.SetChangeHook([this] {
    if (OnCalculationFailed)
      engine_->onCalculationFailed = [this](Square from, Square to) { OnCalculationFailed(this, from, to); };
    else
      engine_->onCalculationFailed = nullptr;
  });
}

void TChessBrd::Paint() {
  // While a stored form is read, the setters that call Paint draw nothing.
  if (IsLoading()) return;
  if (!IsDesigning() && OnPaint) OnPaint(this);
  // Piece-set contents that reached CustomPieceSet without its writer take effect here.
  if (!firstPaintDone_) view_.BuildPieceImages();
  view_.DrawBoard(game_.Position());
  TellPosition();
  if (!firstPaintDone_) {
    firstPaintDone_ = true;
    StartEngine();
    boardTimer_->SetInterval(500);
    boardTimer_->SetOnTimer([this](QObject*) { BoardTimerTick(); });
  }
}

void TChessBrd::BoardTimerTick() {
  if (MayStartAMove(*this)) engine_->CustomEngineTrigger();
}

bool TChessBrd::event(QEvent* e) {
  const bool handled = kalvoran::platform::GraphicControl::event(e);
  // After the platform's handling of any message: the custom engine's chance to move.
  if (engine_ && MayStartAMove(*this)) engine_->CustomEngineTrigger();
  return handled;
}
