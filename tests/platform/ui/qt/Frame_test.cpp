// The demo frame on Qt: menu items (those built at run time too), an alerted function key,
// toolbar buttons, the status bar, the close box with its confirmation, and the frame kept
// from the person while a window opened from it waits; the same events reach the frame's
// code as under a script. The progress window runs on its timer to the end.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "QtRun.h"
#include "platform/ui/HeadlessScreen.h"
#include "tests/platform/ui/qt/demo/Frame.h"

using namespace ui;
using demo::Frame;
using uiqt::QtRun;

namespace {

QAction* action(QtRun& run, Window& w, const char* name) {
    const int n = w.feq(name);
    for (QAction* a : run.screen.topLevel(w)->findChildren<QAction*>())
        if (a->property("telControl").toInt() == n) return a;
    throw std::runtime_error(std::string("no menu entry for ") + name);
}

QStringList menuTexts(QtRun& run, Window& w, const char* menu) {
    QStringList out;
    for (QAction* a : action(run, w, menu)->menu()->actions()) out << a->text();
    return out;
}

}  // namespace

TEST(FrameOnQt, MenusKeysToolbarAndCloseBoxGiveTheHeadlessEvents) {
    std::vector<std::string> expected;
    std::vector<std::string> expectedMessages;
    {
        HeadlessScreen script;
        Frame w;
        script.press("?CLIENTES")
            .key(F5Key)
            .press("?REPORTE:2")
            .press("?TBZONAS")
            .press("?CLOSE")
            .closeWindow()
            .no()
            .press("?EXIT")
            .yes();
        EXPECT_EQ(w.Run(), core::RequestCompleted);
        expected = w.log.events;
        for (const auto& m : script.messages()) expectedMessages.push_back(m.message.caption + ": " + m.message.text);
    }
    ASSERT_EQ(expectedMessages.size(), 2u);

    QtRun run;
    Frame w;
    run.then([&](Window& win) {
           EXPECT_EQ(menuTexts(run, win, "?REPORTES"),
                     (QStringList{"Ventas del día", "Cuentas por cobrar", "Existencias por almacén"}))
               << "items created at run time appear in their menu";
           auto* status = qobject_cast<QMainWindow*>(run.screen.topLevel(win))->statusBar();
           ASSERT_NE(status, nullptr);
           EXPECT_NE(status->findChildren<QLabel*>().size(), 0);
           EXPECT_EQ(status->findChildren<QLabel*>()[0]->text(), "Usuario: ADMIN");
           action(run, win, "?CLIENTES")->trigger();
       })
        .then([&](Window& win) { QTest::keyClick(run.screen.topLevel(win), Qt::Key_F5); })
        .then([&](Window& win) {
            EXPECT_EQ(run.widget<QLabel>(win, "?LOC:MENSAJEMENU")->text(), "Opción elegida: Facturación");
            action(run, win, "?REPORTE:2")->trigger();
        })
        .then([&](Window& win) { QTest::mouseClick(run.widget(win, "?TBZONAS"), Qt::LeftButton); })
        .then([&](Window& win) {
            EXPECT_EQ(win.title(), "Zonas");
            // The frame under the browse does not take the person's clicks.
            QTest::mouseClick(run.screen.widget(w.window, "?TBCLIENTES"), Qt::LeftButton);
            QTest::mouseClick(run.widget(win, "?CLOSE"), Qt::LeftButton);
        })
        .then([&](Window& win) {
            EXPECT_EQ(run.widget<QLabel>(win, "?LOC:MENSAJEMENU")->text(), "Opción elegida: Cuentas por cobrar");
            run.screen.topLevel(win)->close();
        })
        .answer([](QMessageBox& box) { uiqt::clickButton(box, "No"); })
        .then([&](Window& win) {
            EXPECT_TRUE(run.screen.topLevel(win)->isVisible()) << "answering No keeps the frame";
            action(run, win, "?EXIT")->trigger();
        })
        .answer([](QMessageBox& box) { uiqt::clickButton(box, "Sí"); });
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    EXPECT_EQ(w.log.events, expected);
    std::vector<std::string> messages;
    for (const auto& m : run.shown) messages.push_back(m.caption + ": " + m.text);
    EXPECT_EQ(messages, expectedMessages);
    ASSERT_EQ(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[0].icon, QMessageBox::Question);
    EXPECT_EQ(run.shown[0].buttons, (std::vector<std::string>{"&Sí", "&No"}));
}

TEST(FrameOnQt, TheProgressWindowRunsOnItsTimerToTheEnd) {
    QtRun run;
    run.idle("Procesando registros");
    Frame w;
    run.then([&](Window& win) { action(run, win, "?PROCESO")->trigger(); })
        .then([&](Window& win) {
            EXPECT_EQ(run.widget<QLabel>(win, "?LOC:MENSAJEMENU")->text(), "Zonas activas: 206 de 240");
            action(run, win, "?EXIT")->trigger();
        })
        .answer([](QMessageBox& box) { uiqt::clickButton(box, "Sí"); });
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    EXPECT_EQ(run.remaining(), 0u);
}

TEST(FrameOnQt, AMenuWithEveryEntryHiddenIsNotOfferedAndOneWithNoneYetOpensOnAGreyedLine) {
    QtRun run;
    Frame w;
    auto entries = [&](Window& win, const char* menu) {
        QMenu* m = action(run, win, menu)->menu();
        emit m->aboutToShow();
        QStringList out;
        for (QAction* a : m->actions())
            if (a->isVisible()) out << (a->isEnabled() ? "" : "grey:") + a->text();
        return out;
    };
    run.then([&](Window& win) {
           EXPECT_EQ(entries(win, "?AYUDA"), QStringList{"&Acerca de..."});
           win.hide("?ACERCADE");
       })
        .then([&](Window& win) {
            EXPECT_FALSE(action(run, win, "?AYUDA")->isVisible()) << "every entry hidden";
            win.unhide("?ACERCADE");
            // a menu filled at run time (from a table, say), with nothing in it yet
            int bar = 0;
            for (Control* c : win.controls())
                if (c->kind() == Kind::MenuBar) bar = c->number();
            win.create(Kind::Menu, "?VACIO", bar, "&Vacío");
        })
        .then([&](Window& win) {
            EXPECT_TRUE(action(run, win, "?AYUDA")->isVisible()) << "an entry shown again";
            EXPECT_EQ(entries(win, "?AYUDA"), QStringList{"&Acerca de..."});
            EXPECT_EQ(entries(win, "?VACIO"), QStringList{"grey:(vacío)"});
            setEnglishFlag([] { return true; });  // the person switched to English
        })
        .then([&](Window& win) {
            EXPECT_EQ(entries(win, "?VACIO"), QStringList{"grey:(empty)"}) << "in the program's language";
            setEnglishFlag({});
            action(run, win, "?EXIT")->trigger();
        })
        .answer([](QMessageBox& box) { uiqt::clickButton(box, "Sí"); });
    EXPECT_EQ(w.Run(), core::RequestCompleted);
}
