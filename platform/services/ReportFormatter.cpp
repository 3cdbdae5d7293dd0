// The report formatter's style object and globals.
#include "platform/services/ReportFormatter.h"

namespace services {

ReportStyle::ReportStyle() {
    // Icons are added in this order, each from "~b_" plus its name plus ".ICO": "Copy" gives
    // "~b_Copy.ICO".
    for (const char* name :
         {"AlignBoth", "AlignBottom", "AlignCenter", "AlignLeft", "AlignMiddle", "AlignRight", "AlignSpread",
          "AlignTop", "BorderBottom", "BorderColor", "BorderLeft", "BorderRight", "BorderTop", "Cancel", "Change",
          "Copy", "Cut", "Delete", "Field", "FillColor", "Font", "Insert", "Mask", "MoveDown", "MoveUp", "NewFile",
          "Ok", "OpenFile", "Paste", "Print", "Relation", "Relation1M", "RelationM1", "Root", "SaveFile", "Search",
          "Select"})
        ADDICON(name, std::string("~b_") + name + ".ICO");
}

// Appends without checking for the name, so a repeated name gets a second entry.
void ReportStyle::ADDICON(const std::string& name, const std::string& file) { icons_.emplace_back(name, file); }

// One instance, created on the first call and shared by every caller.
FrbGlobals& FRB() {
    static FrbGlobals g;
    return g;
}

bool CloseDownReportDesktop() {
    FrbGlobals& g = FRB();
    // With no desktop thread nothing is posted; otherwise the result is true even when no
    // postCloseDown is installed.
    if (g.DESKTOPTHREAD == 0) return false;
    if (g.postCloseDown) g.postCloseDown();
    return true;
}

}  // namespace services
