#pragma once
// The board of the set-up dialog: drawn by the board's own view code with the main board's look,
// edited with the mouse and the keyboard.
//
// Mouse: a click puts the chosen piece on the square (the eraser empties it); a piece pressed and
// released over another square moves there, released off the board it is taken away.
// Keyboard: the arrows move a focus frame as the screen shows the board, a piece letter puts
// that piece on the focus square (German K D T L S B, English K Q R B N P; capitals White, small
// letters Black; B is the German pawn), Space puts the chosen piece, Delete or Backspace empties.

#include <functional>
#include <string>

#include "board/rules/Square.h"
#include "board/view/BoardLook.h"
#include "board/view/BoardView.h"
#include "platform/GraphicControl.h"

namespace kalvoran::app {

class SetupBoard : public kalvoran::platform::GraphicControl {
 public:
  using Square = kalvoran::rules::Square;

  SetupBoard(const kalvoran::view::BoardLook& look, QWidget* parent = nullptr);

  // 64 letters, a8 first, ' ' for an empty square.
  const std::string& Placement() const { return placement_; }
  void SetPlacement(const std::string& placement);
  // The piece a click puts down; ' ' for the eraser.
  char ChosenPiece() const { return chosen_; }
  void SetChosenPiece(char letter) { chosen_ = letter; }
  Square FocusSquare() const { return focus_; }
  // After every change made on the board itself.
  std::function<void()> OnChanged;

  // The piece a typed letter stands for, '\0' for none.
  static char PieceOfKey(QChar key);

 protected:
  void Paint() override;
  void MouseDown(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) override;
  void MouseUp(kalvoran::platform::MouseButton button, kalvoran::platform::ShiftState shift, int x, int y) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Put(Square square, char letter);
  void Change(const std::string& placement);
  void MoveFocus(int key);
  void ShowMarks(bool shown);
  // The top-left square as the screen shows the board.
  Square FirstFocus() const;

  kalvoran::view::BoardLook look_;
  kalvoran::view::BoardView view_{*this, look_};
  std::string placement_ = std::string(64, ' ');
  char chosen_ = 'P';
  Square pressed_ = Square::None;
  Square focus_ = Square::None;
};

}  // namespace kalvoran::app
