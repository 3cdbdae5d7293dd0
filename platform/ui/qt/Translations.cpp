// Qt's translation catalogues, swapped when the program's language changes.
#include "platform/ui/qt/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "platform/ui/Screen.h"

namespace ui::qt {

void useProgramLanguage() {
    static std::unique_ptr<QTranslator> installed;
    static int language = -1;  // 0 Spanish, 1 English, -1 none installed yet
    const int wanted = englishInterface() ? 1 : 0;
    if (wanted == language || !QCoreApplication::instance()) return;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // the English catalogue is empty: Qt's own texts are English already
    if (installed->load(wanted ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_es"), folder))
        QCoreApplication::installTranslator(installed.get());
    language = wanted;
}

}  // namespace ui::qt
