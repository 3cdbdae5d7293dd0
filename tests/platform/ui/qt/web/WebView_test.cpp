// A web page control on Qt: it opens the local pages its window tells it, in a private profile
// with no HTTP cache, and keeps no history to go back to.
#include <algorithm>

#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEngineProfile>

#include "platform/ui/WindowManager.h"
#include "platform/ui/qt/KindView.h"
#include "tests/platform/ui/qt/web/WebQt.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The title written here is what the test later reads back through view->title(). The charset line
// is there because both titles carry an accented letter and are compared with UTF-8 strings. A
// failed open ends only this helper, so the test goes on and fails later on the title.
void writePage(const QString& path, const char* title) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("<html><head><meta charset=\"utf-8\"><title>") + title + "</title></head><body>x</body></html>");
}

// The window holds one web control and two buttons. It shows the first page when it opens and the
// second page when NEXT is accepted. CLOSE completes the request, which lets w.Run() return.
struct Pages : ui::WindowManager {
    std::string first, second;
    Pages(std::string a, std::string b) : WindowManager("Páginas", 320, 220), first(std::move(a)), second(std::move(b)) {
        window.web("?URL").at(4, 4, 312, 180);
        window.button("?NEXT", "Siguiente").at(4, 190, 60, 14);
        window.button("?CLOSE", "&Salir").at(256, 190, 60, 14);
    }
    // Open() comes after the base Init, and the open handler then loads the first page into the
    // web control.
    int Init() override {
        WindowManager::Init();
        Open();
        onOpen([this] { navigate("?URL", first); });
        onAccepted("?NEXT", [this] { navigate("?URL", second); });
        addItem("?CLOSE", RequestCompleted);
        return Level::Benign;
    }
};

}  // namespace

TEST(WebViewOnQt, LocalPagesOpenInAPrivateProfileWithoutCacheOrHistory) {
    webqt::prepare();
    const auto kinds = ui::qt::shownKinds();
    // The web kind is looked for among the shown kinds, which prepare() installs before this line
    // runs.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), ui::Kind::Web), kinds.end()) << "installed as a kind";
    QTemporaryDir folder;
    writePage(folder.filePath("uno.html"), "Página uno");
    writePage(folder.filePath("dos.html"), "Página dos");
    // Both pages become file URLs through QUrl::fromLocalFile, so the window gets a path with a
    // scheme rather than a bare file name.
    Pages w(QUrl::fromLocalFile(folder.filePath("uno.html")).toString().toStdString(),
            QUrl::fromLocalFile(folder.filePath("dos.html")).toString().toStdString());
    uiqt::QtRun run;
    std::optional<std::string> cannot;
    // The steps are given before w.Run() and run inside it, in order, each on the window as it
    // then stands.
    run.then([&](ui::Window& win) {
           auto* view = run.widget<QWebEngineView>(win, "?URL");
           EXPECT_TRUE(view->page()->profile()->isOffTheRecord());
           EXPECT_EQ(view->page()->profile()->httpCacheType(), QWebEngineProfile::NoCache);
           bool ok = false;
           // The page may already have loaded by the time this step runs, so the test waits only
           // while the title is not yet the expected one. waitLoad sets cannot only when the
           // machine cannot render pages.
           if (view->title() != QStringLiteral("Página uno")) cannot = webqt::waitLoad(view, ok);
           // When no page can render, the test closes the window so that Run returns. The skip is
           // reported only after the window has closed.
           if (cannot) {
               QTest::mouseClick(run.widget(win, "?CLOSE"), Qt::LeftButton);
               return;
           }
           EXPECT_EQ(view->title().toStdString(), "Página uno");
           QTest::mouseClick(run.widget(win, "?NEXT"), Qt::LeftButton);
       })
        .then([&](ui::Window& win) {
            auto* view = run.widget<QWebEngineView>(win, "?URL");
            bool ok = false;
            if (view->title() != QStringLiteral("Página dos")) cannot = webqt::waitLoad(view, ok);
            if (!cannot) {
                EXPECT_EQ(view->title().toStdString(), "Página dos");
                // A count of one shows that the first page was not kept once the second page
                // opened.
                EXPECT_FALSE(view->history()->canGoBack()) << "no history entry to go back to";
                EXPECT_EQ(view->history()->count(), 1);
            }
            // CLOSE is pressed whether or not the page rendered, because without it Run would not
            // return.
            QTest::mouseClick(run.widget(win, "?CLOSE"), Qt::LeftButton);
        });
    w.Run();
    // cannot holds the reason from either step, and it is turned into a skip only once the window
    // is gone.
    if (cannot) TEL_SKIP_MISSING(*cannot);
}

// Run as root with the renderer's sandbox on, Qt WebEngine would end the whole program the moment
// a page control is made: the control says why instead, and the window goes on.
TEST(WebViewOnQt, AsRootWithTheSandboxOnThePageSaysWhyAndTheProgramGoesOn) {
    // The sandbox can only block a program that runs as root, so the test has nothing to check for
    // any other user.
    if (::geteuid() != 0) GTEST_SKIP() << "only a program run as root meets this";
    webqt::prepare();
    // prepare() turned the sandbox off for root. Removing the variable afterwards puts the sandbox
    // back on by the time the page control is made.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    Pages w("about:blank", "about:blank");
    uiqt::QtRun run;
    run.then([&](ui::Window& win) {
        // In place of a web view the control is a QLabel, and its text has to name root as the
        // cause.
        auto* label = qobject_cast<QLabel*>(run.widget(win, "?URL"));
        ASSERT_NE(label, nullptr) << "no web view made";
        EXPECT_TRUE(label->text().contains(QStringLiteral("root"))) << label->text().toStdString();
        QTest::mouseClick(run.widget(win, "?NEXT"), Qt::LeftButton);  // a page asked for: nothing breaks
    })
        .then([&](ui::Window& win) { QTest::mouseClick(run.widget(win, "?CLOSE"), Qt::LeftButton); });
    w.Run();
}
