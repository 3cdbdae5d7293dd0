// One Qt application for a test program, on Qt's offscreen platform with a single screen of
// 1366x768 pixels: the smallest screen every window must fit.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryFile>

namespace testsupport {

// The offscreen platform says so each time a window asks it for what it does not do: those lines,
// and its note on the runtime folder, are left out of the tests' output.
inline void quietOffscreenPlatform() {
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text.startsWith(QStringLiteral("This plugin does not support")) ||
                text.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
                return;
            if (previous) previous(type, context, text);
        });
}

// `name` is the test program's; the application is made once and never destroyed (objects that
// outlive the tests may still reach it at exit). An application the program made already is the
// one used.
inline QApplication& laptop(const char* name) {
    static QApplication* app = [name] {
        quietOffscreenPlatform();
        // a file of this process's own: ctest runs the cases of one program side by side, and one
        // case must never read the screen while another writes it
        static QTemporaryFile f(QDir::temp().filePath(QString(name) + "-laptop-XXXXXX.json"));
        if (f.open()) {
            f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            f.flush();
        }
        const QString config = f.fileName();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return running;
        static int argc = 1;
        static QByteArray program(name);
        static char* argv[] = {program.data(), nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace testsupport
