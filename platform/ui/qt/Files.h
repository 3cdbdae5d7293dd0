// File names as the suite's windows give them ("..\Imagenes\Proximo.ico", relative to the
// program's folder, in any letter case) found on this system, and file masks
// ("Imágenes|*.jpg;*.png|Todos|*.*") as Qt's file dialogs take them.
#pragma once

#include <QIcon>
#include <QString>
#include <string>

namespace ui::qt {

// The existing file a window names, relative to the current folder (the program's folder)
// unless absolute; backslashes separate folders and each name matches in any letter case.
// Empty when there is no such file.
QString findFile(const std::string& name);

// The icon in a file a window names; a null icon when there is no such file.
QIcon fileIcon(const std::string& name);

// The chooser's filter for the runtime's masks: pairs of a description and patterns
// separated by ';'. "*.*" means every file.
QString fileFilter(const std::string& masks);

}  // namespace ui::qt
