// Worksheets: the positions and solutions taken from a PGN file, the PDF rendered with
// pdftoppm and searched for its boards (six on the first page, the rest on the next), its text
// read with pdftotext, the headless command's error paths, and the dialog through its hook.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <variant>

#include "WindowFixture.h"
#include "app/classroom/WorksheetDialog.h"
#include "app/classroom/WorksheetSource.h"

namespace kalvoran::app::testing {
namespace {

// Seven games: a finished one, one from a set-up position with Black to move, and five
// without moves.
const char* const kSevenGames = R"([Event "1"]

1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0

[Event "2"]
[SetUp "1"]
[FEN "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 12"]

12... Rd1# 0-1

[Event "3"]
[SetUp "1"]
[FEN "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"]

*

[Event "4"]

*

[Event "5"]
[SetUp "1"]
[FEN "4k3/8/4K3/8/8/8/8/7R w - - 0 1"]

*

[Event "6"]
[SetUp "1"]
[FEN "r3k3/ppp5/8/8/8/8/5PPP/R3K2R b KQq - 0 1"]

*

[Event "7"]
[SetUp "1"]
[FEN "8/8/8/8/8/2k5/8/2K4Q w - - 0 1"]

*
)";

// The file is closed, and so flushed to disk, when the QFile goes out of scope on return, so
// callers can hand the returned path straight to another program. An empty text still creates the
// file.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return file.fileName();
}

// Gives the items of a source that must hold some. For a problem, the failure is noted with its
// English text first, because std::get then throws std::bad_variant_access and ends the test. The
// reference points into the source, so callers keep the source in a named variable.
const std::vector<WorksheetItem>& Items(const WorksheetSource& source) {
  if (const auto* problem = std::get_if<WorksheetProblem>(&source)) ADD_FAILURE() << problem->english;
  return std::get<std::vector<WorksheetItem>>(source);
}

// A FEN without its two counters: the position a diagram shows.
std::string Fields(const std::string& fen) { return fen.substr(0, fen.rfind(' ', fen.rfind(' ') - 1)); }

