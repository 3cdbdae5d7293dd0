// A window drawn on a screen smaller than its design: it is drawn smaller, wholly on the screen; a
// window's display percentage draws it at that share of its design; a caption given the height of
// several lines breaks into them.
#include <QAbstractButton>
#include <QLabel>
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

// Prompts, fixed strings and strings showing a variable, one line high or more.
struct Captions : WindowManager {
    std::string value = "Un valor largo, un mensaje que no cabe en una sola línea del ancho que se le dio";
    Captions() : WindowManager("Textos", 300, 120) {
        const std::string text = "Un texto largo que no cabe en una sola línea del ancho que se le dio";
        window.prompt("?PROMPT1", text).at(4, 4, 120, 10);
        window.prompt("?PROMPT2", text).at(4, 16, 120, 20);
        window.string("?STRING1", text).at(4, 40, 120, 10);
        window.string("?STRING2", text).at(4, 52, 120, 20);
        window.string("?VALUE", "@s80", value).at(4, 76, 120, 20);
        window.string("?VALUE2", "@s80", value).at(130, 4, 120, 10);
        window.button("?SALIR", "Salir").at(250, 100, 40, 14);
    }
    int Init() override {
        WindowManager::Init();
        Open();
        addItem("?SALIR", core::RequestCompleted);
        return Level::Benign;
    }
};

TEST(FitOnQt, ACaptionOrValueGivenTheHeightOfSeveralLinesBreaksIntoThem) {
    QtRun run;
    Captions w;
    run.then([&](Window& win) {
        const std::pair<const char*, bool> cases[] = {
            {"?PROMPT1", false}, {"?PROMPT2", true}, {"?STRING1", false}, {"?STRING2", true},
            {"?VALUE", true},    {"?VALUE2", false}};
        for (const auto& [name, lines] : cases) EXPECT_EQ(run.widget<QLabel>(win, name)->wordWrap(), lines) << name;
        QTest::mouseClick(run.widget(win, "?SALIR"), Qt::LeftButton);
    });
    EXPECT_EQ(w.Run(), core::RequestCompleted);
}

}  // namespace
