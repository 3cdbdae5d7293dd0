// The wait window of long steps.
#include "platform/ui/WaitWindow.h"

#include "platform/ui/Screen.h"

namespace ui {

WaitWindow::WaitWindow(std::string title, std::vector<Line> lines, std::string image, std::string font)
    : window_(std::move(title), 400, 90) {
    window_.font(std::move(font));
    window_.image("?IMAGE1", std::move(image)).at(4, 4, 60, 60);
    // each line as wide as the longest it holds
    int y = 10;
    for (auto& l : lines) {
        window_.string(l.name, "@s80", std::move(l.use)).at(70, y, 326, 10);
        y += 20;
    }
}

void WaitWindow::open() {
    window_.display();
    if (!window_.isOpen()) window_.open(screen());
    screen().refresh(window_);
}

void WaitWindow::display() {
    window_.display();
    if (window_.isOpen()) screen().yield();
}

void WaitWindow::close() { window_.close(); }

}  // namespace ui
