// The demo sign-in dialog driven through Qt widgets reaches its code with exactly the events
// that the same actions give under the headless screen's script: typing then Tab, a click on
// a button after typing, a message box, Enter as Tab, an alerted key, and the on-screen
// keyboard writing at the caret the person left in the field.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "QtRun.h"
#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/Keyboard.h"
#include "tests/platform/ui/qt/demo/SignIn.h"

using namespace ui;
using demo::SignIn;
using uiqt::QtRun;

namespace {

QLineEdit* edit(QtRun& run, Window& w, const char* name) { return run.widget<QLineEdit>(w, name); }
QPushButton* button(QtRun& run, Window& w, const char* name) { return run.widget<QPushButton>(w, name); }

}  // namespace

TEST(SignInOnQt, TypingTabAndClicksGiveTheHeadlessEventsAndMessages) {
    std::vector<std::string> expected;
    std::vector<std::string> expectedMessages;
    {
        HeadlessScreen script;
        script.type("?GLO:CODUSER", "admin")
            .key(TabKey)
            .type("?LOC:CLAVE", "99")
            .press("?BUTTON1")
            .type("?LOC:CLAVE", "1234")
            .press("?BUTTON1");
        SignIn w;
        EXPECT_EQ(w.Run(), core::RequestCompleted);
        EXPECT_EQ(w.result, 1);
        expected = w.log.events;
        for (const auto& m : script.messages()) expectedMessages.push_back(m.message.text);
    }
    ASSERT_EQ(expectedMessages, (std::vector<std::string>{"Clave desconocida"}));

    QtRun run;
    SignIn w;
    run.then([&](Window& win) {
           QTest::keyClicks(edit(run, win, "?GLO:CODUSER"), "admin");
           QTest::keyClick(edit(run, win, "?GLO:CODUSER"), Qt::Key_Tab);
       })
        .then([&](Window& win) {
            EXPECT_EQ(QApplication::focusWidget(), edit(run, win, "?LOC:CLAVE")) << "Qt's focus follows the window's";
            EXPECT_FALSE(button(run, win, "?PREGUNTA")->isHidden()) << "the focus rule showed the question button";
            QTest::keyClicks(edit(run, win, "?LOC:CLAVE"), "99");
            QTest::mouseClick(button(run, win, "?BUTTON1"), Qt::LeftButton);
        })
        .then([&](Window& win) {
            edit(run, win, "?LOC:CLAVE")->clear();
            QTest::keyClicks(edit(run, win, "?LOC:CLAVE"), "1234");
            QTest::mouseClick(button(run, win, "?BUTTON1"), Qt::LeftButton);
        });
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    EXPECT_EQ(w.result, 1);
    EXPECT_EQ(w.user, "ADMIN") << "the entry folds to capitals as under the script";
    EXPECT_EQ(w.log.events, expected);
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].text, "Clave desconocida");
    EXPECT_EQ(run.shown[0].caption, "Mensaje de Advertencia");
    EXPECT_EQ(run.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(run.shown[0].buttons, (std::vector<std::string>{"&Aceptar"}));
    EXPECT_EQ(run.remaining(), 0u);
}

TEST(SignInOnQt, EnterMovesOnAndAnAlertedKeyReachesTheWindow) {
    std::vector<std::string> expected;
    {
        HeadlessScreen script;
        script.type("?GLO:CODUSER", "cajero").key(EnterKey).key(UpKey).press("?BUTTON2");
        SignIn w;
        EXPECT_EQ(w.Run(), core::RequestCancelled);
        expected = w.log.events;
    }
    QtRun run;
    SignIn w;
    run.then([&](Window& win) {
           QTest::keyClicks(edit(run, win, "?GLO:CODUSER"), "cajero");
           QTest::keyClick(edit(run, win, "?GLO:CODUSER"), Qt::Key_Return);
       })
        .then([&](Window& win) {
            EXPECT_EQ(win.control(win.focus()).name(), "?LOC:CLAVE");
            EXPECT_EQ(QApplication::focusWidget(), edit(run, win, "?LOC:CLAVE"));
            QTest::keyClick(edit(run, win, "?LOC:CLAVE"), Qt::Key_Up);
        })
        .then([&](Window& win) {
            EXPECT_EQ(QApplication::focusWidget(), edit(run, win, "?GLO:CODUSER")) << "Up in the password goes back";
            QTest::mouseClick(button(run, win, "?BUTTON2"), Qt::LeftButton);
        });
    EXPECT_EQ(w.Run(), core::RequestCancelled);
    EXPECT_EQ(w.user, "CAJERO");
    EXPECT_EQ(w.log.events, expected);
    EXPECT_NE(std::find(expected.begin(), expected.end(), "AlertKey ?LOC:CLAVE 38"), expected.end());
}

