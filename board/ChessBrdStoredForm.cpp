// TChessBrd: the stored form — the published properties written as text and read back.
//
//   object ChessBrd1: TChessBrd
//     Left = 8
//     …
//     AnimateMoves = True
//     CoordFont.Name = 'Arial'
//     SquareLight.Data = {iVBORw0KGgo…}
//     …
//   end
//
// Every Boolean, integer, colour, set and enumeration property is written whatever its value;
// a text only when not empty; a bitmap only when not empty (as base64 PNG); a font and a pen
// through their sub-properties, each of those omitted when at the platform's default (a font's
// name, size and colour are always written). Events are not stored: a handler is code.
#include <QBuffer>
#include <QByteArray>
#include <QMetaProperty>
#include <QRegularExpression>
#include <map>
#include <optional>

#include "board/ChessBrd.h"

namespace {

enum class Kind { Bool, Int, Color, Text, Bitmap, Font, Pen, CastleRights, CoordSides, SquareValue, Priority, Other };

Kind KindOf(const QMetaProperty& p) {
  const QByteArray name = p.name();
  if (name == "CastlingAllowed") return Kind::CastleRights;
  if (name == "DisplayCoords") return Kind::CoordSides;
  if (p.metaType() == QMetaType::fromType<kalvoran::rules::Square>()) return Kind::SquareValue;
  if (p.metaType() == QMetaType::fromType<kalvoran::platform::ThreadPriority>()) return Kind::Priority;
  if (p.metaType() == QMetaType::fromType<kalvoran::platform::Bitmap*>()) return Kind::Bitmap;
  if (p.metaType() == QMetaType::fromType<kalvoran::platform::Font*>()) return Kind::Font;
  if (p.metaType() == QMetaType::fromType<kalvoran::platform::Pen*>()) return Kind::Pen;
  switch (p.metaType().id()) {
    case QMetaType::Bool: return Kind::Bool;
    case QMetaType::Int: return Kind::Int;
    case QMetaType::QColor: return Kind::Color;
    case QMetaType::QString: return Kind::Text;
    default: return Kind::Other;
  }
}

// --- Value texts --------------------------------------------------------------------------------

const std::pair<QRgb, const char*> kColorNames[] = {
    {kalvoran::platform::clBlack, "clBlack"},   {kalvoran::platform::clMaroon, "clMaroon"},
    {kalvoran::platform::clGreen, "clGreen"},   {kalvoran::platform::clOlive, "clOlive"},
    {kalvoran::platform::clNavy, "clNavy"},     {kalvoran::platform::clPurple, "clPurple"},
    {kalvoran::platform::clTeal, "clTeal"},     {kalvoran::platform::clGray, "clGray"},
    {kalvoran::platform::clSilver, "clSilver"}, {kalvoran::platform::clRed, "clRed"},
    {kalvoran::platform::clLime, "clLime"},     {kalvoran::platform::clYellow, "clYellow"},
    {kalvoran::platform::clBlue, "clBlue"},     {kalvoran::platform::clFuchsia, "clFuchsia"},
    {kalvoran::platform::clAqua, "clAqua"},     {kalvoran::platform::clWhite, "clWhite"},
};

QString ColorText(const QColor& color) {
  const QRgb rgb = color.rgb();
  for (const auto& [value, name] : kColorNames)
    if (value == rgb) return QString::fromLatin1(name);
  // $00BBGGRR, the colour integer of the original platform.
  return QStringLiteral("$%1")
      .arg((qBlue(rgb) << 16) | (qGreen(rgb) << 8) | qRed(rgb), 8, 16, QLatin1Char('0'))
      .toUpper();
}

std::optional<QColor> ParseColor(const QString& text) {
  for (const auto& [value, name] : kColorNames)
    if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QColor(value);
  bool ok = false;
  const uint v = text.startsWith('$') ? text.mid(1).toUInt(&ok, 16) : text.toUInt(&ok, 10);
  if (!ok) return std::nullopt;
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

QString QuotedText(const QString& text) {
  QString escaped = text;
  escaped.replace('\'', QStringLiteral("''"));
  return '\'' + escaped + '\'';
}

std::optional<QString> ParseQuoted(const QString& text) {
  if (text.size() < 2 || !text.startsWith('\'') || !text.endsWith('\'')) return std::nullopt;
  QString inner = text.mid(1, text.size() - 2);
  inner.replace(QStringLiteral("''"), QStringLiteral("'"));
  return inner;
}

template <std::size_t N>
QString SetText(unsigned bits, const char* const (&names)[N]) {
  QStringList members;
  for (std::size_t i = 0; i < N; ++i)
    if (bits & (1u << i)) members << QString::fromLatin1(names[i]);
  return '[' + members.join(QStringLiteral(", ")) + ']';
}

template <std::size_t N>
std::optional<unsigned> ParseSet(const QString& text, const char* const (&names)[N]) {
  if (!text.startsWith('[') || !text.endsWith(']')) return std::nullopt;
  unsigned bits = 0;
  for (const QString& part : text.mid(1, text.size() - 2).split(',', Qt::SkipEmptyParts)) {
    bool known = false;
    for (std::size_t i = 0; i < N; ++i)
      if (part.trimmed() == QLatin1String(names[i])) {
        bits |= 1u << i;
        known = true;
      }
    if (!known) return std::nullopt;
  }
  return bits;
}

const char* const kCastleNames[] = {"WhiteKingSide", "WhiteQueenSide", "BlackKingSide", "BlackQueenSide"};
const char* const kCoordNames[] = {"West", "North", "East", "South"};
const char* const kPriorityNames[] = {"tpIdle",   "tpLowest",  "tpLower",       "tpNormal",
                                      "tpHigher", "tpHighest", "tpTimeCritical"};
const char* const kPenStyleNames[] = {"psSolid",      "psDash",  "psDot",        "psDashDot",
                                      "psDashDotDot", "psClear", "psInsideFrame"};
const char* const kPenModeNames[] = {"pmBlack",   "pmWhite", "pmNop",  "pmNot", "pmCopy",
                                     "pmNotCopy", "pmMerge", "pmMask", "pmXor", "pmNotXor"};
const char* const kPitchNames[] = {"fpDefault", "fpVariable", "fpFixed"};
const char* const kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

QString SquareText(Square square) {
  if (!kalvoran::rules::IsOnBoard(square)) return QStringLiteral("None");
  return QString::fromStdString(kalvoran::rules::SquareName(square, true));
}

std::optional<Square> ParseSquare(const QString& text) {
  if (text == QLatin1String("None")) return Square::None;
  const Square square = kalvoran::rules::ParseSquare(text.toStdString());
  if (square == Square::None) return std::nullopt;
  return square;
}

template <std::size_t N>
std::optional<int> ParseName(const QString& text, const char* const (&names)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == QLatin1String(names[i])) return static_cast<int>(i);
  return std::nullopt;
}

QString BitmapText(const kalvoran::platform::Bitmap& bitmap) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  bitmap.Image().save(&buffer, "PNG");
  return '{' + QString::fromLatin1(png.toBase64()) + '}';
}

