// A window drawn on a screen smaller than its design: it is drawn smaller, wholly on the screen; and
// a window's display percentage draws it at that share of its design.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include "QtRun.h"
#include "platform/ui/WindowManager.h"

using namespace ui;
using uiqt::QtRun;

namespace {

// A window of `width` by `height` dialog units with a button in its far corner.
struct Wide : WindowManager {
    Wide(int width, int height, int percent) : WindowManager("Ancha", width, height) {
        window.displayPercent(percent);
        window.button("?LEJOS", "Salir").at(width - 44, height - 16, 40, 14);
    }
    int Init() override {
        WindowManager::Init();
        Open();
        addItem("?LEJOS", core::RequestCompleted);
        return Level::Benign;
    }
};

// The window's frame on the screen while it waits, then a click on its far button.
QRect shown(int width, int height, int percent) {
    QtRun run;
    QRect frame;
    Wide w(width, height, percent);
    run.then([&](Window& win) {
        frame = run.screen.topLevel(win)->frameGeometry();
        auto* far = run.widget<QAbstractButton>(win, "?LEJOS");
        EXPECT_TRUE(far->isVisible());
        QTest::mouseClick(far, Qt::LeftButton);
    });
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    return frame;
}

TEST(FitOnQt, ADesignLargerThanTheScreenIsDrawnSmallerAndWhollyOnIt) {
    uiqt::app();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // designs of one and a half and three times the screen
    for (const int width : {screen.width(), screen.width() * 2}) {
        const QRect frame = shown(width, screen.height() / 4, 100);
        EXPECT_TRUE(screen.contains(frame)) << width << ": " << frame.width() << "x" << frame.height() << " at "
                                            << frame.x() << "," << frame.y();
    }
}

TEST(FitOnQt, TheDisplayPercentageDrawsTheWindowAtItsShare) {
    uiqt::app();
    const QRect full = shown(200, 100, 100);
    const QRect half = shown(200, 100, 50);
    EXPECT_LT(half.width(), full.width() * 3 / 4);
    EXPECT_GT(half.width(), full.width() / 3);
    // outside 1 to 100 the window is drawn as designed
    EXPECT_EQ(full.size(), shown(200, 100, 0).size());
    EXPECT_EQ(full.size(), shown(200, 100, 150).size());
}

}  // namespace