// The cases count games from 0, so case 1 is the game with Event "2". Game 3 has no moves: start
// and end are the same position and the solution is empty.
TEST(WorksheetSourceTest, TakesStartOrEndPositionsAndWritesTheMovesInGermanSan) {
  const WorksheetSource start = WorksheetItems(kSevenGames, WorksheetPositions::Start);
  const WorksheetSource end = WorksheetItems(kSevenGames, WorksheetPositions::End);
  ASSERT_EQ(Items(start).size(), 7u);
  ASSERT_EQ(Items(end).size(), 7u);
  struct Case {
    std::size_t game;
    const char* startFen;
    const char* endFen;
    const char* solution;
  } const cases[] = {
      {0, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
       "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq -", "1. e4 e5 2. Lc4 Sc6 3. Dh5 Sf6 4. Dxf7#"},
      {1, "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - -", "6k1/5ppp/8/8/8/8/5PPP/3r2K1 w - -", "12. … Td1#"},
      {3, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    // WriteFen ends with the half-move clock and the move number, which the sheet doesn't show.
    // Fields cuts at the second space from the end, so "… w KQkq - 0 1" becomes "… w KQkq -".
    EXPECT_EQ(Fields(notation::WriteFen(Items(start)[c.game].position)), c.startFen);
    EXPECT_EQ(Fields(notation::WriteFen(Items(end)[c.game].position)), c.endFen);
    EXPECT_EQ(Items(start)[c.game].solution, c.solution);
  }
  // Black begins: White's reply has the next number.
  const WorksheetSource blackFirst = WorksheetItems(
      "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n\n1... e5 2. Nf3 Nc6 *\n",
      WorksheetPositions::Start);
  EXPECT_EQ(Items(blackFirst).at(0).solution, "1. … e5 2. Sf3 Sc6");
}

// One bad game refuses the whole file: in "falsch.pgn" the first game is legal, yet the result is
// a problem naming game 2 and not a list with one item. "bild.pgn" gets its length of 16 spelled
// out because its text contains zero bytes, at the first of which a QByteArray made without a
// length would stop.
TEST(WorksheetSourceTest, AFileWithoutAWholeSheetSaysWhyInGermanAndEnglish) {
  QTemporaryDir dir;
  struct Case {
    QString path;
    const char* german;
    const char* english;
  } const cases[] = {
      {dir.filePath("fehlt.pgn"), "Die Datei „fehlt.pgn“ kann nicht gelesen werden.", "cannot read "},
      {dir.path(), "kann nicht gelesen werden.", "cannot read "},
      {WriteFile(dir, "leer.pgn", ""), "Die Datei enthält keine Partie.", "the file holds no game"},
      {WriteFile(dir, "bild.pgn", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
       "Partie 1: Der Text ist bei Zug 1 nicht lesbar.", "game 1, move 1: "},
      {WriteFile(dir, "falsch.pgn", "[Event \"a\"]\n\n1. e4 e5 *\n\n[Event \"b\"]\n\n1. e4 e5 2. Ke3 *\n"),
       "Partie 2: Zug 2 (Ke3) ist in dieser Stellung nicht erlaubt.", "game 2, move 2: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const WorksheetSource source = ReadWorksheetFile(c.path, WorksheetPositions::Start);
    const auto* problem = std::get_if<WorksheetProblem>(&source);
    // Stops here when the file was accepted, since the lines below go through the pointer.
    ASSERT_NE(problem, nullptr);
    // The German text is compared from its end and the English from its start. For the folder case
    // the German sentence contains a temporary name that differs from run to run, and the English
    // prefixes leave out the path or detail that follows them.
    EXPECT_TRUE(problem->german.endsWith(QString::fromUtf8(c.german))) << problem->german.toStdString();
    EXPECT_EQ(problem->english.rfind(c.english, 0), 0u) << problem->english;
  }
}

// The boards on a rendered page: regions of the frame's dark colour that are as tall as wide and
// at least a sixth of the page wide.
std::vector<QRect> Boards(const QImage& page) {
  const QImage image = page.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
  // The brightest channel decides, so a strong colour isn't dark even if its other channels are 0:
  // (60, 50, 40) counts, (60, 50, 90) does not.
  const auto dark = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return std::max({qRed(p), qGreen(p), qBlue(p)}) < 70;
  };
  std::vector<QRect> boards;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixels already taken into a region are skipped, so each region is filled once, from its
      // topmost row's leftmost pixel.
      if (seen[y * w + x] || !dark(x, y)) continue;
      QRect box(x, y, 1, 1);
      // A flood fill with its own stack instead of recursion, whose depth would grow with the
      // number of pixels in the region. A pixel is marked as seen when it is pushed, not when it
      // is popped, so it can't be pushed twice by two neighbours.
      std::vector<QPoint> todo{{x, y}};
      seen[y * w + x] = 1;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        box = box.united(QRect(p, QSize(1, 1)));
        // Only the four direct neighbours connect; dark pixels that touch at a corner belong to
        // different regions.
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          // The range checks must stand before seen[] and dark(), which would otherwise be read
          // outside the image at the page's edge.
          if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || seen[q.y() * w + q.x()] || !dark(q.x(), q.y()))
            continue;
          seen[q.y() * w + q.x()] = 1;
          todo.push_back(q);
        }
      }
      // Integer arithmetic: on a page 330 pixels wide the box must be wider than 55, and a box 100
      // wide may differ from its height by at most 5. Letters fail the first test; a long line
      // across the page passes it and fails the second.
      if (box.width() > w / 6 && std::abs(box.width() - box.height()) <= box.width() / 20) boards.push_back(box);
    }
  return boards;
}

// Runs a program to its end; its standard output.
QByteArray RunProgram(const QString& program, const QStringList& args, int expectedExit = 0) {
  // The arguments go to the program as a list without a shell, so paths with spaces need no
  // quoting. Both expectations let the test go on; what the program wrote to standard error
  // becomes the failure text.
  QProcess process;
  process.start(program, args);
  // False after 60 seconds without an end, and also when the program could not be started at all.
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), expectedExit) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