std::optional<kalvoran::platform::Bitmap> ParseBitmap(const QString& text) {
  if (!text.startsWith('{') || !text.endsWith('}')) return std::nullopt;
  const QByteArray data = QByteArray::fromBase64(text.mid(1, text.size() - 2).toLatin1());
  QImage image;
  if (!image.loadFromData(data, "PNG")) return std::nullopt;
  return kalvoran::platform::Bitmap(image);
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

// The properties to store: those of the control base (place and size) and the board's own.
std::vector<QMetaProperty> StoredProperties() {
  std::vector<QMetaProperty> result;
  const QMetaObject& base = kalvoran::platform::GraphicControl::staticMetaObject;
  for (int i = base.propertyOffset(); i < base.propertyCount(); ++i) result.push_back(base.property(i));
  const QMetaObject& board = TChessBrd::staticMetaObject;
  for (int i = board.propertyOffset(); i < board.propertyCount(); ++i) result.push_back(board.property(i));
  return result;
}

}  // namespace

QString TChessBrd::StoredForm() const {
  auto* self = const_cast<TChessBrd*>(this);  // the object readers hand out the board's own objects
  QStringList lines;
  const QString objectName = this->objectName().isEmpty() ? QStringLiteral("ChessBrd1") : this->objectName();
  lines << QStringLiteral("object %1: TChessBrd").arg(objectName);
  auto add = [&](const QString& name, const QString& value) { lines << QStringLiteral("  %1 = %2").arg(name, value); };

  for (const QMetaProperty& p : StoredProperties()) {
    const QString name = QString::fromLatin1(p.name());
    const QVariant v = p.read(self);
    switch (KindOf(p)) {
      case Kind::Bool: add(name, BoolText(v.toBool())); break;
      case Kind::Int: add(name, QString::number(v.toInt())); break;
      case Kind::Color: add(name, ColorText(v.value<QColor>())); break;
      case Kind::Text:
        if (!v.toString().isEmpty()) add(name, QuotedText(v.toString()));
        break;
      case Kind::CastleRights: add(name, SetText(v.value<CastleSet>(), kCastleNames)); break;
      case Kind::CoordSides: add(name, SetText(v.value<CoordSet>(), kCoordNames)); break;
      case Kind::SquareValue: add(name, SquareText(v.value<Square>())); break;
      case Kind::Priority:
        add(name, QString::fromLatin1(kPriorityNames[static_cast<int>(v.value<kalvoran::platform::ThreadPriority>())]));
        break;
      case Kind::Bitmap: {
        const kalvoran::platform::Bitmap* bitmap = v.value<kalvoran::platform::Bitmap*>();
        if (bitmap && !bitmap->Empty()) add(name + QStringLiteral(".Data"), BitmapText(*bitmap));
        break;
      }
      case Kind::Font: {
        const kalvoran::platform::Font* font = v.value<kalvoran::platform::Font*>();
        const kalvoran::platform::Font standard;
        add(name + QStringLiteral(".Color"), ColorText(font->Color));
        add(name + QStringLiteral(".Name"), QuotedText(font->Name));
        add(name + QStringLiteral(".Size"), QString::number(font->Size));
        if (font->Pitch != standard.Pitch)
          add(name + QStringLiteral(".Pitch"), QString::fromLatin1(kPitchNames[static_cast<int>(font->Pitch)]));
        if (font->Style != standard.Style) add(name + QStringLiteral(".Style"), SetText(font->Style, kFontStyleNames));
        break;
      }
      case Kind::Pen: {
        const kalvoran::platform::Pen* pen = v.value<kalvoran::platform::Pen*>();
        const kalvoran::platform::Pen standard;
        if (pen->Color != standard.Color) add(name + QStringLiteral(".Color"), ColorText(pen->Color));
        if (pen->Mode != standard.Mode)
          add(name + QStringLiteral(".Mode"), QString::fromLatin1(kPenModeNames[static_cast<int>(pen->Mode)]));
        if (pen->Style != standard.Style)
          add(name + QStringLiteral(".Style"), QString::fromLatin1(kPenStyleNames[static_cast<int>(pen->Style)]));
        if (pen->Width != standard.Width) add(name + QStringLiteral(".Width"), QString::number(pen->Width));
        break;
      }
      case Kind::Other: break;
    }
  }
  lines << QStringLiteral("end");
  return lines.join('\n') + '\n';
}

