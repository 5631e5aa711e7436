#pragma once
// The drawing of the board: a frame of width B around 8 × 8 squares of side S, labels in the
// frame, grid lines, and the pieces as masked images cut from a piece-set bitmap.
//
// Everything is drawn straight onto the control's canvas, without a buffer of our own: a full
// redraw paints border, squares and pieces; after a move only the squares concerned are
// repainted. Every public drawing operation is shown on the screen when it returns (it runs in a
// DrawScope of the control). Operations that clip save the canvas state first and restore it at
// their end, so no clip leaks out of them.

#include <QPoint>
#include <string_view>

#include "board/rules/Square.h"
#include "board/view/BoardLook.h"
#include "board/view/SquareMarks.h"
#include "platform/DragImageList.h"
#include "platform/GraphicControl.h"

namespace kalvoran::view {

class BoardView {
 public:
  // The name of the built-in piece set among the program's bitmap resources.
  static constexpr const char* kBuiltInPieceSetName = "SETTARVEN40";
  // No control side grows beyond this, however large the square or border asked for.
  static constexpr int kMaxSide = 8192;

  BoardView(kalvoran::platform::GraphicControl& control, BoardLook& look);

  // --- Full redraw, in its parts --------------------------------------------------------
  // Squares the control: S := ((W + H) div 2 − 2·B) div 8 (at least 1), W := H := 8·S + 2·B.
  void FixGeometry();
  void DrawBorder();
  // Dark squares, then light ones, each in a clipped pass; ends with DrawGridLines.
  void DrawSquares();
  // FixGeometry, DrawBorder, DrawSquares and the pieces of `position` over them.
  void DrawBoard(std::string_view position);

  // --- Single squares ------------------------------------------------------------------
  void DrawGridLines();
  void RepaintSquare(kalvoran::rules::Square square);
  void DrawPiece(kalvoran::rules::Square square, char letter);
  // `position`: the 64 letters of the squares a8 … h1.
  void DrawAllPieces(std::string_view position);
  // Repaints (and draws the piece of) every square whose letter in `current` differs from the
  // letter at the same place of `old`, then one grid pass.
  void RedrawChangedSquares(std::string_view current, std::string_view old);

  // --- Marks over the squares --------------------------------------------------------------
  // Every drawing operation draws the marks of the squares it paints: the lifted square's tint
  // and the aids under its piece, the focus frame over everything. Setting them draws nothing
  // by itself.
  void SetMarks(const SquareMarks& marks) { marks_ = marks; }
  const SquareMarks& Marks() const { return marks_; }

  // --- Geometry ------------------------------------------------------------------------
  QPoint SquareTopLeft(kalvoran::rules::Square square) const;
  static bool IsLightSquare(kalvoran::rules::Square square);
  // The square under a point of the control: None on the frame and outside the 8 × 8 field.
  // A pixel on a grid line belongs to the square right of it or below it.
  kalvoran::rules::Square SquareAtPoint(int x, int y) const;

  // --- Piece images --------------------------------------------------------------------
  bool LoadBuiltInPieceSet();
  // Cuts the piece set into images for the control's current pixel density: at ratio 1 the
  // cells of the set as they are; above it the built-in pieces drawn anew from their vector
  // artwork at C·ratio pixels, a bitmap set (or the built-in one without its font) scaled
  // smoothly. Images and drawing positions stay in logical pixels either way.
  void BuildPieceImages();
  int PieceImageIndex(char letter) const;
  int PieceCellSize() const { return pieceCellSize_; }
  int PieceImageIndices(int colour, int kind) const { return pieceImageIndices_[colour][kind]; }
  // Also the floating image of a drag and of the move animation.
  kalvoran::platform::DragImageList& PieceImages() { return pieceImages_; }
  const kalvoran::platform::DragImageList& PieceImages() const { return pieceImages_; }
  static bool IsBitmapUsable(const kalvoran::platform::Bitmap& bitmap);
  static bool IsValidPieceSet(const kalvoran::platform::Bitmap& bitmap);

 private:
  // Sets plain copy and a solid brush, as every drawing operation starts; the canvas.
  kalvoran::platform::Canvas& PrepareCanvas();
  // The control's width and height, the frame and the square size, as drawing uses them.
  struct Measures {
    int w, h, b, s;
  };
  Measures CurrentMeasures() const;
  // Tiles `texture` over the whole control from its origin when usable, else fills the clip
  // box with `colour`; the clip decides what is actually painted.
  void PaintSurface(const kalvoran::platform::Bitmap& texture, const QColor& colour);
  void DrawFrameLabels(int width, int height);
  // The lifted square's tint in place of its colour; false when `square` is not the lifted one.
  bool PaintLiftedSquare(kalvoran::rules::Square square);
  // The learner's aids on one square, over its colour (the piece comes after them).
  void PaintAidMarks(kalvoran::rules::Square square);
  // The focus frame, when it is shown.
  void DrawFocusFrame();
  // The image of one piece at `ratio` from its cell of the set.
  QImage PieceAtRatio(bool builtIn, int colour, int kind, const kalvoran::platform::Bitmap& image,
                      const kalvoran::platform::Bitmap& mask, qreal ratio) const;

  kalvoran::platform::GraphicControl& control_;
  BoardLook& look_;
  kalvoran::platform::DragImageList pieceImages_{40, 40};
  int pieceCellSize_ = 40;
  // The device pixel ratio the piece images were made for.
  qreal pieceRatio_ = 1.0;
  int pieceImageIndices_[2][6];
  SquareMarks marks_;
};

}  // namespace kalvoran::view
