// The toolkit's own texts (the labels and buttons of file choosers, the print preview and the
// printer dialog, the context menus of entries) in the program's language: Qt's Spanish
// translations, or its English ones while the program shows English.
#pragma once

namespace ui::qt {

// Installs the toolkit's translations for the language the program shows now; does nothing when
// they are already the ones installed. The translations are Debian's (qt6-translations-l10n);
// without them the toolkit's texts stay as Qt writes them.
void useProgramLanguage();

}  // namespace ui::qt
