// Where a window's controls go. Declarations give positions and sizes in dialog units (a
// quarter of the font's average character width across, an eighth of its height down);
// a control declared without a size gets the size its kind and text need, and one declared
// without any position is placed by a simple form layout (labels beside their fields,
// buttons in a row), so a window still reads well before its positions are designed.
#pragma once

#include <QFont>
#include <QRect>
#include <map>

#include "platform/ui/Window.h"

namespace ui::qt {

// The window's font in pixels per dialog unit.
struct DialogUnits {
    double x = 1.5;
    double y = 1.625;
    static DialogUnits of(const QFont& font);
    int across(int units) const;
    int down(int units) const;
    QRect rect(int x, int y, int w, int h) const;
};

// Where a control is drawn: on the window's client area, in its toolbar (coordinates from
// the toolbar's corner), or in its menus (no position).
enum class Area { Client, Toolbar, Menu };
Area areaOf(const Window& w, const Control& c);

struct Place {
    int x = 0, y = 0, w = 0, h = 0;  // dialog units
};

// A control's part in the form layout of controls declared without a position: a label goes
// beside the field after it, buttons side by side, groups and sheets around what they hold.
enum class Flow { Alone, Label, Field, Button, Group, Sheet };

// The width in characters of a picture (0 for none or an invalid one).
int pictureWidth(const std::string& picture);
// The width a list draws a column at, in dialog units: its own width, else as wide as its
// picture or its heading, whichever is wider. A list is sized from the same widths.
int listColumnUnits(const ListColumn& column);
// A picture of numbers, shown to the right.
bool numericPicture(const std::string& picture);

class Layout {
public:
    Layout(Window& w, const QFont& font);
    Place of(int control) const;
    // The client area's size in dialog units (the window's own size when declared).
    int width() const { return width_; }
    int height() const { return height_; }
    // The toolbar's height in dialog units (0 when the window has none).
    int toolbarHeight() const { return toolbarHeight_; }
    const DialogUnits& units() const { return units_; }
    // The width of a caption in dialog units.
    int textUnits(const std::string& text) const;

private:
    Place defaultSize(const Control& c) const;
    int flow(int parent, int x, int y);
    bool wrapsPlacedControls(const Control& group) const;

    Window& w_;
    QFont font_;
    DialogUnits units_;
    std::map<int, Place> places_;
    int width_ = 0, height_ = 0, toolbarHeight_ = 0;
};

}  // namespace ui::qt
