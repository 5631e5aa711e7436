#include "app/Look.h"

#include "app/GroupBoxStyle.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace kalvoran::app {

void ApplyLook(QApplication& application) {
  // Fusion, with our group boxes (frame line through the caption's middle).
  QApplication::setStyle(new GroupBoxStyle(QStyleFactory::create("Fusion")));
  // The layout was made for these fonts; Liberation Sans keeps Arial's metrics.
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  QFont::insertSubstitution("Arial", "Liberation Sans");

  QPalette palette = QApplication::style()->standardPalette();
  const QColor face(222, 223, 222);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  application.setPalette(palette);
}

}  // namespace kalvoran::app
