// The demo program: shows the demo frame on the Qt screen for a person to use, or, with
// --screenshots FOLDER, walks through the demo windows and saves a picture of each.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>

#include "platform/ui/qt/QtScreen.h"
#include "tests/platform/ui/qt/demo/Frame.h"

namespace {

// Pictures the demo windows name under "..\Imagenes", drawn here so the demo needs no files.
void drawImages(const QString& folder) {
    // Creates the folder together with any missing parents.
    QDir().mkpath(folder);
    {
        // Three 40-pixel bands, then eight white dots on an arc centred at (90, 72).
        QImage flag(180, 120, QImage::Format_RGB32);
        QPainter p(&flag);
        p.fillRect(0, 0, 180, 40, QColor(255, 204, 0));
        p.fillRect(0, 40, 180, 40, QColor(0, 36, 125));
        p.fillRect(0, 80, 180, 40, QColor(207, 20, 43));
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 8; ++i) {
            // The angle runs from 0.15π for i = 0 to 0.85π for i = 7.
            const double a = 3.14159 * (0.15 + 0.7 * i / 7.0);
            p.drawEllipse(QPointF(90 - 30 * std::cos(a), 72 - 26 * std::sin(a)), 3.5, 3.5);
        }
        // The file name is spelled exactly as SignIn names the image.
        flag.save(folder + "/Venezuela.JPG", "JPG");
    }
    // Each arrow is a blue disc with a white triangle pointing left or right, saved in the given
    // format and size.
    auto arrow = [&](const QString& name, bool left, int size, const char* format) {
        QImage img(size, size, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(31, 73, 125));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, size - 2, size - 2);
        p.setBrush(Qt::white);
        QPainterPath path;
        const double s = size;
        if (left) {
            path.moveTo(s * 0.25, s * 0.5);
            path.lineTo(s * 0.6, s * 0.22);
            path.lineTo(s * 0.6, s * 0.78);
        } else {
            path.moveTo(s * 0.75, s * 0.5);
            path.lineTo(s * 0.4, s * 0.22);
            path.lineTo(s * 0.4, s * 0.78);
        }
        path.closeSubpath();
        p.drawPath(path);
        p.end();
        img.save(folder + "/" + name, format);
    };
    // One PNG for the frame's closing arrow and two icons for the keyboard button's two states.
    arrow("FlechaLeft.png", true, 64, "PNG");
    arrow("Proximo.ico", false, 32, "ICO");
    arrow("Anterior.ico", true, 32, "ICO");
    {
        // The window icon is a red rounded square with a bold white "T".
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(207, 20, 43));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(2, 2, 28, 28, 6, 6);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "T");
        p.end();
        icon.save(folder + "/ravico2.ico", "ICO");
    }
}

// The walk through the demo windows: each step acts when the named window waits (or a
// dialog shows) and may save a picture first.
class Tour {
public:
    Tour(ui::QtScreen& screen, QString folder) : screen_(screen), folder_(std::move(folder)) {}

    // Window steps are kept in order and matched only at the front of the queue.
    void onWindow(std::string title, std::function<void(ui::Window&)> act) {
        windows_.push_back({std::move(title), std::move(act)});
    }
    void onDialog(std::function<void(QWidget&)> act) { dialogs_.push_back(std::move(act)); }
    // Saves the window with a caption bar drawn above it (a virtual display has no window
    // manager to draw one), so the picture shows the window's title and icon.
    void shot(QWidget* w, const QString& name) {
        // A null widget saves nothing and is not counted.
        if (!w) return;
        const QPixmap body = w->grab();
        const int bar = 26;
        // The picture is one pixel wider on each side and one taller at the bottom, and the fill
        // colour shows there as a frame.
        QPixmap picture(body.width() + 2, body.height() + bar + 1);
        picture.fill(QColor(96, 108, 124));
        QPainter p(&picture);
        QLinearGradient shade(0, 0, 0, bar);
        shade.setColorAt(0, QColor(70, 96, 140));
        shade.setColorAt(1, QColor(44, 68, 110));
        p.fillRect(1, 0, body.width(), bar, shade);
        int x = 8;
        const QIcon icon = w->windowIcon();
        // Message boxes get no icon in the caption.
        if (!icon.isNull() && !qobject_cast<QMessageBox*>(w)) {
            p.drawPixmap(x, 5, icon.pixmap(16, 16));
            x += 22;
        }
        QFont f = QApplication::font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(x, 0, body.width() - x - 30, bar), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
        // A drawn close mark at the right of the caption.
        p.drawText(QRect(body.width() - 24, 0, 20, bar), Qt::AlignCenter, QStringLiteral("\u2715"));
        p.drawPixmap(1, bar, body);
        p.end();
        const QString file = folder_ + "/" + name + ".png";
        // The path is printed only when the save succeeds, but shots_ counts every attempt.
        if (picture.save(file)) std::printf("%s\n", qPrintable(file));
        ++shots_;
    }
    void shot(ui::Window& w, const QString& name) { shot(screen_.topLevel(w), name); }
    template <class W = QWidget>
    W* widget(ui::Window& w, const char* control) {
        // qobject_cast gives null when the control's widget is not a W.
        return qobject_cast<W*>(screen_.widget(w, control));
    }
    // Chooses a menu item of the window as a click would.
    void menu(ui::Window& w, const char* item) {
        // Matches the action by its telControl property against the control's number, or else by
        // its text, and triggers the first match.
        const int n = w.feq(item);
        for (QAction* a : screen_.topLevel(w)->findChildren<QAction*>())
            if (a->property("telControl").toInt() == n || a->text() == QString::fromStdString(w.control(n).text())) {
                a->trigger();
                return;
            }
    }

