#pragma once
// The question "&Diagramm exportieren…" asks: the size, the caption, then the file (PNG or SVG).
// Tests answer it through a hook, so nothing modal blocks them.

#include <QString>
#include <functional>
#include <optional>

#include "app/classroom/Diagram.h"

class QWidget;

namespace kalvoran::app {

struct DiagramExport {
  QString path;
  DiagramRequest request;
};

std::optional<DiagramExport> AskDiagramExport(QWidget* parent);
using DiagramExportHook = std::function<std::optional<DiagramExport>()>;
void SetDiagramExportHook(DiagramExportHook hook);

}  // namespace kalvoran::app
