// One Qt application for a test program, on Qt's offscreen platform with a single screen of
// 1366x768 pixels: the smallest screen every window must fit.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace testsupport {

// `name` is the test program's; the application is made once and never destroyed (objects that
// outlive the tests may still reach it at exit).
inline QApplication& laptop(const char* name) {
    static QApplication* app = [name] {
        const QString config = QDir::temp().filePath(QString(name) + "-laptop.json");
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        static int argc = 1;
        static QByteArray program(name);
        static char* argv[] = {program.data(), nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace testsupport
