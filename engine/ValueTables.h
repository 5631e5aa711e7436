/*
 * Supplies the constants a position can be valued with: one amount per piece kind, and a bonus or
 * penalty per square. All of it is fixed at compile time, so no table needs setup or can change
 * during a search. The material threshold ties the king and shield tables together, as both depend
 * on it. A square's entry is found at 8 * row + column, counting rows from the top of each
 * literal.
 */
#pragma once
// Material values and piece-square tables, written from White's side: rank 8 first
// (squares 0…7), rank 1 last (56…63). Black reads them at MirrorSquare[s].

#include <array>

namespace kalvoran::engine {

// Knight and bishop are equal, so exchanging one for the other is even. A queen and a rook make
// exactly 1400, which is not above MiddleGameMaterial; adding a knight makes 1700, which is.
inline constexpr std::array<int, 6> MaterialValue = {100, 300, 300, 500, 900, 0};

// Above this much opposing piece material (pawns and king not counted) the king keeps to
// its middle-game table and its pawn shield is valued.
inline constexpr int MiddleGameMaterial = 1400;

using SquareTable = std::array<int, 64>;

// From the second to the sixth row an entry is (6 - row) times the column's distance from the
// nearer edge plus one. The -20 on d2 and e2 urges the centre pawns forward: e2 to e4 goes from
// -20 to 8.
inline constexpr SquareTable PawnTable = {0, 0,  0,  0,   0,   0,  0,  0,  //
                                          5, 10, 15, 20,  20,  15, 10, 5,  //
                                          4, 8,  12, 16,  16,  12, 8,  4,  //
                                          3, 6,  9,  12,  12,  9,  6,  3,  //
                                          2, 4,  6,  8,   8,   6,  4,  2,  //
                                          1, 2,  3,  4,   4,   3,  2,  1,  //
                                          0, 0,  0,  -20, -20, 0,  0,  0,  //
                                          0, 0,  0,  0,   0,   0,  0,  0};

// A pawn on g2 earns 20, on g3 10, on g4 5 and further up nothing.
inline constexpr SquareTable KingsideShieldTable = {0, 0, 0, 0, 0, 0,  0,  0,   //
                                                    0, 0, 0, 0, 0, 0,  0,  0,   //
                                                    0, 0, 0, 0, 0, 0,  0,  0,   //
                                                    0, 0, 0, 0, 0, 0,  0,  0,   //
                                                    0, 0, 0, 0, 0, 5,  5,  5,   //
                                                    0, 0, 0, 0, 0, 10, 10, 10,  //
                                                    0, 0, 0, 0, 0, 20, 20, 20,  //
                                                    0, 0, 0, 0, 0, 0,  0,  0};

// The kingside table with its columns reversed; the d and e files count in neither.
inline constexpr SquareTable QueensideShieldTable = {0,  0,  0,  0, 0, 0, 0, 0,  //
                                                     0,  0,  0,  0, 0, 0, 0, 0,  //
                                                     0,  0,  0,  0, 0, 0, 0, 0,  //
                                                     0,  0,  0,  0, 0, 0, 0, 0,  //
                                                     5,  5,  5,  0, 0, 0, 0, 0,  //
                                                     10, 10, 10, 0, 0, 0, 0, 0,  //
                                                     20, 20, 20, 0, 0, 0, 0, 0,  //
                                                     0,  0,  0,  0, 0, 0, 0, 0};

// The lowest row is -20 against -10 on the other edges, so the table is not symmetric and the
// mirrored reading matters for Black.
inline constexpr SquareTable MinorPieceTable = {-10, -10, -10, -10, -10, -10, -10, -10,  //
                                                -10, 0,   0,   0,   0,   0,   0,   -10,  //
                                                -10, 0,   5,   5,   5,   5,   0,   -10,  //
                                                -10, 0,   5,   10,  10,  5,   0,   -10,  //
                                                -10, 0,   5,   10,  10,  5,   0,   -10,  //
                                                -10, 0,   5,   5,   5,   5,   0,   -10,  //
                                                -10, 0,   0,   0,   0,   0,   0,   -10,  //
                                                -20, -20, -20, -20, -20, -20, -20, -20};

// g1 and c1, where castling puts the king, hold 10; f1 and d1 hold -20, and e1 holds 0.
inline constexpr SquareTable KingMiddleTable = {-40, -40, -40, -40, -40, -40, -40, -40,  //
                                                -40, -40, -40, -40, -40, -40, -40, -40,  //
                                                -40, -40, -40, -40, -40, -40, -40, -40,  //
                                                -40, -40, -40, -40, -40, -40, -40, -40,  //
                                                -40, -40, -40, -40, -40, -40, -40, -40,  //
                                                -40, -40, -40, -40, -40, -40, -40, -40,  //
                                                -20, -20, -20, -20, -20, -20, -20, -20,  //
                                                -10, 0,   10,  -20, 0,   -20, 10,  0};

// Rings rising from -5 to 10 draw the king inward: e4 is worth 10 here but -40 in KingMiddleTable.
inline constexpr SquareTable KingEndTable = {-5, -5, -5, -5, -5, -5, -5, -5,  //
                                             -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                             -5, 0,  5,  5,  5,  5,  0,  -5,  //
                                             -5, 0,  5,  10, 10, 5,  0,  -5,  //
                                             -5, 0,  5,  10, 10, 5,  0,  -5,  //
                                             -5, 0,  5,  5,  5,  5,  0,  -5,  //
                                             -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                             -5, -5, -5, -5, -5, -5, -5, -5};

}  // namespace kalvoran::engine
