#pragma once
// Group boxes as the window's layout was designed: a flat frame whose top line runs through the
// middle of the caption, the caption in a gap of that line. Qt's styles put the line below the
// caption, where it would cross the controls laid out close under it.

#include <QProxyStyle>

namespace kalvoran::app {

class GroupBoxStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

}  // namespace kalvoran::app
