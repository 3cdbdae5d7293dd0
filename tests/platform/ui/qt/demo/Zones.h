// The demo's browse of sales zones with its form: a sheet with one tab per sort order, a
// list that reads a page at a time, a locator, the insert/change/delete buttons that call
// the form, and a form with every kind of data control (entries, check box, radio
// buttons, drop list, spin, multi-line text).
#pragma once

#include <string>

#include "platform/ui/Browse.h"
#include "platform/ui/Form.h"
#include "tests/platform/ui/qt/demo/EventLog.h"
#include "tests/platform/ui/qt/demo/ZoneTable.h"

namespace demo {

class UpdateZona : public ui::FormManager {
public:
    explicit UpdateZona(ZoneTable& t);
    int Init() override;
    int TakeEvent() override;
    EventLog log;

private:
    ZoneTable& ZON;
};

class Zonas_Brw : public ui::WindowManager {
public:
    explicit Zonas_Brw(ZoneTable& t);
    int Init() override;
    int TakeEvent() override;
    EventLog log;

private:
    // The browse's form; the status bar counts the zones again after it.
    void updateZona();

    ZoneTable& ZON;
    std::string locator_;
    ui::Browse browse_;
};

}  // namespace demo
