/*
 * Lets the user pick the opponent and hands the pick back as an OpponentChoice. The constructor
 * fills the controls from the current choice, and UpdateEnabled() keeps the engine fields in step
 * with the buttons. On OK, accept() reads the controls through Choice() and closes the dialog only
 * if an external program can be run. The caller's choice is never changed; the result has to be
 * fetched with Choice().
 */
#include "app/OpponentDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/DialogButtons.h"

namespace kalvoran::app {

OpponentDialog::OpponentDialog(const OpponentChoice& current, QWidget* parent)
    : QDialog(parent),
      builtIn_(new QRadioButton(QString::fromUtf8("&Eingebaute Engine (Stufe wie eingestellt)"))),
      random_(new QRadioButton(QString::fromUtf8("&Zufallszüge"))),
      external_(new QRadioButton(QString::fromUtf8("E&xterne UCI-Engine:"))),
      program_(new QLineEdit),
      browse_(new QPushButton(QString::fromUtf8("&Durchsuchen…"))),
      limitStrength_(new QCheckBox(QString::fromUtf8("Spielstärke &begrenzen auf"))),
      elo_(new QSpinBox),
      problem_(new QLabel) {
  setWindowTitle("Gegner");
  setObjectName("OpponentDialog");
  program_->setObjectName("Program");
  program_->setAccessibleName("Programm der Engine");
  elo_->setObjectName("Elo");
  // Set before the value below: a spin box starts with the range 0 to 99 and would cut 1500 down
  // to 99.
  elo_->setRange(500, 3500);
  elo_->setSingleStep(50);
  elo_->setSuffix(" Elo");
  problem_->setObjectName("Problem");
  problem_->setWordWrap(true);

  // The engine fields are filled even when another opponent is current, so switching to the
  // external engine starts from the default choice.
  const OpponentChoice external = current.kind == OpponentChoice::Kind::External ? current : DefaultExternalChoice();
  program_->setText(external.program);
  limitStrength_->setChecked(external.elo > 0);
  // An elo of 0 means no limit: the box is then unticked and 1500 merely waits as the starting
  // value.
  elo_->setValue(external.elo > 0 ? external.elo : 1500);
  builtIn_->setChecked(current.kind == OpponentChoice::Kind::BuiltIn);
  random_->setChecked(current.kind == OpponentChoice::Kind::Random);
  external_->setChecked(current.kind == OpponentChoice::Kind::External);

  auto* engineBox = new QGridLayout;
  engineBox->setContentsMargins(24, 0, 0, 0);
  auto* programLabel = new QLabel(QString::fromUtf8("&Programm:"));
  programLabel->setBuddy(program_);
  engineBox->addWidget(programLabel, 0, 0);
  engineBox->addWidget(program_, 0, 1);
  engineBox->addWidget(browse_, 0, 2);
  engineBox->addWidget(limitStrength_, 1, 0, 1, 2);
  engineBox->addWidget(elo_, 1, 2);

  QDialogButtonBox* buttons = OkCancelButtons(*this, QString());

  // The controls were created without a parent. This layout, with the grid nested in it, makes
  // them children of the dialog, which then owns them; sharing that parent also makes the radio
  // buttons exclusive.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(builtIn_);
  layout->addWidget(random_);
  layout->addWidget(external_);
  layout->addLayout(engineBox);
  layout->addWidget(problem_);
  layout->addWidget(buttons);

  // Connected after the initial states are set, so the handler doesn't run during setup; the call
  // below brings the fields in line once.
  for (QAbstractButton* button :
       {static_cast<QAbstractButton*>(builtIn_), static_cast<QAbstractButton*>(random_),
        static_cast<QAbstractButton*>(external_), static_cast<QAbstractButton*>(limitStrength_)})
    connect(button, &QAbstractButton::toggled, this, &OpponentDialog::UpdateEnabled);
  connect(browse_, &QPushButton::clicked, this, &OpponentDialog::Browse);
  UpdateEnabled();
}

OpponentChoice OpponentDialog::Choice() const {
  OpponentChoice choice;
  // With neither button checked, the kind stays that of a default-constructed OpponentChoice.
  if (random_->isChecked()) choice.kind = OpponentChoice::Kind::Random;
  if (external_->isChecked()) {
    choice.kind = OpponentChoice::Kind::External;
    choice.program = program_->text().trimmed();
    // 0 stands for no limit, as the constructor reads it. With the box unticked, a shown 1500 is
    // returned as 0.
    choice.elo = limitStrength_->isChecked() ? elo_->value() : 0;
  }
  return choice;
}

void OpponentDialog::accept() {
  const OpponentChoice choice = Choice();
  // The path matters only for an external engine; text left in the disabled field doesn't block
  // the other two.
  if (choice.kind == OpponentChoice::Kind::External && !IsRunnableProgram(choice.program)) {
    problem_->setText(choice.program.isEmpty()
                          ? QString::fromUtf8("Bitte das Programm der Engine angeben.")
                          : QString::fromUtf8("„%1“ ist kein ausführbares Programm.").arg(choice.program));
    program_->setFocus();
    // Returning without QDialog::accept() is what keeps the dialog open.
    return;
  }
  QDialog::accept();
}

void OpponentDialog::UpdateEnabled() {
  const bool external = external_->isChecked();
  program_->setEnabled(external);
  browse_->setEnabled(external);
  limitStrength_->setEnabled(external);
  // The strength needs both the external engine and the ticked limit.
  elo_->setEnabled(external && limitStrength_->isChecked());
  // A message from a refused OK goes as soon as one of the connected buttons toggles.
  problem_->clear();
}

void OpponentDialog::Browse() {
  const QString start = program_->text().isEmpty() ? QString("/usr/games") : program_->text();
  const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("Programm der Engine wählen"), start);
  // A cancelled file dialog returns an empty path, and the typed one stays.
  if (!path.isEmpty()) program_->setText(path);
}

}  // namespace kalvoran::app
