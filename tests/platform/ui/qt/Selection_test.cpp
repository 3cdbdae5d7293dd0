// An entry the window selects after a refusal shows its whole text selected on Qt as well, so the
// person retypes the password without first erasing the wrong one, and so does the entry that has
// the focus when the window opens; a click on Cancel leaves the window while an entry holds what
// it cannot take; a value that cannot be edited and is longer than its box shows its beginning.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "QtRun.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

using namespace ui;
using uiqt::QtRun;

namespace {

struct Password : WindowManager {
    std::string password;
    long amount = 0;
    int result = 0;

    Password() : WindowManager("Clave", 200, 80) {
        window.entry("?LOC:CLAVE", "@s10", password).password().at(10, 10, 80, 12);
        window.entry("?LOC:MONTO", "@n9", amount).at(10, 26, 80, 12);
        window.button("?OK", "&Aceptar").defaultButton().at(10, 50, 50, 14);
        window.button("?CANCEL", "&Cancelar").at(70, 50, 50, 14);
    }
    int Init() override {
        if (int rc = WindowManager::Init()) return rc;
        Open();
        onAccepted("?OK", [this] {
            if (password != "1234") {
                warning("Clave desconocida");
                select("?LOC:CLAVE");
                return;
            }
            result = 1;
            closeWith(core::RequestCompleted);
        });
        addItem("?CANCEL", core::RequestCancelled);
        return Level::Benign;
    }
};

// Values longer than their boxes: two that cannot be edited, as a form shows them to view, and
// one in an entry that does not have the focus.
struct Viewed : WindowManager {
    std::string name = "Distribuidora de Productos Alimenticios del Centro, C.A.";
    std::string address = "Avenida Principal de Los Ruices, Edificio Centro Empresarial, Piso 3";
    std::string notes = "Entregar en el almacén de la calle Sucre, detrás del mercado municipal";

    Viewed() : WindowManager("Ver", 200, 80) {
        window.entry("?NOMBRE", "@s60", name).readOnly().at(10, 10, 80, 12);
        window.entry("?DIRECCION", "@s70", address).readOnly().at(10, 26, 80, 12);
        window.entry("?NOTAS", "@s70", notes).at(100, 10, 80, 12);
        window.button("?CLOSE", "&Cerrar").at(10, 50, 50, 14);
    }
    int Init() override {
        if (int rc = WindowManager::Init()) return rc;
        Open();
        addItem("?CLOSE", core::RequestCancelled);
        return Level::Benign;
    }
};

QLineEdit* edit(QtRun& run, Window& w, const char* name) { return run.widget<QLineEdit>(w, name); }

// The character shown first at the left of an entry's box.
int firstShown(QLineEdit* e) { return e->cursorPositionAt(QPoint(e->contentsRect().left() + 1, e->height() / 2)); }

}  // namespace

TEST(SelectionOnQt, AfterARefusalThePasswordIsSelectedAndRetypingReplacesIt) {
    QtRun run;
    Password w;
    run.then([&](Window& win) {
           QTest::keyClicks(edit(run, win, "?LOC:CLAVE"), "99");
           QTest::mouseClick(run.widget<QPushButton>(win, "?OK"), Qt::LeftButton);
       })
        .then([&](Window& win) {
            QLineEdit* clave = edit(run, win, "?LOC:CLAVE");
            EXPECT_EQ(clave->selectedText(), QStringLiteral("99")) << "the wrong password is selected";
            QTest::keyClicks(clave, "1234");
            QTest::keyClick(clave, Qt::Key_Return);
        });
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    EXPECT_EQ(w.result, 1);
    EXPECT_EQ(w.password, "1234");
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].text, "Clave desconocida");
}

TEST(SelectionOnQt, ACancelClickLeavesWhileAnEntryHoldsWhatItCannotTake) {
    QtRun run;
    Password w;
    run.then([&](Window& win) {
        QTest::mouseClick(edit(run, win, "?LOC:MONTO"), Qt::LeftButton);
        QTest::keyClicks(edit(run, win, "?LOC:MONTO"), "12x");
        QTest::mouseClick(run.widget<QPushButton>(win, "?CANCEL"), Qt::LeftButton);
    });
    EXPECT_EQ(w.Run(), core::RequestCancelled);
    EXPECT_TRUE(run.shown.empty()) << run.shown[0].text;
    EXPECT_EQ(run.remaining(), 0u);
}

TEST(SelectionOnQt, TheEntryFocusedOnOpeningShowsItsTextSelectedAndTypingReplacesIt) {
    QtRun run;
    Password w;
    w.password = "vieja";
    run.then([&](Window& win) {
        QLineEdit* clave = edit(run, win, "?LOC:CLAVE");
        EXPECT_EQ(QApplication::focusWidget(), clave);
        EXPECT_EQ(clave->selectedText(), QStringLiteral("vieja")) << "the value shown is selected";
        QTest::keyClicks(clave, "1234");
        QTest::keyClick(clave, Qt::Key_Return);
    });
    EXPECT_EQ(w.Run(), core::RequestCompleted);
    EXPECT_EQ(w.password, "1234") << "typed over the value shown, not after it";
    EXPECT_TRUE(run.shown.empty()) << run.shown[0].text;
}

TEST(SelectionOnQt, AValueLongerThanItsBoxShowsItsBeginningWhenItCannotBeEditedOrHasNotTheFocus) {
    QtRun run;
    Viewed w;
    run.then([&](Window& win) {
        EXPECT_EQ(win.focus(), win.feq("?NOMBRE"));
        for (const char* name : {"?NOMBRE", "?DIRECCION", "?NOTAS"}) {
            SCOPED_TRACE(name);
            QLineEdit* e = edit(run, win, name);
            ASSERT_GT(e->fontMetrics().horizontalAdvance(e->text()), e->contentsRect().width()) << "longer than its box";
            EXPECT_EQ(firstShown(e), 0) << "its beginning shows";
        }
        QTest::mouseClick(run.widget<QPushButton>(win, "?CLOSE"), Qt::LeftButton);
    });
    EXPECT_EQ(w.Run(), core::RequestCancelled);
}
