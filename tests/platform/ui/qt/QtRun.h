// What the rendering tests share: one QApplication on Qt's offscreen platform, and a run of
// windows on the Qt screen driven like a headless script: at each wait of a window the next
// step acts on its widgets through Qt (typing, clicks, keys), and each message box shown is
// recorded and answered.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/qt/QtScreen.h"
#include "tests/support/LaptopScreen.h"

namespace uiqt {

inline QApplication& app() {
    testsupport::quietOffscreenPlatform();
    static int argc = 1;
    static char name[] = "ui_qt_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // one application per test program, whichever test makes it first; never destroyed
    static QApplication* instance = qobject_cast<QApplication*>(QCoreApplication::instance())
                                        ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                        : new QApplication(argc, argv);
    return *instance;
}

struct Shown {
    std::string caption, text;
    QMessageBox::Icon icon;
    std::vector<std::string> buttons;
};

class QtRun {
public:
    using Step = std::function<void(ui::Window&)>;
    using Answer = std::function<void(QMessageBox&)>;

    QtRun() {
        screen.onWait([this](ui::Window& w) {
            if (w.timer() > 0 && idle_.count(w.title())) return;  // its timer drives it
            if (steps_.empty()) {
                throw std::runtime_error("window \"" + w.title() + "\" waits but the test has no step left");
            }
            Step s = std::move(steps_.front());
            steps_.pop_front();
            ++taken;
            s(w);
        });
        screen.onDialog([this](QWidget& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            if (!box) {
                if (!files_.empty()) {
                    auto f = std::move(files_.front());
                    files_.pop_front();
                    f(d);
                } else {
                    ADD_FAILURE() << "a chooser was shown that the test did not expect";
                }
                return;
            }
            Shown s{box->windowTitle().toStdString(), box->text().toStdString(), box->icon(), {}};
            for (QAbstractButton* b : box->buttons()) s.buttons.push_back(b->text().toStdString());
            shown.push_back(s);
            if (answers_.empty()) {
                QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
            } else {
                auto a = std::move(answers_.front());
                answers_.pop_front();
                a(*box);
            }
        });
    }

    // The next step, run when a window next waits for the person.
    QtRun& then(Step s) {
        steps_.push_back(std::move(s));
        return *this;
    }
    // How the next message box that has several buttons is answered (default: its default button).
    QtRun& answer(Answer a) {
        answers_.push_back(std::move(a));
        return *this;
    }
    QtRun& chooser(std::function<void(QWidget&)> f) {
        files_.push_back(std::move(f));
        return *this;
    }
    // A window with this title waits with no step: its timer drives it.
    QtRun& idle(std::string title) {
        idle_.insert(std::move(title));
        return *this;
    }
    std::size_t remaining() const { return steps_.size(); }
    int taken = 0;  // steps run so far

    template <class W = QWidget>
    W* widget(ui::Window& w, const char* control) {
        W* found = qobject_cast<W*>(screen.widget(w, control));
        if (!found) throw std::runtime_error(std::string("no widget of the expected kind for ") + control);
        return found;
    }

private:
    struct App {
        App() { app(); }
    } app_;  // before the screen, which needs it

public:
    ui::QtScreen screen;
    std::vector<Shown> shown;

private:
    std::deque<Step> steps_;
    std::deque<Answer> answers_;
    std::deque<std::function<void(QWidget&)>> files_;
    std::set<std::string> idle_;
};

// Types text into a widget key by key, accented letters included (QTest's own typing
// knows only ASCII).
inline void typeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(w, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        }
    }
}

// Clicks the button of a message box whose text (without its access-key marker) is `text`.
inline void clickButton(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons()) {
        QString t = b->text();
        t.remove(u'&');
        if (t == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "the message has no button " << text.toStdString();
}

}  // namespace uiqt
