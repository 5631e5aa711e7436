#pragma once
// Worksheets through Qt's print support: straight to a PDF file, or to a printer the user picks
// in the system's print dialog. A4 with margins of 15 mm.

#include <QString>
#include <vector>

#include "app/classroom/WorksheetLayout.h"

class QWidget;

namespace kalvoran::app {

// False when the file cannot be written.
bool WriteWorksheetPdf(const QString& path, const std::vector<WorksheetItem>& items, const WorksheetOptions& options,
                       const kalvoran::view::BoardLook& look);

enum class PrintOutcome { Printed, Cancelled, Failed };
// Opens the print dialog and prints to what the user chose there.
PrintOutcome PrintWorksheet(QWidget* parent, const std::vector<WorksheetItem>& items, const WorksheetOptions& options,
                            const kalvoran::view::BoardLook& look);

}  // namespace kalvoran::app
