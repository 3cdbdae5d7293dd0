// The web page control's adapter: a Qt WebEngine view that opens each address the window tells
// it, clearing its history after every load.
#include "platform/ui/qt/web/WebView.h"

#include <QApplication>
#include <QPointer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/ui/qt/KindView.h"

namespace ui::qt {

namespace {

// The program's one profile for web pages: off the record (no storage name), no HTTP cache.
QWebEngineProfile* privateProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return profile;
}

class WebPageView : public KindView {
public:
    void create(WindowView&, Control&, Shown& s, QWidget* parent) const override {
        auto* view = new QWebEngineView(parent);
        auto* page = new QWebEnginePage(privateProfile(), view);
        view->setPage(page);
        // no entry to go back to: the history is emptied once each page has loaded
        QObject::connect(view, &QWebEngineView::loadFinished, view, [view](bool) { view->history()->clear(); });
        view->setProperty("telOpened", 0);
        s.widget = view;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        auto* view = static_cast<QWebEngineView*>(s.widget);
        const int told = static_cast<int>(c.addresses().size());
        if (view->property("telOpened").toInt() == told || told == 0) return;
        view->setProperty("telOpened", told);
        view->load(QUrl(QString::fromStdString(c.addresses().back())));
    }
    Place size(const Control&, const Layout&) const override { return {0, 0, 300, 200}; }
    // the page takes its own keys, clicks and wheel
    KeyTo key(const Control&, int, bool) const override { return KeyTo::Widget; }
};

}  // namespace

void prepareWebViews() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

void installWebViews() {
    static const WebPageView web;
    addKindView(Kind::Web, web);
}

}  // namespace ui::qt
