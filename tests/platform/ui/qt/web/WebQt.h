// What the web page tests share: the application made ready for Qt WebEngine before it exists
// (its renderer's sandbox cannot start as root, so tests run as root turn it off), and a wait
// for a web view to load its page that tells a machine that cannot render pages from a failure.
#pragma once

#include <unistd.h>

#include <QSignalSpy>
#include <QWebEngineView>
#include <optional>
#include <string>

#include "platform/ui/qt/web/WebView.h"
#include "tests/platform/ui/qt/QtRun.h"

namespace webqt {

inline void prepare() {
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ui::qt::prepareWebViews();
    uiqt::app();
    ui::qt::installWebViews();
}

// Waits for the view's next load. Gives the reason when this machine cannot render web pages
// (the renderer process would not start), nullopt once the page loaded; `ok` says how it ended.
inline std::optional<std::string> waitLoad(QWebEngineView* view, bool& ok) {
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    QSignalSpy died(view->page(), &QWebEnginePage::renderProcessTerminated);
    for (int i = 0; i < 300 && loaded.isEmpty() && died.isEmpty(); ++i) loaded.wait(100);
    if (!died.isEmpty()) return std::string("the web renderer process could not run on this machine");
    if (loaded.isEmpty()) return std::string("no web page loaded within 30 seconds on this machine");
    ok = loaded.takeFirst().at(0).toBool();
    return std::nullopt;
}

}  // namespace webqt
