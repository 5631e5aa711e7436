/*
 * Builds a QFont from a Font description: the face name is looked up in a substitution table, the
 * point size becomes pixels, and style bits and pitch are carried over, but not Color, which a
 * QFont cannot hold.
 */
#include "platform/Font.h"

#include <cstdlib>

namespace kalvoran::platform {

int Font::PixelSize() const {
  // Round half away from zero, as the point-to-pixel conversion of the original platform does.
  const int scaled = Size * 96;
  // Adding half the divisor before the truncating division rounds to nearest: size 8 gives (768 +
  // 36) / 72 = 11, and -8 gives -11.
  const int magnitude = (std::abs(scaled) + 36) / 72;
  return scaled < 0 ? -magnitude : magnitude;
}

QString SubstituteFontFamily(const QString& name) {
  // Only the comparison ignores case and outer spaces; an unmatched name is returned exactly as
  // given.
  const QString key = name.trimmed().toLower();
  if (key == QLatin1String("arial") || key == QLatin1String("ms sans serif") ||
      key == QLatin1String("microsoft sans serif") || key == QLatin1String("helvetica") ||
      key == QLatin1String("tahoma") || key == QLatin1String("verdana"))
    return QStringLiteral("Liberation Sans");
  if (key == QLatin1String("arial narrow")) return QStringLiteral("Liberation Sans Narrow");
  if (key == QLatin1String("times new roman") || key == QLatin1String("ms serif") || key == QLatin1String("times"))
    return QStringLiteral("Liberation Serif");
  if (key == QLatin1String("courier new") || key == QLatin1String("courier")) return QStringLiteral("Liberation Mono");
  return name;
}

QFont Font::ToQFont() const {
  QFont font(SubstituteFontFamily(Name));
  // QFont rejects pixel sizes of zero or less, so such sizes become 1.
  font.setPixelSize(PixelSize() > 0 ? PixelSize() : 1);
  font.setBold((Style & FontStyle::Bold) != 0);
  font.setItalic((Style & FontStyle::Italic) != 0);
  font.setUnderline((Style & FontStyle::Underline) != 0);
  font.setStrikeOut((Style & FontStyle::StrikeOut) != 0);
  if (Pitch == FontPitch::Fixed) font.setFixedPitch(true);
  // The hint steers Qt to a monospaced fallback if the family is missing.
  if (Pitch == FontPitch::Fixed) font.setStyleHint(QFont::TypeWriter);
  // Whole-pixel glyph placement keeps labels identical from run to run and screen to screen.
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  return font;
}

}  // namespace kalvoran::platform
