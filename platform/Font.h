#pragma once
// A font as the components describe it: a face name, a size in points, a colour, a pitch and
// style flags. Sizes are turned into pixels at 96 dots per inch, so text has the same pixel size
// on every screen; Windows face names are mapped to metric-compatible free faces.

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/Color.h"

namespace kalvoran::platform {

enum class FontPitch { Default, Variable, Fixed };

namespace FontStyle {
constexpr unsigned Bold = 1;
constexpr unsigned Italic = 2;
constexpr unsigned Underline = 4;
constexpr unsigned StrikeOut = 8;
}  // namespace FontStyle

struct Font {
  QString Name = QStringLiteral("MS Sans Serif");
  int Size = 8;  // points
  QColor Color = QColor(clBlack);
  FontPitch Pitch = FontPitch::Default;
  unsigned Style = 0;  // FontStyle bits

  bool operator==(const Font&) const = default;

  // Character height in pixels: the size in points at 96 dots per inch, rounded.
  int PixelSize() const;
  QFont ToQFont() const;
};

// The free face that stands in for a face name (the name itself when there is no stand-in).
QString SubstituteFontFamily(const QString& name);

}  // namespace kalvoran::platform
