#pragma once
// The named colours the components use, as opaque RGB values (QColor converts from them).

#include <QColor>
#include <QRgb>

namespace kalvoran::platform {

constexpr QRgb clBlack = 0xFF000000u;
constexpr QRgb clMaroon = 0xFF800000u;
constexpr QRgb clGreen = 0xFF008000u;
constexpr QRgb clOlive = 0xFF808000u;
constexpr QRgb clNavy = 0xFF000080u;
constexpr QRgb clPurple = 0xFF800080u;
constexpr QRgb clTeal = 0xFF008080u;
constexpr QRgb clGray = 0xFF808080u;
constexpr QRgb clSilver = 0xFFC0C0C0u;
constexpr QRgb clRed = 0xFFFF0000u;
constexpr QRgb clLime = 0xFF00FF00u;
constexpr QRgb clYellow = 0xFFFFFF00u;
constexpr QRgb clBlue = 0xFF0000FFu;
constexpr QRgb clFuchsia = 0xFFFF00FFu;
constexpr QRgb clAqua = 0xFF00FFFFu;
constexpr QRgb clWhite = 0xFFFFFFFFu;

}  // namespace kalvoran::platform
