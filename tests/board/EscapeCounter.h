#pragma once
// Counts the Escape presses that reach the object it filters, letting every event through.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

struct EscapeCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ++count;
    return false;
  }
};
