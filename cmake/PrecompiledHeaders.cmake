# Qt's and GoogleTest's headers take about half of each compile of a widget source; a target
# with several such sources parses them once into a precompiled header. Sources still include
# what they use (house style checks each file without the precompiled header).
set(KALVORAN_QT_PCH <QApplication> <QWidget> <QPainter> <QImage> <QString> <QTimer>)

# kalvoran_qt_pch(TARGET [TEST]): TEST adds GoogleTest's header.
function(kalvoran_qt_pch target)
  set(headers ${KALVORAN_QT_PCH})
  if(ARGN STREQUAL "TEST")
    list(PREPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
