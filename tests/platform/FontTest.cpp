// Fonts as the components describe them, turned into Qt fonts: each style flag sets its own
// property, sizes in points become pixels at 96 dpi, and Windows faces find their free stand-ins.
#include <gtest/gtest.h>

#include "platform/Font.h"

namespace {
using kalvoran::platform::Font;
namespace FontStyle = kalvoran::platform::FontStyle;

TEST(Font, EachStyleFlagSetsItsOwnPropertyAndNoOther) {
  struct Case {
    unsigned style;
    bool bold, italic, underline, strikeOut;
  };
  const Case cases[] = {
      {0, false, false, false, false},
      {FontStyle::Bold, true, false, false, false},
      {FontStyle::Italic, false, true, false, false},
      {FontStyle::Underline, false, false, true, false},
      {FontStyle::StrikeOut, false, false, false, true},
      {FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut, true, true, true, true},
  };
  for (const Case& c : cases) {
    Font font;
    font.Style = c.style;
    const QFont qt = font.ToQFont();
    EXPECT_EQ(qt.bold(), c.bold) << c.style;
    EXPECT_EQ(qt.italic(), c.italic) << c.style;
    EXPECT_EQ(qt.underline(), c.underline) << c.style;
    EXPECT_EQ(qt.strikeOut(), c.strikeOut) << c.style;
  }
}

TEST(Font, PointsArePixelsAt96DpiAndWindowsFacesHaveFreeStandIns) {
  Font font;
  font.Name = QStringLiteral("Arial");
  font.Size = 8;
  EXPECT_EQ(font.PixelSize(), 11);  // 8 pt · 96 / 72 = 10.67
  EXPECT_EQ(font.ToQFont().pixelSize(), 11);
  EXPECT_EQ(font.ToQFont().family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(kalvoran::platform::SubstituteFontFamily(QStringLiteral(" Times New Roman ")), "Liberation Serif");
  EXPECT_EQ(kalvoran::platform::SubstituteFontFamily(QStringLiteral("Courier New")), "Liberation Mono");
  EXPECT_EQ(kalvoran::platform::SubstituteFontFamily(QStringLiteral("DejaVu Sans")), "DejaVu Sans");
  font.Pitch = kalvoran::platform::FontPitch::Fixed;
  EXPECT_TRUE(font.ToQFont().fixedPitch());
}

// Every Windows face a stored form may name has its free stand-in, whatever its case and blanks.
TEST(Font, EachWindowsFaceHasItsFreeStandIn) {
  const std::pair<const char*, const char*> cases[] = {
      {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"Tahoma", "Liberation Sans"},
      {" verdana", "Liberation Sans"},
      {"Arial Narrow", "Liberation Sans Narrow"},
      {"Times New Roman", "Liberation Serif"},
      {"MS Serif", "Liberation Serif"},
      {"TIMES", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"Liberation Sans", "Liberation Sans"},
      {"Arial Black", "Arial Black"},
  };
  for (const auto& [face, standIn] : cases)
    EXPECT_EQ(kalvoran::platform::SubstituteFontFamily(QString::fromLatin1(face)), QString::fromLatin1(standIn))
        << face;
}

// A size that falls between two pixel sizes goes to the nearer one, up or down, and a negative
// size keeps its sign.
TEST(Font, PointsRoundToTheNearestPixel) {
  const std::pair<int, int> cases[] = {{7, 9}, {8, 11}, {9, 12}, {10, 13}, {-8, -11}, {-7, -9}};
  for (const auto& [points, pixels] : cases) {
    Font font;
    font.Size = points;
    EXPECT_EQ(font.PixelSize(), pixels) << points;
  }
}

}  // namespace
