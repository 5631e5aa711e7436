#pragma once
// The texts of a stored form that any component uses: colours ("clSilver", "$00BBGGRR"),
// quoted texts, sets ("[a, b]"), enumeration names, Booleans, numbers, bitmaps (base64 PNG in
// braces), and the sub-properties of fonts and pens. Each Parse… returns nothing for a text
// that is not a value of its kind.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/Pen.h"
#include "platform/ThreadPriority.h"

namespace kalvoran::platform {

using NameList = std::span<const char* const>;

QString ColorText(const QColor& color);
std::optional<QColor> ParseColor(const QString& text);
QString QuotedText(const QString& text);
std::optional<QString> ParseQuoted(const QString& text);
// Bit i of a set is the i-th name.
QString SetText(unsigned bits, NameList names);
std::optional<unsigned> ParseSet(const QString& text, NameList names);
std::optional<int> ParseName(const QString& text, NameList names);
QString BoolText(bool value);
std::optional<bool> ParseBool(const QString& text);
std::optional<int> ParseInt(const QString& text);
QString BitmapText(const Bitmap& bitmap);
std::optional<Bitmap> ParseBitmap(const QString& text);
QString PriorityText(ThreadPriority priority);
std::optional<ThreadPriority> ParsePriority(const QString& text);

// A font's or a pen's sub-properties ("CoordFont.Name" …): written through `add`, each omitted
// at the platform's default (a font's colour, name and size always written); read through
// `find`, which gives a stored value by its full name.
using StoredLine = std::function<void(const QString& name, const QString& value)>;
using StoredLookup = std::function<std::optional<QString>(const QString& name)>;
void WriteFont(const QString& name, const Font& font, const StoredLine& add);
void ReadFont(const QString& name, Font& font, const StoredLookup& find);
void WritePen(const QString& name, const Pen& pen, const StoredLine& add);
void ReadPen(const QString& name, Pen& pen, const StoredLookup& find);

}  // namespace kalvoran::platform
