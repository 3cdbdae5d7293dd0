// A report in Qt's print preview: its pages drawn as the report lays them out (the same pages
// the headless screen renders as text), zoom and print from the preview's toolbar, and a
// "Guardar como PDF" button that writes the pages to a PDF file.
#pragma once

#include <string>

#include "platform/ui/Report.h"
#include "platform/ui/qt/Dialogs.h"

class QPagedPaintDevice;
class QWidget;

namespace ui::qt {

// Shows the preview until the person closes it. `placement` ("x,y,width,height,maximised", ""
// the first time: maximised) is where it opens; the result is where it stood when closed.
std::string showPreview(const Report& r, const std::string& placement, QWidget* over, const DialogHook& hook);

// Draws the report's pages on a printer or a PDF writer.
void paintReport(const Report& r, QPagedPaintDevice& device);

}  // namespace ui::qt
