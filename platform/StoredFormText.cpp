/*
 * Converts property values to the texts of a stored form and back, in pairs of a writer and a
 * parser that must stay in step. Enumerations and sets go through the name tables by index or bit
 * number. WriteFont and WritePen build name and value lines from these texts and pass them to a
 * callback; ReadFont and ReadPen look the same names up again and keep the present value where a
 * text is missing or cannot be parsed.
 */
#include "platform/StoredFormText.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <utility>

#include "platform/Color.h"

namespace kalvoran::platform {

namespace {
// Serves both directions: ColorText searches it by value, ParseColor by name.
const std::pair<QRgb, const char*> kColorNames[] = {
    {clBlack, "clBlack"},   {clMaroon, "clMaroon"},   {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"},     {clPurple, "clPurple"},   {clTeal, "clTeal"},   {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"},         {clLime, "clLime"},   {clYellow, "clYellow"},
    {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},   {clWhite, "clWhite"},
};

// Names stand in the order of the ThreadPriority enumerators, since the enumerator's value is the
// index: Normal is 3 and gives "tpNormal". The pen and pitch tables are indexed the same way, so a
// reordered enumeration would silently store wrong names.
const char* const kPriorityNames[] = {"tpIdle",   "tpLowest",  "tpLower",       "tpNormal",
                                      "tpHigher", "tpHighest", "tpTimeCritical"};
const char* const kPenStyleNames[] = {"psSolid",      "psDash",  "psDot",        "psDashDot",
                                      "psDashDotDot", "psClear", "psInsideFrame"};
const char* const kPenModeNames[] = {"pmBlack",   "pmWhite", "pmNop",  "pmNot", "pmCopy",
                                     "pmNotCopy", "pmMerge", "pmMask", "pmXor", "pmNotXor"};
const char* const kPitchNames[] = {"fpDefault", "fpVariable", "fpFixed"};
// Position is the bit number here: fsBold is 1, fsStrikeOut is 8.
const char* const kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// The index is not checked, so it must lie within the table.
QString NameText(int index, NameList names) { return QString::fromLatin1(names[static_cast<std::size_t>(index)]); }
}  // namespace

QString ColorText(const QColor& color) {
  const QRgb rgb = color.rgb();
  // Colours in the table are stored by name, the others by number with red in the lowest byte: red
  // 0x12, green 0x34, blue 0x56 gives "$00563412". Alpha is not stored.
  for (const auto& [value, name] : kColorNames)
    if (value == rgb) return QString::fromLatin1(name);
  // $00BBGGRR, the colour integer of the original platform.
  return QStringLiteral("$%1")
      .arg((qBlue(rgb) << 16) | (qGreen(rgb) << 8) | qRed(rgb), 8, 16, QLatin1Char('0'))
      .toUpper();
}

std::optional<QColor> ParseColor(const QString& text) {
  // Colour names match in any case, unlike the names in ParseName and ParseSet.
  for (const auto& [value, name] : kColorNames)
    if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QColor(value);
  bool ok = false;
  // Without a leading $ the number is decimal, so "255" is pure red.
  const uint v = text.startsWith('$') ? text.mid(1).toUInt(&ok, 16) : text.toUInt(&ok, 10);
  if (!ok) return std::nullopt;
  // Bits above the lower 24 are ignored.
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

QString QuotedText(const QString& text) {
  QString escaped = text;
  // An apostrophe inside is doubled so that it cannot pass for the closing one: it's becomes
  // 'it''s'.
  escaped.replace('\'', QStringLiteral("''"));
  return '\'' + escaped + '\'';
}

std::optional<QString> ParseQuoted(const QString& text) {
  // A lone apostrophe both starts and ends the text, hence the length check.
  if (text.size() < 2 || !text.startsWith('\'') || !text.endsWith('\'')) return std::nullopt;
  QString inner = text.mid(1, text.size() - 2);
  inner.replace(QStringLiteral("''"), QStringLiteral("'"));
  return inner;
}

QString SetText(unsigned bits, NameList names) {
  QStringList members;
  // Bits without a name are left out. With the font style names, 5 (bits 0 and 2) gives "[fsBold,
  // fsUnderline]".
  for (std::size_t i = 0; i < names.size(); ++i)
    if (bits & (1u << i)) members << QString::fromLatin1(names[i]);
  return '[' + members.join(QStringLiteral(", ")) + ']';
}

std::optional<unsigned> ParseSet(const QString& text, NameList names) {
  if (!text.startsWith('[') || !text.endsWith(']')) return std::nullopt;
  unsigned bits = 0;
  // Skipping empty parts makes "[]" the empty set, returned as 0 and not as a failure.
  for (const QString& part : text.mid(1, text.size() - 2).split(',', Qt::SkipEmptyParts)) {
    bool known = false;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (part.trimmed() == QLatin1String(names[i])) {
        // Or-ing the bit in makes a repeated name harmless.
        bits |= 1u << i;
        known = true;
      }
    // One unknown name rejects the whole set, so the caller never gets part of it.
    if (!known) return std::nullopt;
  }
  return bits;
}

// The match is exact, including case; the result is an index that callers cast to the enumeration.
std::optional<int> ParseName(const QString& text, NameList names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (text == QLatin1String(names[i])) return static_cast<int>(i);
  return std::nullopt;
}

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

std::optional<bool> ParseBool(const QString& text) {
  if (text == QLatin1String("True")) return true;
  if (text == QLatin1String("False")) return false;
  return std::nullopt;
}

std::optional<int> ParseInt(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

QString BitmapText(const Bitmap& bitmap) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // PNG is lossless, so the pixels survive storing. A null image writes nothing and ends up as
  // "{}", which ParseBitmap rejects.
  bitmap.Image().save(&buffer, "PNG");
  return '{' + QString::fromLatin1(png.toBase64()) + '}';
}

std::optional<Bitmap> ParseBitmap(const QString& text) {
  if (!text.startsWith('{') || !text.endsWith('}')) return std::nullopt;
  const QByteArray data = QByteArray::fromBase64(text.mid(1, text.size() - 2).toLatin1());
  QImage image;
  if (!image.loadFromData(data, "PNG")) return std::nullopt;
  return Bitmap(image);
}

QString PriorityText(ThreadPriority priority) { return NameText(static_cast<int>(priority), kPriorityNames); }

std::optional<ThreadPriority> ParsePriority(const QString& text) {
  const auto index = ParseName(text, kPriorityNames);
  return index ? std::optional<ThreadPriority>(static_cast<ThreadPriority>(*index)) : std::nullopt;
}

void WriteFont(const QString& name, const Font& font, const StoredLine& add) {
  // A default-constructed Font decides what counts as default, so changing those defaults also
  // changes what an omitted line means in forms already stored.
  const Font standard;
  add(name + QStringLiteral(".Color"), ColorText(font.Color));
  add(name + QStringLiteral(".Name"), QuotedText(font.Name));
  add(name + QStringLiteral(".Size"), QString::number(font.Size));
  if (font.Pitch != standard.Pitch)
    add(name + QStringLiteral(".Pitch"), NameText(static_cast<int>(font.Pitch), kPitchNames));
  if (font.Style != standard.Style) add(name + QStringLiteral(".Style"), SetText(font.Style, kFontStyleNames));
}

// Omitted Pitch and Style lines leave the caller's values standing, so a font reads back as
// written only if it starts out with the defaults.
void ReadFont(const QString& name, Font& font, const StoredLookup& find) {
  if (auto v = find(name + QStringLiteral(".Color")))
    if (auto c = ParseColor(*v)) font.Color = *c;
  if (auto v = find(name + QStringLiteral(".Name")))
    if (auto t = ParseQuoted(*v)) font.Name = *t;
  if (auto v = find(name + QStringLiteral(".Size")))
    if (auto i = ParseInt(*v)) font.Size = *i;
  if (auto v = find(name + QStringLiteral(".Pitch")))
    if (auto i = ParseName(*v, kPitchNames)) font.Pitch = static_cast<FontPitch>(*i);
  if (auto v = find(name + QStringLiteral(".Style")))
    if (auto bits = ParseSet(*v, kFontStyleNames)) font.Style = *bits;
}

void WritePen(const QString& name, const Pen& pen, const StoredLine& add) {
  const Pen standard;
  // Unlike a font, a pen may omit every line: one equal to the default writes nothing at all.
  if (pen.Color != standard.Color) add(name + QStringLiteral(".Color"), ColorText(pen.Color));
  if (pen.Mode != standard.Mode)
    add(name + QStringLiteral(".Mode"), NameText(static_cast<int>(pen.Mode), kPenModeNames));
  if (pen.Style != standard.Style)
    add(name + QStringLiteral(".Style"), NameText(static_cast<int>(pen.Style), kPenStyleNames));
  if (pen.Width != standard.Width) add(name + QStringLiteral(".Width"), QString::number(pen.Width));
}

void ReadPen(const QString& name, Pen& pen, const StoredLookup& find) {
  if (auto v = find(name + QStringLiteral(".Color")))
    if (auto c = ParseColor(*v)) pen.Color = *c;
  if (auto v = find(name + QStringLiteral(".Mode")))
    if (auto i = ParseName(*v, kPenModeNames)) pen.Mode = static_cast<PenMode>(*i);
  if (auto v = find(name + QStringLiteral(".Style")))
    if (auto i = ParseName(*v, kPenStyleNames)) pen.Style = static_cast<PenStyle>(*i);
  if (auto v = find(name + QStringLiteral(".Width")))
    if (auto i = ParseInt(*v)) pen.Width = *i;
}

}  // namespace kalvoran::platform
