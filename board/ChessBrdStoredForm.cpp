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
#include <QMetaProperty>
#include <QRegularExpression>
#include <map>
#include <optional>

#include "board/ChessBrd.h"
#include "platform/StoredFormText.h"

namespace {

using kalvoran::rules::CastleSet;
using kalvoran::rules::Square;
using kalvoran::view::CoordSet;
using namespace kalvoran::platform;  // the general value texts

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

// --- The board's own value texts -----------------------------------------------------------------

const char* const kCastleNames[] = {"WhiteKingSide", "WhiteQueenSide", "BlackKingSide", "BlackQueenSide"};
const char* const kCoordNames[] = {"West", "North", "East", "South"};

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

template <typename T>
std::optional<T> Narrowed(std::optional<unsigned> bits) {
  return bits ? std::optional<T>(static_cast<T>(*bits)) : std::nullopt;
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
      case Kind::Priority: add(name, PriorityText(v.value<ThreadPriority>())); break;
      case Kind::Bitmap: {
        const kalvoran::platform::Bitmap* bitmap = v.value<kalvoran::platform::Bitmap*>();
        if (bitmap && !bitmap->Empty()) add(name + QStringLiteral(".Data"), BitmapText(*bitmap));
        break;
      }
      case Kind::Font: WriteFont(name, *v.value<Font*>(), add); break;
      case Kind::Pen: WritePen(name, *v.value<Pen*>(), add); break;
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
    const QString text = find(name).value_or(QString());  // an absent value parses as nothing
    // Writes a parsed value through the property; a value that did not parse is skipped.
    const auto write = [&](const auto& parsed) {
      if (parsed) p.write(this, QVariant::fromValue(*parsed));
    };
    switch (KindOf(p)) {
      case Kind::Bool: write(ParseBool(text)); break;
      case Kind::Int: write(ParseInt(text)); break;
      case Kind::Color: write(ParseColor(text)); break;
      case Kind::Text: write(ParseQuoted(text)); break;
      case Kind::CastleRights: write(Narrowed<CastleSet>(ParseSet(text, kCastleNames))); break;
      case Kind::CoordSides: write(Narrowed<CoordSet>(ParseSet(text, kCoordNames))); break;
      case Kind::SquareValue: write(ParseSquare(text)); break;
      case Kind::Priority: write(ParsePriority(text)); break;
      case Kind::Bitmap:
        // The stored pixels go into the board's own bitmap, as a stored object is read into the
        // object the property holds; a piece set read that way takes effect at the first Paint.
        if (auto data = find(name + QStringLiteral(".Data")))
          if (auto bitmap = ParseBitmap(*data)) p.read(this).value<kalvoran::platform::Bitmap*>()->Assign(&*bitmap);
        break;
      case Kind::Font: ReadFont(name, *p.read(this).value<Font*>(), find); break;
      case Kind::Pen: ReadPen(name, *p.read(this).value<Pen*>(), find); break;
      case Kind::Other: break;
    }
  }
  Loaded();
  return true;
}
