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

void TChessBrd::ReadStoredForm(const QString& text) {
  // name → value text; later lines win. Lines that are not "name = value" are skipped.
  std::map<QString, QString> values;
  static const QRegularExpression kLine(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_.]*)\s*=\s*(.*?)\s*$)"));
  for (const QString& line : text.split('\n')) {
    const QRegularExpressionMatch m = kLine.match(line);
    if (m.hasMatch()) values[m.captured(1)] = m.captured(2);
  }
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
}