// The pages of a PDF file as pictures (pdftoppm, 40 dots per inch) and as text (pdftotext).
struct Rendered {
  // Both lists run in step: pages[i] and texts[i] belong to the same page, counted from 0.
  std::vector<QImage> pages;
  std::vector<QString> texts;
};
// The page count comes from the pictures pdftoppm leaves in the folder, and pdftotext is then run
// once for each page. The images are loaded into memory here, so they outlive the temporary
// folder, which is removed on return.
Rendered Render(const QString& pdf) {
  QTemporaryDir dir;
  RunProgram(KALVORAN_PDFTOPPM, {"-r", "40", "-png", pdf, dir.filePath("seite")});
  Rendered rendered;
  // Sorting by name gives the page order because pdftoppm pads the numbers with zeros to equal
  // length when there are ten pages or more.
  const QStringList names = QDir(dir.path()).entryList({"seite-*.png"}, QDir::Files, QDir::Name);
  for (int page = 1; page <= names.size(); ++page) {
    // Pages count from 1 for pdftotext and the names from 0, hence the minus one.
    rendered.pages.emplace_back(dir.filePath(names[page - 1]));
    rendered.texts.push_back(QString::fromUtf8(
        RunProgram(KALVORAN_PDFTOTEXT, {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"})));
  }
  return rendered;
}

// The diagrams' numbers on a page (each a line of its own in pdftotext's output), in order.
std::vector<int> Numbers(const QString& text) {
  std::vector<int> numbers;
  // The pattern must fit the whole line: "7." gives 7, while a solution's "1. e4 e5" is left out.
  for (const QString& line : text.split('\n').filter(QRegularExpression("^[0-9]+\\.$")))
    numbers.push_back(line.chopped(1).toInt());
  // pdftotext may read a page with two columns in another order than the numbers run, so only the
  // set of numbers is compared. Duplicates stay in, so a number printed twice makes the comparison
  // fail.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

TEST(WorksheetCommand, PrintsSixDiagramsOnTheFirstPageTheRestOnTheNextThenTheSolutions) {
  QTemporaryDir dir;
  const QString pgn = WriteFile(dir, "sieben.pgn", kSevenGames);
  const QString pdf = dir.filePath("blatt.pdf");
  RunProgram(KALVORAN_SCHACH_TOOL, {"worksheet", pgn, pdf, "--solutions", "--title", "Matt in eins"});
  const Rendered sheet = Render(pdf);
  ASSERT_EQ(sheet.pages.size(), 3u);
  const std::vector<QRect> first = Boards(sheet.pages[0]);
  ASSERT_EQ(first.size(), 6u);
  // Two columns of three, all of one size.
  std::vector<int> lefts, tops;
  for (const QRect& board : first) {
    lefts.push_back(board.left());
    tops.push_back(board.top());
    // One pixel of play here and below, since at 40 dots per inch equal lengths can round to
    // different pixel counts.
    EXPECT_LE(std::abs(board.width() - first[0].width()), 1);
  }
  std::sort(lefts.begin(), lefts.end());
  std::sort(tops.begin(), tops.end());
  // After sorting, std::unique drops values within a pixel of the last one kept, and the distance
  // to its result is the number of columns: 30, 30, 30, 170, 170, 171 gives 2. Unsorted values
  // would be counted several times, as it compares neighbours only.
  EXPECT_EQ(std::unique(lefts.begin(), lefts.end(), [](int a, int b) { return std::abs(a - b) <= 1; }) - lefts.begin(),
            2);
  EXPECT_EQ(std::unique(tops.begin(), tops.end(), [](int a, int b) { return std::abs(a - b) <= 1; }) - tops.begin(), 3);
  EXPECT_EQ(Boards(sheet.pages[1]).size(), 1u);
  EXPECT_TRUE(Boards(sheet.pages[2]).empty());

  const QString& one = sheet.texts[0];
  EXPECT_TRUE(one.contains("Matt in eins"));
  EXPECT_EQ(Numbers(one), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Numbers(sheet.texts[1]), std::vector<int>{7});
  // Of the first six games, the second and the sixth have Black to move in their FEN; the other
  // four start with White.
  EXPECT_EQ(one.count(QString::fromUtf8("Weiß am Zug")), 4);
  EXPECT_EQ(one.count("Schwarz am Zug"), 2);
  EXPECT_EQ(one.count("Antwort:"), 6);
  const QString& solutions = sheet.texts[2];
  EXPECT_TRUE(solutions.contains(QString::fromUtf8("Matt in eins – Lösungen")));
  // Each solution carries the number of its diagram.
  EXPECT_EQ(Numbers(solutions), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(solutions.contains("1. e4 e5 2. Lc4 Sc6 3. Dh5 Sf6 4. Dxf7#"));
  EXPECT_TRUE(solutions.contains(QString::fromUtf8("12. … Td1#")));
  // Games without moves still get an entry, so the numbers above run through to 7.
  EXPECT_TRUE(solutions.contains(QString::fromUtf8("(keine Züge)")));

  // With --end the position after the last move: Black, mated, to move.
  const QString mate = WriteFile(dir, "matt.pgn", "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n");
  const QString end = dir.filePath("ende.pdf");
  RunProgram(KALVORAN_SCHACH_TOOL, {"worksheet", mate, end, "--end"});
  EXPECT_EQ(Render(end).texts[0].count("Schwarz am Zug"), 1);
}

// Each case starts the tool itself and not through RunProgram, because the text on standard error
// has to be examined. "--title" is known to the tool, but as the last argument it has no value and
// is reported like an unknown option.
TEST(WorksheetCommand, BadArgumentsAndFilesGiveOneLineAndStatusTwo) {
  QTemporaryDir dir;
  const QString pgn = WriteFile(dir, "sieben.pgn", kSevenGames);
  const QString bad = WriteFile(dir, "falsch.pgn", "1. e4 e5 2. Ke3 *\n");
  const QString pdf = dir.filePath("blatt.pdf");
  struct Case {
    QStringList args;
    const char* says;
  } const cases[] = {
      {{"worksheet", pgn}, "usage: "},
      {{"worksheet", pgn, dir.filePath("blatt.png")}, "the output file must end in .pdf"},
      {{"worksheet", pgn, pdf, "--size"}, "unknown option --size"},
      {{"worksheet", pgn, pdf, "--title"}, "unknown option --title"},
      {{"worksheet", dir.filePath("fehlt.pgn"), pdf}, "cannot read "},
      {{"worksheet", bad, pdf}, "game 1, move 2: "},
      {{"worksheet", pgn, dir.filePath("kein/Ordner/blatt.pdf")}, "cannot write "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    QProcess tool;
    tool.start(KALVORAN_SCHACH_TOOL, c.args);
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 2);
    const QString error = QString::fromUtf8(tool.readAllStandardError());
    // Exactly one newline means one line of output, with no usage text or second message after it.
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith("schach-tool worksheet: " + QString::fromUtf8(c.says))) << error.toStdString();
  }
  // Most cases name this same output file, so one look after the loop shows that none of them left
  // a file behind.
  EXPECT_FALSE(QFile::exists(pdf));
}

// Through the window: the dialog's "OK" waits for what it needs; the sheet goes to the PDF file
// named; a file that cannot be read is said in a message, and nothing is written.
class WorksheetThroughWindowTest : public WindowTest {
 protected:
  QTemporaryDir files;
  // Plays the user in the dialog. A test must set it before PrintWorksheet(), as calling an empty
  // std::function throws.
  std::function<void(WorksheetDialog&)> answer;

  void SetUp() override {
    WindowTest::SetUp();
    // The hook looks up the member when the dialog opens, so a test can assign a new answer
    // between two calls without setting the hook again.
    SetWorksheetDialogHook([this](WorksheetDialog& dialog) { answer(dialog); });
    // Comes after the base SetUp, which installs the message hook: boxes raised while the window
    // is built are then recorded instead of shown.
    Create();
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it is removed before the fixture goes.
    SetWorksheetDialogHook(nullptr);
    WindowTest::TearDown();
  }
  // Finds the menu action by its object name; if the action is renamed, findChild returns null and
  // the call crashes. The tests read the messages and the PDF right afterwards, so they rely on
  // the dialog being finished when trigger() returns.
  void PrintWorksheet() { form->findChild<QAction*>("ArbeitsblattDrucken1")->trigger(); }
};

TEST_F(WorksheetThroughWindowTest, OkWaitsForTheFilesAndThePdfHoldsTheEndPositions) {
  const QString pgn = WriteFile(files, "sieben.pgn", kSevenGames);
  const QString pdf = files.filePath("blatt.pdf");
  answer = [&](WorksheetDialog& dialog) {
    EXPECT_EQ(dialog.TitleLine()->text(), "Arbeitsblatt");
    EXPECT_TRUE(dialog.StartButton()->isChecked());
    EXPECT_TRUE(dialog.PrinterButton()->isChecked());
    EXPECT_FALSE(dialog.SolutionsBox()->isChecked());
    // No PGN file is named yet. The printer needs nothing more, so the name alone enables the
    // button below, but choosing the PDF disables it again until that file has a name too.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.PgnLine()->setText(pgn);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.PdfButton()->click();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.PdfLine()->setText(pdf);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.StartButton()->isChecked()) << "the two choices are groups of their own";
    dialog.EndButton()->click();
    dialog.TitleLine()->setText("Klasse 5b");
    // The order as chosen; the PDF file's name only while the PDF is chosen.
    EXPECT_EQ(dialog.Order().positions, WorksheetPositions::End);
    // Going to the printer and back shows that the typed name stays in its line and is only left
    // out of the order.
    dialog.PrinterButton()->click();
    EXPECT_TRUE(dialog.Order().pdfPath.isEmpty());
    dialog.PdfButton()->click();
    EXPECT_EQ(dialog.Order().pdfPath, pdf);
    dialog.OkButton()->click();
  };
  PrintWorksheet();
  EXPECT_TRUE(messages.empty());
  const Rendered sheet = Render(pdf);
  // Two pages of diagrams and no third one, as the solutions box was left unticked.
  ASSERT_EQ(sheet.pages.size(), 2u);
  EXPECT_EQ(Boards(sheet.pages[0]).size(), 6u);
  EXPECT_EQ(Boards(sheet.pages[1]).size(), 1u);
  EXPECT_TRUE(sheet.texts[0].contains("Klasse 5b"));
  // After the last move: the mated side is to move in the first two games.
  EXPECT_EQ(sheet.texts[0].count("Schwarz am Zug"), 2);
}

TEST_F(WorksheetThroughWindowTest, AFileThatCannotBeReadIsSaidAndNothingIsWritten) {
  const QString pdf = files.filePath("blatt.pdf");
  answer = [&](WorksheetDialog& dialog) {
    dialog.PgnLine()->setText(WriteFile(files, "falsch.pgn", "1. e4 e5 2. Ke3 *\n"));
    dialog.PdfButton()->click();
    dialog.PdfLine()->setText(pdf);
    dialog.accept();
  };
  PrintWorksheet();
  // Must stop the test on failure, because messages[0] is read next.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QString::fromUtf8("Partie 1: Zug 2 (Ke3) ist in dieser Stellung nicht erlaubt."));
  EXPECT_FALSE(QFile::exists(pdf));

  // Cleared so that the last check sees only what the second dialog caused. "x.pgn" doesn't exist,
  // but a cancelled dialog must not lead to a message about it.
  messages.clear();
  answer = [](WorksheetDialog& dialog) {
    dialog.PgnLine()->setText("x.pgn");
    dialog.reject();
  };
  PrintWorksheet();
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace kalvoran::app::testing
