// File names as the suite's windows give them ("..\Imagenes\Proximo.ico", relative to the
// program's folder, in any letter case) found on this system, and file masks
// ("Imágenes|*.jpg;*.png|Todos|*.*") as Qt's file dialogs take them.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <string>

namespace ui::qt {

// The existing file a window names, relative to the current folder (the program's folder)
// unless absolute; backslashes separate folders and each name matches in any letter case.
// Empty when there is no such file.
QString findFile(const std::string& name);

// The picture a window names: the installation's own file when there is one (as findFile), else
// the picture the suite ships under that name (its last part, in any letter case and whatever
// its extension: "..\Imagenes\Proximo.ico" is the shipped "proximo"). Empty when neither exists.
QString imageFile(const std::string& name);
// The picture in `file` (from imageFile) drawn at `size`: drawings scale without blur, other
// pictures are read as they are.
QPixmap imagePixmap(const QString& file, QSize size);

// The icon in a picture a window names; a null icon when there is no such picture.
QIcon fileIcon(const std::string& name);

// The chooser's filter for the runtime's masks: pairs of a description and patterns
// separated by ';'. "*.*" means every file.
QString fileFilter(const std::string& masks);

}  // namespace ui::qt