namespace {

// The board's own values of a stored form, name → value text (later lines win), or why the
// text is not a stored form of a board. Nested objects are read for their structure only:
// their values belong to them, not to the board.
struct ParsedForm {
  std::map<QString, QString> values;
  QString error;
};

ParsedForm ParseForm(const QString& text) {
  static const QRegularExpression kObject(
      QStringLiteral(R"(^\s*object\s+([A-Za-z_][A-Za-z0-9_]*)\s*:\s*([A-Za-z_][A-Za-z0-9_]*)\s*$)"));
  static const QRegularExpression kEnd(QStringLiteral(R"(^\s*end\s*$)"));
  static const QRegularExpression kValue(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_.]*)\s*=\s*(.*?)\s*$)"));
  ParsedForm form;
  auto fail = [&](qsizetype line, const QString& what) {
    form.values.clear();
    form.error = QStringLiteral("line %1: %2").arg(line + 1).arg(what);
    return form;
  };
  auto clipped = [](const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.size() > 40 ? trimmed.left(40) + QStringLiteral("…") : trimmed;
  };

  const QStringList lines = text.split('\n');
  int depth = 0;  // open objects; the board's own is the first
  bool ended = false;
  qsizetype last = 0;  // the last line with text
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.trimmed().isEmpty()) continue;
    last = i;
    if (ended) return fail(i, QStringLiteral("text after the end of the form: %1").arg(clipped(line)));
    if (const QRegularExpressionMatch m = kObject.match(line); m.hasMatch()) {
      if (depth == 0 && m.captured(2) != QLatin1String("TChessBrd"))
        return fail(i, QStringLiteral("the form describes a %1, not a TChessBrd").arg(m.captured(2)));
      ++depth;
      continue;
    }
    if (depth == 0) return fail(i, QStringLiteral("a stored form begins with \"object <name>: TChessBrd\""));
    if (kEnd.match(line).hasMatch()) {
      ended = --depth == 0;
      continue;
    }
    const QRegularExpressionMatch m = kValue.match(line);
    if (!m.hasMatch())
      return fail(i, QStringLiteral("neither a property, an object nor an end: %1").arg(clipped(line)));
    const QString name = m.captured(1);
    QString value = m.captured(2);
    if (value.isEmpty()) return fail(i, QStringLiteral("%1 has no value").arg(name));
    if (value.startsWith('{') && !value.endsWith('}')) {
      // Binary data may run over several lines up to its closing brace.
      const qsizetype opened = i;
      while (!value.endsWith('}')) {
        if (++i == lines.size()) return fail(opened, QStringLiteral("the data of %1 is never closed").arg(name));
        value += lines[i].trimmed();
      }
      last = i;
    }
    if (depth == 1) form.values[name] = value;
  }
  if (depth == 0 && !ended) return fail(0, QStringLiteral("the text holds no stored form"));
  if (!ended) return fail(last, QStringLiteral("the form ends without \"end\""));
  return form;
}

}  // namespace

