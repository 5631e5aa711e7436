#pragma once
// The artwork of the built-in pieces, drawn from vector outlines at any cell size: the solid chess
// glyphs of the DejaVu Sans font (Debian fonts-dejavu-core) with a ring of our own around each
// silhouette, white pieces light with a dark ring, black pieces dark with a light ring.
//
// The piece-set generator draws the 40-pixel bitmap of the program from it; the board draws the
// pieces from it at the screen's pixel density, so they stay sharp at any scaling.

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace kalvoran::view {

// Whether the font with the piece glyphs is installed.
bool PieceArtworkAvailable();

// One piece (colour 0 white, 1 black; kind 0 … 5 pawn, knight, bishop, rook, queen, king) in a
// square cell of `cell` pixels, as a non-premultiplied ARGB image: the alpha of a pixel is the
// share of its area that the piece covers, its colour the piece's colour there. A null image
// when the font is missing.
QImage RenderPieceArtwork(int colour, int kind, int cell);

// The same piece as outlines painted into `cell` (a square), for pictures that stay vectors (SVG):
// the ring and the body as filled paths, no pixels.
void PaintPieceOutlines(QPainter& painter, int colour, int kind, const QRectF& cell);

}  // namespace kalvoran::view
