#pragma once
// A canvas over an image: solid fills, unscaled bitmap drawing, rectangle copies, pen lines
// whose end point is not drawn, text, and a clip region that can be narrowed to a rectangle or
// have rectangles cut out of it, with saved and restored drawing states.
//
// Rectangles follow the QRect convention (left, top, width, height); RectLTRB builds one from
// an exclusive right and bottom edge. Every operation remembers the pixels it may have touched
// so that a control can put exactly those on the screen (TakeTouchedRect).
//
// Coordinates are logical pixels. An image with a device pixel ratio r > 1 holds r device pixels
// per logical pixel: a logical edge x lies on the device edge DeviceEdge(x) = x·r rounded, so
// rectangles, lines and clips cover whole device pixels and neighbouring rectangles meet without
// a gap or an overlap. Text is written at device resolution; a bitmap of ratio 1 is scaled
// smoothly. At ratio 1 every operation touches exactly the pixels it names.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/Pen.h"

class QPainter;

namespace kalvoran::platform {

// A rectangle from its left and top edges and its exclusive right and bottom edges.
constexpr QRect RectLTRB(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

enum class BrushStyle { Solid, Clear };

struct Brush {
  QColor Color = QColor(clWhite);
  BrushStyle Style = BrushStyle::Solid;
};

// How Draw and CopyRect combine source pixels with the pixels under them.
enum class CopyMode { SrcCopy, SrcAnd, SrcPaint, SrcInvert };

// Whether text is written on a box of the brush colour or straight over what is there.
enum class BackgroundMode { Opaque, Transparent };

class Canvas {
 public:
  explicit Canvas(QImage& target) : target_(&target) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  kalvoran::platform::Brush& Brush() { return brush_; }
  kalvoran::platform::Pen& Pen() { return pen_; }
  kalvoran::platform::Font& Font() { return font_; }
  void SetCopyMode(CopyMode mode) { copyMode_ = mode; }
  CopyMode GetCopyMode() const { return copyMode_; }
  void SetBkMode(BackgroundMode mode) { bkMode_ = mode; }
  BackgroundMode BkMode() const { return bkMode_; }

  // The logical size of the image.
  int Width() const;
  int Height() const;
  // Device pixels per logical pixel: the image's device pixel ratio.
  qreal Ratio() const { return target_->devicePixelRatio(); }
  // The device edge of a logical edge at `ratio` (x·ratio rounded half up).
  static int DeviceEdge(int x, qreal ratio);
  // The device pixels a logical rectangle (region) covers at `ratio`.
  static QRect DeviceRect(const QRect& rect, qreal ratio);
  static QRegion DeviceRegion(const QRegion& region, qreal ratio);

  // --- Drawing -------------------------------------------------------------------------
  void FillRect(const QRect& rect);
  // A shape in logical coordinates filled with the brush colour, drawn at the device resolution
  // with smoothed edges (marks that are no rectangle: dots, triangles).
  void FillPath(const QPainterPath& path);
  // The bitmap unscaled (in logical pixels) with its top-left corner at (x, y), combined by the
  // copy mode.
  void Draw(int x, int y, const Bitmap& bitmap);
  // The bitmap unscaled at every (b·width, a·height) for which that tile meets `area`,
  // as a loop of Draw calls over those corners would lay it, but in one pass.
  void TileBitmap(const Bitmap& bitmap, const QRect& area);
  // An image with transparency (alpha), laid over what is there with its top-left corner at
  // (x, y). An image made for this canvas's ratio is drawn unscaled from the device corner;
  // any other is scaled smoothly to its logical size.
  void DrawImage(int x, int y, const QImage& image);
  // Copies sourceRect of source into dest, pixel for pixel when the sizes agree (stretched
  // otherwise), combined by the copy mode.
  void CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect);
  void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
  // A line from the pen position to (x, y) without its end point; (x, y) becomes the pen position.
  void LineTo(int x, int y);
  QPoint PenPos() const { return penPos_; }
  // Text with the top-left corner of its box at (x, y).
  void TextOut(int x, int y, const QString& text);
  int TextHeight(const QString& text) const;
  int TextWidth(const QString& text) const;
  // The colour at a logical pixel (its top-left device pixel).
  QRgb Pixel(int x, int y) const;

  // --- Clipping and drawing states -------------------------------------------------------
  // Bounding box of the clip region (the whole image while nothing is clipped).
  QRect ClipRect() const;
  QRegion ClipRegion() const;
  void IntersectClipRect(const QRect& rect);
  void ExcludeClipRect(const QRect& rect);
  // Removes every clip: the whole image may be drawn on again.
  void ResetClip() { clip_.reset(); }
  // Saves clip region and background mode; returns the level of the saved state (1, 2, …).
  int SaveState();
  // Restores the state saved at that level (−1: the latest) and drops it and every later one.
  // Returns false, changing nothing, for a level that does not exist.
  bool RestoreState(int level = -1);
  int SavedStateCount() const { return static_cast<int>(saved_.size()); }

  // The pixels touched since the last call (an empty rectangle when none), and forget them.
  QRect TakeTouchedRect();

 private:
  struct SavedState {
    std::optional<QRegion> clip;
    BackgroundMode bkMode;
  };

  QRegion EffectiveClip() const;
  void Touch(const QRect& rect);
  // The target's pixels as an image of ratio 1 sharing its memory: painting on it paints the
  // target in device pixels.
  QImage DevicePixels();
  // A painter on DevicePixels() clipped to the clip region; `scaled` maps logical coordinates.
  void BeginDevicePainter(QPainter& painter, QImage& device, bool scaled);
  // The bitmap as drawn on this canvas: itself at ratio 1, else scaled smoothly to its device size.
  QImage AtRatio(const QImage& image) const;
  void PlotLinePixel(int x, int y);
  void DrawThinLine(QPoint from, QPoint to);
  void DrawWideLine(QPoint from, QPoint to);

  QImage* target_;
  kalvoran::platform::Brush brush_;
  kalvoran::platform::Pen pen_;
  kalvoran::platform::Font font_;
  CopyMode copyMode_ = CopyMode::SrcCopy;
  BackgroundMode bkMode_ = BackgroundMode::Opaque;
  QPoint penPos_;
  std::optional<QRegion> clip_;  // none: the whole image
  std::vector<SavedState> saved_;
  QRect touched_;
};

}  // namespace kalvoran::platform
