// TChessBrd: the game model's calls to the board, and the game operations of the component.
#include "board/ChessBrd.h"
#include "board/ChessBrdGameLink.h"

// --- The model's calls ------------------------------------------------------------------------

bool TChessBrd::GameLink::WantsAnimation(Square from, Square to) {
  // A move slides unless both its squares equal the last drop's. After a drop from e2 to e4, e2-e4
  // is drawn at once, while a reply e7-e5 differs and slides. During LoadGame nothing slides.
  return board_.animateMoves_ && !board_.loadingGame_ && (from != board_.dragFromSquare_ || to != board_.dropSquare_);
}

// No loadingGame_ test here, unlike OnPromotion: a call made while LoadGame replays moves still
// reaches the handler.
void TChessBrd::GameLink::OnLegalMove(Square from, Square to) {
  if (board_.OnLegalMove) board_.OnLegalMove(&board_, from, to);
}
void TChessBrd::GameLink::OnCapture(Square from, Square to, char captured) {
  if (board_.OnCapture) board_.OnCapture(&board_, from, to, captured);
}
// newPiece refers to the caller's variable, so what it holds on return is what the model gets.
void TChessBrd::GameLink::OnPromotion(Square from, Square to, char& newPiece) {
  // A loaded move already names its piece.
  if (board_.OnPromotion && !board_.loadingGame_) board_.OnPromotion(&board_, from, to, newPiece);
}
void TChessBrd::GameLink::OnCastle(Square from, Square to) {
  if (board_.OnCastle) board_.OnCastle(&board_, from, to);
}
void TChessBrd::GameLink::OnCheck(Square from, Square to) {
  if (board_.OnCheck) board_.OnCheck(&board_, from, to);
}
void TChessBrd::GameLink::OnMate(Square from, Square to) {
  if (board_.OnMate) board_.OnMate(&board_, from, to);
}
void TChessBrd::GameLink::OnStaleMate(Square from, Square to) {
  if (board_.OnStaleMate) board_.OnStaleMate(&board_, from, to);
}
void TChessBrd::GameLink::OnNoMatingMaterial() {
  if (board_.OnNoMatingMaterial) board_.OnNoMatingMaterial(&board_);
}
void TChessBrd::GameLink::OnThreefoldPosition() {
  if (board_.OnThreefoldPosition) board_.OnThreefoldPosition(&board_);
}
void TChessBrd::GameLink::OnDraw() {
  if (board_.OnDraw) board_.OnDraw(&board_);
}
void TChessBrd::GameLink::OnPaint() {
  // The last call of a move: its squares are drawn, its events out.
  board_.PositionChanged();
  // Runs after the hint is cleared and the marks are renewed. While loading, PositionChanged
  // returns early, but this handler is still called.
  if (board_.OnPaint) board_.OnPaint(&board_);
}

// --- Operations ---------------------------------------------------------------------------------

void TChessBrd::NewGame() { control_.NewGame(); }
void TChessBrd::ResetGame() { control_.ResetGame(); }
bool TChessBrd::StepBack() { return control_.StepBack(); }
bool TChessBrd::StepForward() { return control_.StepForward(); }
bool TChessBrd::GoToMove(int moveNumber, bool whiteToMove) { return control_.GoToMove(moveNumber, whiteToMove); }

// Appends without clearing, so entries already in the list stay in front.
void TChessBrd::GetMoveList(QStringList& list) const {
  std::vector<std::string> lines;
  game_.GetMoveList(lines);
  for (const std::string& line : lines)
    list.append(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
}

// Asks only the rules. Whether the engine is thinking is a separate test, which DragOver and
// PlayKeyboardMove make themselves.
bool TChessBrd::IsLegalMove(Square from, Square to) const { return game_.IsLegalMove(from, to); }
void TChessBrd::HaltEngine() { control_.HaltEngine(); }
void TChessBrd::StartEngine() { engine_->StartEngine(); }
bool TChessBrd::ExecuteMove(Square from, Square to) { return control_.ExecuteMove(from, to); }
// DragDrop and PlayKeyboardMove set dragFromSquare_ and dropSquare_ before calling this; otherwise
// WantsAnimation would compare with older squares. On false, DragDrop puts the piece back.
bool TChessBrd::PlayHumanMove(Square from, Square to) { return engine_->PlayHumanMove(from, to); }
