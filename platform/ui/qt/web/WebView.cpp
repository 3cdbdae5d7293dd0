// The web page control's adapter: a Qt WebEngine view that opens each address the window tells
// it, clearing its history after every load.
#include "platform/ui/qt/web/WebView.h"

#include <unistd.h>

#include <QApplication>
#include <QLabel>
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

// Why web pages cannot be shown in this process, or nothing. Qt WebEngine ends the whole program
// when its renderer's sandbox is asked to start as root, so a program run as root says so in the
// page's place instead (an installation that must run as root turns the sandbox off itself).
QString cannotShowPages() {
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return QStringLiteral("Esta página no se puede mostrar: el programa se está ejecutando como "
                              "administrador del sistema (root). Ejecútelo con su usuario de siempre.");
    return {};
}

class WebPageView : public KindView {
public:
    void create(WindowView&, Control&, Shown& s, QWidget* parent) const override {
        if (const QString why = cannotShowPages(); !why.isEmpty()) {
            auto* label = new QLabel(why, parent);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
            s.widget = label;
            return;
        }
        auto* view = new QWebEngineView(parent);
        auto* page = new QWebEnginePage(privateProfile(), view);
        view->setPage(page);
        // no entry to go back to: the history is emptied once each page has loaded
        QObject::connect(view, &QWebEngineView::loadFinished, view, [view](bool) { view->history()->clear(); });
        view->setProperty("telOpened", 0);
        s.widget = view;
    }
    void sync(WindowView&, const Control& c, Shown& s, const Layout&) const override {
        auto* view = qobject_cast<QWebEngineView*>(s.widget);
        if (!view) return;  // pages cannot be shown here: the control says why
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
