// Finding the files windows name, and file masks for the choosers.
#include "platform/ui/qt/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// The shipped pictures are compiled into the library; this brings them in wherever it is linked.
static void loadShippedImages() { Q_INIT_RESOURCE(images); }

namespace ui::qt {

// Returns at once when the name exists exactly as given; otherwise it walks the path from the root
// or the current folder, matching each part in any letter case.
QString findFile(const std::string& name) {
    QString path = QString::fromStdString(name).trimmed();
    if (path.isEmpty()) return {};
    path.replace(u'\\', u'/');
    if (QFileInfo(path).isFile()) return QFileInfo(path).absoluteFilePath();
    // Walk the path one name at a time, matching each in any letter case.
    QDir dir = QDir::isAbsolutePath(path) ? QDir::root() : QDir::current();
    // Empty parts are skipped, so doubled or trailing slashes change nothing.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (part == QStringLiteral(".")) continue;
        if (part == QStringLiteral("..")) {
            // Going above the root fails the whole search.
            if (!dir.cdUp()) return {};
            continue;
        }
        QString found;
        // Only the last part may match a file, and every earlier part must match a folder; hidden
        // entries count for both.
        const auto filters = last ? QDir::Files : (QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : dir.entryList(filters | QDir::Hidden)) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty()) return {};
        if (last) return QFileInfo(dir.filePath(found)).absoluteFilePath();
        if (!dir.cd(found)) return {};
    }
    // Reached only when every part was "." or "..", as in "../..": a folder is never returned.
    return {};
}

QString imageFile(const std::string& name) {
    if (QString found = findFile(name); !found.isEmpty()) return found;
    QString base = QString::fromStdString(name).trimmed();
    base.replace(u'\\', u'/');
    base = base.section(u'/', -1);
    // The extension is cut at the last dot, so "b.c.png" becomes "b.c"; a name starting with its
    // only dot, such as ".png", stays whole.
    if (const qsizetype dot = base.lastIndexOf(u'.'); dot > 0) base.truncate(dot);
    if (base.isEmpty()) return {};
    // The static makes the resources load on the first call only.
    static const bool loaded = (loadShippedImages(), true);
    (void)loaded;
    const QString shipped = QStringLiteral(":/imagenes/") + base.toLower() + QStringLiteral(".svg");
    return QFile::exists(shipped) ? shipped : QString();
}

QPixmap imagePixmap(const QString& file, QSize size) {
    if (file.isEmpty()) return {};
    // Only drawings with a usable size are rendered at that size; any other picture keeps its own
    // size.
    if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) && size.isValid() && !size.isEmpty())
        return QIcon(file).pixmap(size);
    return QPixmap(file);
}

QIcon fileIcon(const std::string& name) {
    const QString path = imageFile(name);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

QString fileFilter(const std::string& masks) {
    const QStringList parts = QString::fromStdString(masks).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            patterns << (p == u"*.*" ? QStringLiteral("*") : p);
        }
        // A pair whose patterns are all empty adds no filter.
        if (patterns.isEmpty()) continue;
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(")");
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace ui::qt
