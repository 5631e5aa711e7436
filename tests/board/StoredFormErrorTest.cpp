// The stored-form reader and text that is not a stored form of a board: it names the line and
// the reason, and the board keeps every value it had. Nested objects keep their values to
// themselves, and binary data may run over several lines.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "board/ChessBrd.h"

namespace {

using kalvoran::platform::ComponentState::Designing;

// One malformed text and the message expected for it. The message is compared whole, so its
// wording and its line number, counted from 1, are both part of the check.
struct BrokenForm {
  const char* text;
  const char* error;
};

const BrokenForm kBrokenForms[] = {
    {"", "line 1: the text holds no stored form"},
    {"  \n\n", "line 1: the text holds no stored form"},
    {"SearchDepth = 5\n", "line 1: a stored form begins with \"object <name>: TChessBrd\""},
    {"object Panel1: TPanel\n  SearchDepth = 5\nend\n", "line 1: the form describes a TPanel, not a TChessBrd"},
    {"object X: TChessBrd\n  SearchDepth = 5\n  WhiteOnTop = True\n", "line 3: the form ends without \"end\""},
    {"object X: TChessBrd\n  SearchDepth = 5\n  WhiteOnTop True\nend\n",
     "line 3: neither a property, an object nor an end: WhiteOnTop True"},
    {"object X: TChessBrd\n  SearchDepth = 5\n  Position =\nend\n", "line 3: Position has no value"},
    {"object X: TChessBrd\n  SearchDepth = 5\n  SquareLight.Data = {iVBORw0K\n    GgoAAAAN\nend\n",
     "line 3: the data of SquareLight.Data is never closed"},
    {"object X: TChessBrd\n  SearchDepth = 5\nend\nend\n", "line 4: text after the end of the form: end"},
    {"object X: TChessBrd\n  SearchDepth = 5\n  object Inner: TLabel\n    Caption = 'x'\nend\n",
     "line 5: the form ends without \"end\""},
};

TEST(StoredFormErrors, BrokenFormNamesLineAndReasonAndChangesNothing) {
  for (const BrokenForm& broken : kBrokenForms) {
    // A new board for each row, so that nothing left by an earlier text can affect the comparison.
    TChessBrd board(nullptr, Designing);
    const QString before = board.StoredForm();
    QString error;
    EXPECT_FALSE(board.ReadStoredForm(QString::fromUtf8(broken.text), &error)) << broken.text;
    EXPECT_EQ(error.toStdString(), broken.error) << broken.text;
    EXPECT_EQ(board.StoredForm().toStdString(), before.toStdString()) << broken.text;
    EXPECT_FALSE(board.IsLoading());
  }
}

TEST(StoredFormErrors, NestedObjectsKeepTheirValuesAndDataMaySpanLines) {
  // PNG is lossless, so the size and the colour can be compared exactly after the round trip.
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(qRgb(10, 200, 30));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const QString data = QString::fromLatin1(png.toBase64());
  const qsizetype half = data.size() / 2;

  TChessBrd board(nullptr, Designing);
  // Starts non-empty, so that the check below shows that a successful read clears it.
  QString error = QStringLiteral("unchanged");
  EXPECT_TRUE(board.ReadStoredForm(QStringLiteral("object ChessBrd1: TChessBrd\n"
                                                  "  SearchDepth = 3\n"
                                                  "  object Inner: TLabel\n"
                                                  "    SearchDepth = 7\n"
                                                  "    WhiteOnTop = True\n"
                                                  "  end\n"
                                                  "  SquareLight.Data = {%1\n"
                                                  "    %2}\n"
                                                  "end\n")
                                       .arg(data.left(half), data.mid(half)),
                                   &error));
  EXPECT_TRUE(error.isEmpty());
  // The inner 7 comes after the outer 3 and would replace it if nested values leaked out.
  EXPECT_EQ(board.SearchDepth(), 3);
  // Only Inner sets this one, so the board must still have its default.
  EXPECT_FALSE(board.WhiteOnTop());
  ASSERT_FALSE(board.SquareLight()->Empty());
  EXPECT_EQ(board.SquareLight()->Image().size(), QSize(6, 4));
  EXPECT_EQ(board.SquareLight()->Image().pixel(2, 2), qRgb(10, 200, 30));
}

}  // namespace