bool TChessBrd::ReadStoredForm(const QString& text, QString* error) {
  // The whole text is checked before the first value is applied: a broken form leaves the
  // board as it was. Values that do not fit their property are skipped one by one.
  ParsedForm form = ParseForm(text);
  if (error) *error = form.error;
  if (!form.error.isEmpty()) return false;
  const std::map<QString, QString>& values = form.values;
  auto find = [&](const QString& name) -> std::optional<QString> {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
  };

  BeginLoading();
  for (const QMetaProperty& p : StoredProperties()) {
    const QString name = QString::fromLatin1(p.name());
    const std::optional<QString> value = find(name);
    switch (KindOf(p)) {
      case Kind::Bool:
        if (value)
          if (auto b = ParseBool(*value)) p.write(this, *b);
        break;
      case Kind::Int:
        if (value)
          if (auto i = ParseInt(*value)) p.write(this, *i);
        break;
      case Kind::Color:
        if (value)
          if (auto c = ParseColor(*value)) p.write(this, *c);
        break;
      case Kind::Text:
        if (value)
          if (auto t = ParseQuoted(*value)) p.write(this, *t);
        break;
      case Kind::CastleRights:
        if (value)
          if (auto bits = ParseSet(*value, kCastleNames))
            p.write(this, QVariant::fromValue(static_cast<CastleSet>(*bits)));
        break;
      case Kind::CoordSides:
        if (value)
          if (auto bits = ParseSet(*value, kCoordNames))
            p.write(this, QVariant::fromValue(static_cast<CoordSet>(*bits)));
        break;
      case Kind::SquareValue:
        if (value)
          if (auto sq = ParseSquare(*value)) p.write(this, QVariant::fromValue(*sq));
        break;
      case Kind::Priority:
        if (value)
          if (auto i = ParseName(*value, kPriorityNames))
            p.write(this, QVariant::fromValue(static_cast<kalvoran::platform::ThreadPriority>(*i)));
        break;
      case Kind::Bitmap:
        // The stored pixels go into the board's own bitmap, as a stored object is read into the
        // object the property holds; a piece set read that way takes effect at the first Paint.
        if (auto data = find(name + QStringLiteral(".Data")))
          if (auto bitmap = ParseBitmap(*data)) p.read(this).value<kalvoran::platform::Bitmap*>()->Assign(&*bitmap);
        break;
      case Kind::Font: {
        kalvoran::platform::Font* font = p.read(this).value<kalvoran::platform::Font*>();
        if (auto v = find(name + QStringLiteral(".Color")))
          if (auto c = ParseColor(*v)) font->Color = *c;
        if (auto v = find(name + QStringLiteral(".Name")))
          if (auto t = ParseQuoted(*v)) font->Name = *t;
        if (auto v = find(name + QStringLiteral(".Size")))
          if (auto i = ParseInt(*v)) font->Size = *i;
        if (auto v = find(name + QStringLiteral(".Pitch")))
          if (auto i = ParseName(*v, kPitchNames)) font->Pitch = static_cast<kalvoran::platform::FontPitch>(*i);
        if (auto v = find(name + QStringLiteral(".Style")))
          if (auto bits = ParseSet(*v, kFontStyleNames)) font->Style = *bits;
        break;
      }
      case Kind::Pen: {
        kalvoran::platform::Pen* pen = p.read(this).value<kalvoran::platform::Pen*>();
        if (auto v = find(name + QStringLiteral(".Color")))
          if (auto c = ParseColor(*v)) pen->Color = *c;
        if (auto v = find(name + QStringLiteral(".Mode")))
          if (auto i = ParseName(*v, kPenModeNames)) pen->Mode = static_cast<kalvoran::platform::PenMode>(*i);
        if (auto v = find(name + QStringLiteral(".Style")))
          if (auto i = ParseName(*v, kPenStyleNames)) pen->Style = static_cast<kalvoran::platform::PenStyle>(*i);
        if (auto v = find(name + QStringLiteral(".Width")))
          if (auto i = ParseInt(*v)) pen->Width = *i;
        break;
      }
      case Kind::Other: break;
    }
  }
  Loaded();
  return true;
}
