#pragma once
// "Gegner": who plays the computer's side. The built-in engine, random moves, or an external
// engine that speaks UCI (the path of its program, optionally limited to an Elo strength).

#include <QDialog>

#include "app/settings/OpponentChoice.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kalvoran::app {

class OpponentDialog : public QDialog {
  Q_OBJECT

 public:
  OpponentDialog(const OpponentChoice& current, QWidget* parent = nullptr);

  OpponentChoice Choice() const;

  void accept() override;  // keeps the dialog open while the external program cannot run

 private:
  void UpdateEnabled();
  void Browse();

  QRadioButton* builtIn_;
  QRadioButton* random_;
  QRadioButton* external_;
  QLineEdit* program_;
  QPushButton* browse_;
  QCheckBox* limitStrength_;
  QSpinBox* elo_;
  QLabel* problem_;
};

}  // namespace kalvoran::app
