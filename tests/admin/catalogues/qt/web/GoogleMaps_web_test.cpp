// The map window as a desktop window: it fits the screen and its web page opens the map service's
// pages (a small map service on the loopback here), the place typed going into the query.
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineView>

#include "admin/catalogues/CatalogueWindows.h"
#include "common/Settings.h"
#include "tests/admin/catalogues/CatalogueFixture.h"
#include "tests/platform/ui/qt/web/WebQt.h"
#include "tests/support/TestEnvironment.h"

namespace {

using GoogleMapsOnQt = cattest::CatalogueTest;

// Answers every request with a page titled after the path asked for, and keeps the paths.
class MapService : public QTcpServer {
public:
    std::vector<std::string> paths;
    MapService() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    const QList<QByteArray> first = request.left(request.indexOf('\r')).split(' ');
                    if (first.size() < 2) return;
                    const QByteArray path = first[1];
                    // the browser may ask for the site's icon at any moment: not a page of the map
                    if (path != "/favicon.ico") paths.push_back(path.toStdString());
                    const QByteArray body = "<html><head><title>mapa " + path + "</title></head><body>mapa</body></html>";
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
    }
};

TEST_F(GoogleMapsOnQt, ThePagesOfTheMapServiceOpenWithThePlacesInTheirQuery) {
    webqt::prepare();
    MapService service;
    ASSERT_TRUE(service.listen(QHostAddress::LocalHost));
    const std::string base = "http://127.0.0.1:" + std::to_string(service.serverPort()) + "/maps";
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Mapa", "URL", base));
    ASSERT_TRUE(common::writeSetting(settingsFile(), "Mapa", "Direccion1", "Plaza Bolívar"));
    uiqt::QtRun run;
    std::optional<std::string> cannot;
    run.then([&](ui::Window& w) {
           QWidget* top = run.screen.topLevel(w);
           EXPECT_LE(top->frameGeometry().width(), 1366);
           EXPECT_LE(top->frameGeometry().height(), 768);
           auto* view = run.widget<QWebEngineView>(w, "?URL");
           bool ok = false;
           if (view->title() != QStringLiteral("mapa /maps")) cannot = webqt::waitLoad(view, ok);
           if (!cannot) {
               EXPECT_EQ(view->title().toStdString(), "mapa /maps");
           }
           QTest::mouseClick(run.widget(w, cannot ? "?CLOSEBUTTON" : "?BUTTONMAPA1"), Qt::LeftButton);
       })
        .then([&](ui::Window& w) {
            auto* view = run.widget<QWebEngineView>(w, "?URL");
            bool ok = true;
            if (view->title().toStdString() != "mapa /maps?q=Plaza%20Bol%C3%ADvar") cannot = webqt::waitLoad(view, ok);
            if (!cannot) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(view->url().toString(QUrl::FullyEncoded).toStdString(), base + "?q=Plaza%20Bol%C3%ADvar");
            }
            QTest::mouseClick(run.widget(w, "?CLOSEBUTTON"), Qt::LeftButton);
        });
    catalogues::GoogleMaps();
    if (cannot) TEL_SKIP_MISSING(*cannot);
    ASSERT_GE(service.paths.size(), 2u);
    EXPECT_EQ(service.paths[0], "/maps");
    EXPECT_EQ(service.paths.back(), "/maps?q=Plaza%20Bol%C3%ADvar");
}

}  // namespace
