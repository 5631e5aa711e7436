#pragma once
// A diagram of a position: the board as the window shows it (colours, textures, turned or not,
// labels or not), drawn at the size asked, with an optional caption naming the side to move.
// PNG pictures take the pieces from the vector artwork drawn at the size of their squares;
// SVG pictures are vectors throughout: squares, labels and pieces as outlines.
//
// QtGui and QtSvg only: the headless diagram program draws with it too.

#include <QByteArray>
#include <QImage>
#include <QString>

#include "board/notation/Fen.h"
#include "board/view/BoardLook.h"

class QPainter;

namespace kalvoran::app {

struct DiagramRequest {
  int size = 368;        // the board's side in pixels; a caption adds a strip below it
  bool caption = false;  // "Weiß am Zug" / "Schwarz am Zug"
};

// The caption for the side to move.
QString DiagramCaption(bool whiteToMove);
QImage DiagramImage(const kalvoran::notation::FenPosition& position, const kalvoran::view::BoardLook& look,
                    const DiagramRequest& request);
// The diagram as vectors (squares, labels, piece outlines) painted with its top-left corner at
// the painter's origin: what SVG files and printed worksheets are made of.
void PaintDiagramVectors(QPainter& painter, const kalvoran::notation::FenPosition& position,
                         const kalvoran::view::BoardLook& look, const DiagramRequest& request);
QByteArray DiagramSvg(const kalvoran::notation::FenPosition& position, const kalvoran::view::BoardLook& look,
                      const DiagramRequest& request);
// Writes PNG or SVG by the file's suffix; false when the suffix is neither or writing fails.
bool WriteDiagram(const QString& path, const kalvoran::notation::FenPosition& position,
                  const kalvoran::view::BoardLook& look, const DiagramRequest& request);

}  // namespace kalvoran::app