TEST(SignInOnQt, TheScreenKeyboardWritesAtTheCaretThePersonLeft) {
    std::vector<std::string> expected;
    {
        HeadlessScreen script;
        script.press("?BUTTON48")
            .type("?GLO:CODUSER", "AB")
            .caret("?GLO:CODUSER", 2)
            .press("?7")
            .press("?BUTTON2");
        SignIn w;
        w.Run();
        EXPECT_EQ(w.user, "A7B");
        expected = w.log.events;
    }
    QtRun run;
    SignIn w;
    QSize before;
    run.then([&](Window& win) {
           before = run.screen.topLevel(win)->size();
           QTest::mouseClick(button(run, win, "?BUTTON48"), Qt::LeftButton);
       })
        .then([&](Window& win) {
            EXPECT_GT(run.screen.topLevel(win)->height(), before.height()) << "the keyboard enlarges the window";
            EXPECT_TRUE(run.widget(win, "?GROUP1")->isVisible());
            QTest::keyClicks(edit(run, win, "?GLO:CODUSER"), "AB");
            QTest::keyClick(edit(run, win, "?GLO:CODUSER"), Qt::Key_Left);
            QTest::mouseClick(button(run, win, "?7"), Qt::LeftButton);
        })
        .then([&](Window& win) {
            EXPECT_EQ(edit(run, win, "?GLO:CODUSER")->text(), "A7B");
            QTest::mouseClick(button(run, win, "?BUTTON2"), Qt::LeftButton);
        });
    w.Run();
    EXPECT_EQ(w.user, "A7B");
    EXPECT_EQ(w.log.events, expected);
}

TEST(SignInOnQt, AccessKeysPressTheirButtons) {
    QtRun run;
    SignIn w;
    run.then([&](Window& win) { QTest::keyClick(edit(run, win, "?GLO:CODUSER"), Qt::Key_C, Qt::AltModifier); });
    EXPECT_EQ(w.Run(), core::RequestCancelled) << "Alt+C is \"&Cancelar\"";
    EXPECT_EQ(w.log.events.back(), "CloseWindow");
}

TEST(SignInOnQt, AKeyWithAnAliasActsAsItsAliasAsUnderTheScript) {
    alias(DownKey, TabKey);
    std::vector<std::string> expected;
    {
        HeadlessScreen script;
        script.type("?GLO:CODUSER", "admin").key(DownKey).press("?BUTTON2");
        SignIn w;
        w.Run();
        expected = w.log.events;
    }
    QtRun run;
    SignIn w;
    run.then([&](Window& win) {
           QTest::keyClicks(edit(run, win, "?GLO:CODUSER"), "admin");
           QTest::keyClick(edit(run, win, "?GLO:CODUSER"), Qt::Key_Down);
       })
        .then([&](Window& win) {
            EXPECT_EQ(QApplication::focusWidget(), edit(run, win, "?LOC:CLAVE")) << "Down moved on as Tab does";
            QTest::mouseClick(button(run, win, "?BUTTON2"), Qt::LeftButton);
        });
    w.Run();
    clearAliases();
    EXPECT_EQ(w.log.events, expected);
}

TEST(SignInOnQt, TheStandardActionsCutCopyAndPasteTheFocusedTextAndPlaceTheWindow) {
    QtRun run;
    SignIn w;
    run.then([&](Window& win) {
           QLineEdit* user = edit(run, win, "?GLO:CODUSER");
           user->setFocus();
           QTest::keyClicks(user, "ab");
           user->selectAll();
           run.screen.standardAction(StandardAction::Cut);
           EXPECT_EQ(user->text(), "");
           run.screen.standardAction(StandardAction::Paste);
           run.screen.standardAction(StandardAction::Paste);
           EXPECT_EQ(user->text(), "ABAB") << "cut, then pasted twice";
           user->setSelection(0, 2);
           run.screen.standardAction(StandardAction::Copy);
           user->end(false);
           run.screen.standardAction(StandardAction::Paste);
           EXPECT_EQ(user->text(), "ABABAB");
           user->setText("ADMIN");  // a known user, so that leaving the entry asks nothing

           QWidget* top = run.screen.topLevel(win);
           top->move(300, 200);
           run.screen.standardAction(StandardAction::Tile);
           const QRect area = top->screen()->availableGeometry();
           EXPECT_EQ(top->pos(), area.topLeft()) << "the only window tiled takes the area's first place";
           top->move(300, 200);
           run.screen.standardAction(StandardAction::Cascade);
           EXPECT_EQ(top->pos(), area.topLeft());
       })
        .then([&](Window& win) { QTest::mouseClick(button(run, win, "?BUTTON2"), Qt::LeftButton); });
    EXPECT_EQ(w.Run(), core::RequestCancelled);
}
