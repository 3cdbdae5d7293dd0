// Dragging a row from one list and dropping it on another reaches the window as the drag
// and drop events of the script's drag(), with the drag id both lists share; a drop on a
// list that does not take the id does nothing.
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <QTimer>

#include "QtRun.h"
#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/qt/ListBox.h"
#include "tests/platform/ui/qt/demo/EventLog.h"

using namespace ui;
using uiqt::QtRun;

namespace {

// Users on the left, recipients on the right: a user dragged across becomes a recipient.
struct Recipients : WindowManager {
    std::vector<std::string> users{"ADMIN", "CAJERO", "VENDEDOR"}, recipients;
    demo::EventLog log;
    std::string dropped;
    Recipients() : WindowManager("Destinatarios", 260, 120) {
        window.list("?LIST").column("Usuarios de la aplicación:", "@s20").at(4, 4, 120, 90).dragId("Uno").dropId("Dos");
        window.list("?LIST:2").column("Destinatarios de notificaciones:", "@s20").at(134, 4, 120, 90).dragId("Dos").dropId("Uno");
        window.button("?CLOSE", "&Cerrar").at(200, 100, 54, 14);
    }
    void fill() {
        auto& a = window.control("?LIST").rows();
        a.clear();
        for (const auto& u : users) a.push_back({{u}});
        auto& b = window.control("?LIST:2").rows();
        b.clear();
        for (const auto& r : recipients) b.push_back({{r}});
    }
    int Init() override {
        WindowManager::Init();
        fill();
        Open();
        onEvent(EVENT::Drop, "?LIST:2", [this] {
            dropped = window.dropId();
            const int row = window.control("?LIST").choice();
            recipients.push_back(users.at(row - 1));
            users.erase(users.begin() + row - 1);
            window.control("?LIST").choice(1);
            fill();
            refresh();
        });
        addItem("?CLOSE", core::RequestCompleted);
        return Level::Benign;
    }
    int TakeEvent() override {
        log.take(*this);
        return WindowManager::TakeEvent();
    }
};

QTableView* view(QtRun& run, Window& w, const char* name) {
    return dynamic_cast<qt::ListBox*>(run.screen.widget(w, name))->view();
}

}  // namespace

TEST(DragDropOnQt, ARowDroppedOnTheOtherListGivesTheScriptsEvents) {
    std::vector<std::string> expected;
    {
        HeadlessScreen script;
        Recipients w;
        script.pickRow("?LIST", 2).drag("?LIST", 2, "?LIST:2").press("?CLOSE");
        w.Run();
        EXPECT_EQ(w.recipients, (std::vector<std::string>{"CAJERO"}));
        expected = w.log.events;
    }
    QtRun run;
    Recipients w;
    run.then([&](Window& win) {
           QTableView* users = view(run, win, "?LIST");
           QTableView* recipients = view(run, win, "?LIST:2");
           const QPoint second = users->visualRect(users->model()->index(1, 0)).center();
           QTest::mousePress(users->viewport(), Qt::LeftButton, {}, second);
           QTest::mouseMove(users->viewport(), second + QPoint(40, 30));
           // Qt's offscreen platform ends a drag at once; drop what it carried as the person
           // would have, on the recipients' list.
           const auto drags = users->parentWidget()->findChildren<QDrag*>();
           ASSERT_EQ(drags.size(), 1) << "the move with the button held started a drag";
           QDragEnterEvent refused(QPoint(20, 20), Qt::MoveAction, drags[0]->mimeData(), Qt::LeftButton, {});
           QApplication::sendEvent(users->viewport(), &refused);
           EXPECT_FALSE(refused.isAccepted()) << "the users' list does not take its own rows";
           QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, drags[0]->mimeData(), Qt::LeftButton, {});
           QApplication::sendEvent(recipients->viewport(), &enter);
           EXPECT_TRUE(enter.isAccepted());
           QDropEvent drop(QPointF(20, 20), Qt::MoveAction, drags[0]->mimeData(), Qt::LeftButton, {});
           QApplication::sendEvent(recipients->viewport(), &drop);
           EXPECT_TRUE(drop.isAccepted());
       })
        .then([&](Window& win) {
            EXPECT_EQ(view(run, win, "?LIST:2")->model()->rowCount(), 1);
            QTest::mouseClick(run.widget(win, "?CLOSE"), Qt::LeftButton);
        });
    w.Run();
    EXPECT_EQ(w.recipients, (std::vector<std::string>{"CAJERO"}));
    EXPECT_EQ(w.dropped, "Uno");
    EXPECT_EQ(w.log.events, expected);
}
