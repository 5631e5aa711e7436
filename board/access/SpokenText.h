#pragma once
// The board in German words, as a screen reader or the speech output says it: the cells, the
// position, a move.

#include <QString>

#include "board/MovePlayed.h"
#include "board/rules/ChessGame.h"
#include "board/rules/Square.h"

namespace kalvoran::access {

// "weißer Bauer", "schwarze Dame"; empty for an empty square.
QString PieceName(char letter);

// A cell of the board: "e4, weißer Bauer", "d5, leer".
QString CellName(rules::Square square, char letter);

// Whose move it is and whether there is check ("Weiß am Zug.", "Schwarz am Zug, Schach."), or
// how the game ended ("Schwarz ist schachmatt.", "Weiß ist patt.", "Die Partie ist remis.").
QString PositionSentence(const rules::ChessGame& game);

// A move as it is told: "Schwarz: Springer g8 nach f6, Schach.", "Weiß: Läufer f1 schlägt
// Springer auf b5.", "Weiß: kurze Rochade.", "Weiß: Bauer e7 nach e8, wird Dame, Schachmatt."
QString MoveSentence(const board::MovePlayed& move);

}  // namespace kalvoran::access
