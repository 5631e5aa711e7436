// The value texts of a stored form as forms written elsewhere hold them: quoted texts with
// their doubled quotes, colours as names, hexadecimal or decimal integers, sets that name only
// known members, and the sub-properties of a pen that differ from the platform's pen.
#include <gtest/gtest.h>

#include <map>

#include "platform/StoredFormText.h"

namespace {
using namespace kalvoran::platform;

TEST(StoredFormText, QuotedTextsDoubleTheirQuotesAndComeBackAsThemselves) {
  for (const QString& text : {QString(), QStringLiteral("Arial"), QStringLiteral("'"), QStringLiteral("O'Neil's Serif"),
                              QStringLiteral("''")}) {
    EXPECT_EQ(ParseQuoted(QuotedText(text)), text) << text.toStdString();
  }
  EXPECT_EQ(QuotedText(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
  for (const char* broken : {"", "'", "Arial", "'Arial", "Arial'"})
    EXPECT_FALSE(ParseQuoted(QString::fromLatin1(broken))) << broken;
}

// The colour integer is $00BBGGRR, written in hexadecimal or, by hand, in decimal.
TEST(StoredFormText, ColoursAreNamesOrTheColourIntegerInEitherBase) {
  const struct {
    const char* text;
    QColor colour;
  } cases[] = {
      {"clRed", QColor(255, 0, 0)},     {"CLNAVY", QColor(0, 0, 128)},
      {"$000000FF", QColor(255, 0, 0)}, {"$00563412", QColor(0x12, 0x34, 0x56)},
      {"255", QColor(255, 0, 0)},       {"16711680", QColor(0, 0, 255)},
      {"65280", QColor(0, 255, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseColor(QString::fromLatin1(c.text)), c.colour) << c.text;
  for (const char* broken : {"", "clPink", "$GG", "12red"})
    EXPECT_FALSE(ParseColor(QString::fromLatin1(broken))) << broken;
  EXPECT_EQ(ColorText(QColor(0x12, 0x34, 0x56)), QStringLiteral("$00563412"));
}

TEST(StoredFormText, ASetWithAnUnknownMemberIsNoSet) {
  const char* const names[] = {"West", "North", "East", "South"};
  EXPECT_EQ(ParseSet(QStringLiteral("[West, South]"), names), 9u);
  EXPECT_EQ(ParseSet(QStringLiteral("[]"), names), 0u);
  EXPECT_FALSE(ParseSet(QStringLiteral("[West, Up]"), names));
  EXPECT_FALSE(ParseSet(QStringLiteral("[Up]"), names));
  EXPECT_FALSE(ParseSet(QStringLiteral("West"), names));
}

// A pen writes what differs from the platform's pen, whichever way it differs, and reads it back.
TEST(StoredFormText, APenWritesEachValueThatDiffersFromThePlatformsPen) {
  std::map<QString, QString> lines;
  const auto add = [&](const QString& name, const QString& value) { lines[name] = value; };
  WritePen(QStringLiteral("LineStyle"), Pen{}, add);
  EXPECT_TRUE(lines.empty());
  Pen thin;
  thin.Width = 0;
  WritePen(QStringLiteral("LineStyle"), thin, add);
  EXPECT_EQ(lines, (std::map<QString, QString>{{QStringLiteral("LineStyle.Width"), QStringLiteral("0")}}));
  Pen read;
  ReadPen(QStringLiteral("LineStyle"), read, [&](const QString& name) -> std::optional<QString> {
    const auto it = lines.find(name);
    return it == lines.end() ? std::nullopt : std::optional<QString>(it->second);
  });
  EXPECT_EQ(read, thin);
}

}  // namespace
