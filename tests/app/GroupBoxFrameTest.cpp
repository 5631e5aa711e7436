// Every control of the window sits clear of the frame lines of the group boxes around it. The
// executable runs at scale factors 1 and 2 (CTest sets QT_SCALE_FACTOR); frame lines are found
// in device pixels by drawing each box's frame alone, as the style draws it on the screen.
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

// The frame of `box` alone over the box's background, in device pixels of the box.
QImage FrameLines(const QGroupBox& box, qreal ratio) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.lineWidth = 1;
  option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
  option.subControls = QStyle::SC_GroupBoxFrame;
  QImage image(qCeil(box.width() * ratio), qCeil(box.height() * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(box.palette().color(QPalette::Window));
  QPainter painter(&image);
  box.style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &box);
  return image;
}

// Where a control shows something, in its parent's coordinates: a label's text, any other
// control's whole rectangle.
QRect Occupied(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), label->alignment(),
                                                    true, label->text());
    return text.translated(label->pos());
  }
  return control.geometry();
}

TEST_F(WindowTest, EveryControlSitsClearOfTheGroupBoxFrames) {
  Create();
  // Texts at their widest: the status line's check message, the delay's largest value.
  form->Controls().Label1->setText("Schach!");
  form->Controls().Label1->adjustSize();
  form->Controls().Label5->setText("50");
  const qreal ratio = form->devicePixelRatioF();
  QStringList checked;
  for (const QGroupBox* box : form->findChildren<QGroupBox*>()) {
    const QImage lines = FrameLines(*box, ratio);
    const QRgb background = box->palette().color(QPalette::Window).rgb();
    // A line, not a style's faint tint of the box's inside.
    auto isLine = [background](QRgb p) {
      return std::max({std::abs(qRed(p) - qRed(background)), std::abs(qGreen(p) - qGreen(background)),
                       std::abs(qBlue(p) - qBlue(background))}) > 10;
    };
    // Hidden controls too: each is shown at some point of a game.
    for (const QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QRect area = Occupied(*control);
      if (area.isEmpty()) continue;
      checked << control->objectName();
      int crossing = 0;
      const QRect device(QPoint(qFloor(area.left() * ratio), qFloor(area.top() * ratio)),
                         QPoint(qCeil((area.right() + 1) * ratio) - 1, qCeil((area.bottom() + 1) * ratio) - 1));
      for (int y = std::max(device.top(), 0); y <= std::min(device.bottom(), lines.height() - 1); ++y)
        for (int x = std::max(device.left(), 0); x <= std::min(device.right(), lines.width() - 1); ++x)
          crossing += isLine(lines.pixel(x, y));
      EXPECT_EQ(crossing, 0) << control->objectName().toStdString() << " in " << box->objectName().toStdString()
                             << " at ratio " << ratio;
    }
  }
  checked.sort();
  EXPECT_EQ(checked.join(' ').toStdString(),
            "ButtonBack ButtonForward ButtonMove Buttonnew CheckBoxCoords CheckBoxLines CheckBoxWhiteOnTop ChessBrd1 "
            "ComboBox2 Label1 Label2 Label3 Label4 Label5 ListBox1 RadioGroup1 RadioGroup1Item0 RadioGroup1Item1 "
            "RadioGroup2 RadioGroup2Item0 RadioGroup2Item1 ScrollBar1 SpinEdit1");
}

}  // namespace
}  // namespace kalvoran::app::testing
