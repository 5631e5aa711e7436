/*
 * Turns PGN text into the positions of a worksheet. ReadWorksheetFile checks the size, loads the
 * bytes and hands them to WorksheetItems, which replays a game once on a fresh board. That one
 * replay yields both the solution text and the board an end position is taken from. Problems come
 * back as the other alternative of the variant.
 */
#include "app/classroom/WorksheetSource.h"

#include <QFile>
#include <QFileInfo>

#include "board/notation/MoveText.h"
#include "board/notation/Pgn.h"

namespace kalvoran::app {

namespace {
namespace notation = kalvoran::notation;

// Files larger than any collection of lessons are refused before they are read.
constexpr qint64 kLargestFile = 64LL * 1024 * 1024;

// Replays the game, writing its moves in German SAN with their numbers; `board` ends in the
// position after the last move.
std::string Solution(const notation::PgnGame& game, kalvoran::rules::ChessGame& board) {
  // Set before the first move is played, so a game that went on after a repetition is still
  // replayed to its last move.
  board.SetRepetitionEndsGame(false);
  notation::SetUpGame(board, game.start);
  std::string text;
  int number = game.start.fullMoveNumber;
  bool white = game.start.whiteToMove;
  for (const notation::Move& move : game.moves) {
    if (!text.empty()) text += ' ';
    // The text is still empty here only at the first move, so Black's move gets a number just when
    // Black begins: number 12 gives "12. … ", then rises to 13 for White's next move.
    if (white)
      text += std::to_string(number) + ". ";
    else if (text.empty())
      text += std::to_string(number) + ". … ";
    // SAN depends on the position before the move, so the text must be made before the move is
    // played.
    text += notation::GermanSan(board, move);
    notation::PlayMove(board, move);
    if (!white) ++number;
    white = !white;
  }
  return text;
}
}  // namespace

WorksheetSource WorksheetItems(std::string_view pgn, WorksheetPositions positions) {
  std::vector<WorksheetItem> items;
  for (const notation::PgnEntry& entry : notation::ReadPgn(pgn)) {
    if (const auto* error = std::get_if<notation::PgnError>(&entry))
      return WorksheetProblem{QString::fromStdString(error->GermanText()), error->ToolText()};
    const auto& game = std::get<notation::PgnGame>(entry);
    kalvoran::rules::ChessGame board;
    WorksheetItem item{game.start, Solution(game, board)};
    if (positions == WorksheetPositions::End) {
      std::string unused;
      // The replay leaves a ChessGame but the item holds a FenPosition, hence the way through FEN
      // text; should that not parse, the start position is used.
      item.position = notation::ParseFen(notation::WriteFen(board), unused).value_or(game.start);
    }
    items.push_back(std::move(item));
  }
  if (items.empty())
    return WorksheetProblem{QString::fromUtf8("Die Datei enthält keine Partie."), "the file holds no game"};
  return items;
}

WorksheetSource ReadWorksheetFile(const QString& path, WorksheetPositions positions) {
  const QFileInfo info(path);
  const QString quoted = QString::fromUtf8("„") + info.fileName() + QString::fromUtf8("“");
  const std::string name = path.toLocal8Bit().toStdString();
  if (info.isFile() && info.size() > kLargestFile)
    return WorksheetProblem{"Die Datei " + quoted + QString::fromUtf8(" ist zu groß."), name + " is too large"};
  QFile file(path);
  QByteArray text;
  if (info.isFile() && file.open(QIODevice::ReadOnly)) text = file.readAll();
  // A path that is no regular file was not opened, so isOpen() covers that case too; error()
  // catches a read that broke off.
  if (!file.isOpen() || file.error() != QFileDevice::NoError)
    return WorksheetProblem{"Die Datei " + quoted + " kann nicht gelesen werden.", "cannot read " + name};
  return WorksheetItems(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), positions);
}

}  // namespace kalvoran::app