    // Must run before frame.Run(), so that the first wait is already handled by the tour.
    void start() {
        // A window that waits without being at the front of the queue is let through only if its
        // timer is positive, like the frame's clock; any other wait ends the program with code 1
        // instead of leaving it waiting for a person.
        screen_.onWait([this](ui::Window& w) {
            if (!windows_.empty() && windows_.front().first == w.title()) {
                auto act = std::move(windows_.front().second);
                windows_.pop_front();
                act(w);
            } else if (w.timer() <= 0) {
                std::fprintf(stderr, "screenshots: the tour did not expect \"%s\" to wait\n", w.title().c_str());
                std::exit(1);
            }
        });
        // Each dialog takes the next dialog step; an unplanned dialog also ends the program.
        screen_.onDialog([this](QWidget& d) {
            if (dialogs_.empty()) {
                std::fprintf(stderr, "screenshots: the tour did not expect a dialog\n");
                std::exit(1);
            }
            auto act = std::move(dialogs_.front());
            dialogs_.pop_front();
            act(d);
        });
    }
    int shots() const { return shots_; }

private:
    ui::QtScreen& screen_;
    QString folder_;
    std::deque<std::pair<std::string, std::function<void(ui::Window&)>>> windows_;
    std::deque<std::function<void(QWidget&)>> dialogs_;
    int shots_ = 0;
};

void click(QAbstractButton* b) {
    if (b) b->click();
}

void plan(Tour& t) {
    t.onWindow("Menu Administrativo", [&t](ui::Window& w) {
        t.shot(w, "01-marco");
        t.menu(w, "?CLAVES");
    });
    // The first wait sets the user to ADMIN and opens the keyboard, which brings the second wait.
    t.onWindow("Acceso al Sistema", [&t](ui::Window& w) {
        t.widget<QLineEdit>(w, "?GLO:CODUSER")->setText("ADMIN");
        t.shot(w, "02-acceso");
        click(t.widget<QAbstractButton>(w, "?BUTTON48"));
    });
    // Accepting with no password makes fullCheck warn "No ha indicado la clave.", which is the
    // dialog step below; selecting the password afterwards brings a third wait, which cancels.
    t.onWindow("Acceso al Sistema", [&t](ui::Window& w) {
        t.shot(w, "03-acceso-teclado");
        click(t.widget<QAbstractButton>(w, "?BUTTON1"));
    });
    t.onDialog([&t](QWidget& d) {
        t.shot(&d, "04-mensaje-advertencia");
        click(static_cast<QMessageBox&>(d).defaultButton());
    });
    t.onWindow("Acceso al Sistema", [&t](ui::Window& w) { click(t.widget<QAbstractButton>(w, "?BUTTON2")); });
    t.onWindow("Menu Administrativo", [&t](ui::Window& w) { t.menu(w, "?ZONAS"); });
    t.onWindow("Zonas", [&t](ui::Window& w) {
        t.shot(w, "05-zonas");
        click(t.widget<QAbstractButton>(w, "?CHANGE:2"));
    });
    t.onWindow("Modificando una zona", [&t](ui::Window& w) {
        t.shot(w, "06-zona");
        click(t.widget<QAbstractButton>(w, "?CANCEL"));
    });
    // Switching tabs brings another wait of "Zonas", and the next step pictures the list in name
    // order.
    t.onWindow("Zonas", [&t](ui::Window& w) { t.widget<QTabWidget>(w, "?SHEET1")->setCurrentIndex(1); });
    t.onWindow("Zonas", [&t](ui::Window& w) {
        t.shot(w, "07-zonas-por-nombre");
        click(t.widget<QAbstractButton>(w, "?CLOSE"));
    });
    t.onWindow("Menu Administrativo", [&t](ui::Window& w) { t.menu(w, "?PROCESO"); });
    // This step only saves a picture; the next wait the tour expects is the frame's.
    t.onWindow("Procesando registros", [&t](ui::Window& w) { t.shot(w, "08-proceso"); });
    t.onWindow("Menu Administrativo", [&t](ui::Window& w) {
        t.shot(w, "09-marco-tras-proceso");
        t.menu(w, "?EXIT");
    });
    t.onDialog([&t](QWidget& d) {
        t.shot(&d, "10-confirmacion");
        // value(0) gives null when there are no buttons, and click() ignores null.
        click(static_cast<QMessageBox&>(d).buttons().value(0));
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tel-ui-demo");
    QString shots;
    // The check i + 1 < argc guarantees a following argument; if the option is given more than
    // once, the last folder wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (QString(argv[i]) == "--screenshots") shots = QString::fromLocal8Bit(argv[i + 1]);

    // The windows name their pictures as "..\Imagenes\..." from the program's folder.
    QTemporaryDir place;
    // Pictures go to <temp>/Imagenes and the current folder becomes <temp>/Programa, so the
    // windows' "..\Imagenes" paths lead from Programa to the pictures.
    drawImages(place.path() + "/Imagenes");
    QDir().mkpath(place.path() + "/Programa");
    // Made absolute before the current folder changes, or a relative folder would be resolved
    // inside the temporary place.
    if (!shots.isEmpty()) shots = QDir(shots).absolutePath();
    QDir::setCurrent(place.path() + "/Programa");

    ui::QtScreen screen;
    // The tour is always built, but it is planned and started only when a screenshot folder was
    // given.
    Tour tour(screen, shots);
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        plan(tour);
        tour.start();
    }
    demo::Frame frame;
    try {
        // Run returns once the frame closes; an exception is reported and the program exits with
        // 1.
        frame.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tel-ui-demo: %s\n", e.what());
        return 1;
    }
    if (!shots.isEmpty()) std::printf("%d screenshots in %s\n", tour.shots(), qPrintable(shots));
    return 0;
}
