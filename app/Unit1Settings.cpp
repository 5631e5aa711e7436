// TForm1: the control panel's settings kept between runs, and fixed where the school's settings
// lock them. Without any settings the panel starts as the form stores it.
#include <QAbstractButton>
#include <optional>

#include "app/Unit1.h"
#include "app/settings/LockedControls.h"
#include "app/settings/ProgramSettings.h"
#include "app/settings/SettingKeys.h"

namespace kalvoran::app {

namespace {
constexpr const char* kComputer = "computer";
constexpr const char* kPerson = "mensch";

// Refuses a value rather than bending it: when toInt cannot convert it, as with a missing one, or
// when it lies outside low…high (both ends allowed), the caller gets nullopt and keeps what the
// form shows.
std::optional<int> NumberIn(const QVariant& value, int low, int high) {
  bool ok = false;
  const int number = value.toInt(&ok);
  if (!ok || number < low || number > high) return std::nullopt;
  return number;
}

// Three answers, not two: a missing value or any other word gives nullopt, so a box is left as the
// form stores it instead of being cleared. Case and outer spaces do not count: " TRUE " is true.
std::optional<bool> Flag(const QVariant& value) {
  const QString text = value.toString().trimmed().toLower();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// A player selector: its two items, "Mensch" and "Computer".
void RestorePlayer(const ProgramSettings& settings, const char* key, QWidget& group, QRadioButton& person,
                   QRadioButton& computer) {
  // A missing or unknown word matches neither button, so the form's choice stands.
  const QString value = settings.Value(key).toString().trimmed().toLower();
  if (value == kComputer && !computer.isChecked()) computer.setChecked(true);
  if (value == kPerson && !person.isChecked()) person.setChecked(true);
  if (settings.Locked(key)) ShowLocked(group);
  // Watching one button is enough: when the person's button is checked, the computer's goes off
  // and toggled(false) stores "mensch". The lambda keeps the pointer `key`, not its text, so the
  // text must outlive the button.
  QObject::connect(&computer, &QRadioButton::toggled, &group,
                   [key](bool on) { ProgramSettings().SetValue(key, on ? kComputer : kPerson); });
}

void RestoreCheckBox(const ProgramSettings& settings, const char* key, QCheckBox& box, void (TForm1::*apply)(),
                     TForm1& form) {
  if (const std::optional<bool> on = Flag(settings.Value(key)); on && *on != box.isChecked()) {
    // setChecked emits toggled but not clicked, so the handler is called directly, and just when
    // the state really changed.
    box.setChecked(*on);
    (form.*apply)();
  }
  if (settings.Locked(key)) ShowLocked(box);
  QObject::connect(&box, &QCheckBox::toggled, &box, [key](bool on) { ProgramSettings().SetValue(key, on); });
}
}  // namespace

// Each control goes through the same order: take over the stored value, lock it if need be, then
// connect the handler that stores changes. Connected earlier, that handler would write the
// restored value straight back. The handlers make a ProgramSettings of their own, since `settings`
// is gone once this returns.
void TForm1::RestoreSettings() {
  const ProgramSettings settings;
  RestorePlayer(settings, keys::kWhitePlayer, *ui_.RadioGroup2, *ui_.RadioGroup2Item0, *ui_.RadioGroup2Item1);
  RestorePlayer(settings, keys::kBlackPlayer, *ui_.RadioGroup1, *ui_.RadioGroup1Item0, *ui_.RadioGroup1Item1);

  QSpinBox& level = *ui_.SpinEdit1;
  if (const auto stored = NumberIn(settings.Value(keys::kLevel), level.minimum(), level.maximum())) {
    level.setValue(*stored);
    SpinEdit1Change();  // also when the box showed that value already: from now on the engine plays it
  }
  if (settings.Locked(keys::kLevel)) ShowLocked(level);
  connect(&level, &QSpinBox::valueChanged, this, [](int value) { ProgramSettings().SetValue(keys::kLevel, value); });

  QScrollBar& delay = *ui_.ScrollBar1;
  if (const auto stored = NumberIn(settings.Value(keys::kDelay), delay.minimum(), delay.maximum()))
    delay.setValue(*stored);
  if (settings.Locked(keys::kDelay)) ShowLocked(delay);
  connect(&delay, &QScrollBar::valueChanged, this, [](int value) { ProgramSettings().SetValue(keys::kDelay, value); });

  RestoreCheckBox(settings, keys::kTurned, *ui_.CheckBoxWhiteOnTop, &TForm1::CheckBoxWhiteOnTopClick, *this);
  RestoreCheckBox(settings, keys::kLabels, *ui_.CheckBoxCoords, &TForm1::CheckBoxCoordsClick, *this);
  RestoreCheckBox(settings, keys::kLines, *ui_.CheckBoxLines, &TForm1::CheckBoxLinesClick, *this);
}

}  // namespace kalvoran::app
