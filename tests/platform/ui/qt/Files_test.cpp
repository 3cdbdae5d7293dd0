// Files the windows name in the original's form ("..\Imagenes\Proximo.ico") are found on a
// case-sensitive system whatever the letter case, and masks become chooser filters.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtRun.h"
#include "platform/ui/qt/Files.h"

using ui::qt::fileFilter;
using ui::qt::findFile;

TEST(Files, WindowsNamesAreFoundInAnyLetterCaseFromTheProgramFolder) {
    QTemporaryDir place;
    QDir(place.path()).mkpath("Imagenes");
    QDir(place.path()).mkpath("Programa");
    QFile(place.filePath("Imagenes/Proximo.ico")).open(QIODevice::WriteOnly);
    const QString before = QDir::currentPath();
    QDir::setCurrent(place.filePath("Programa"));
    const QString expected = QFileInfo(place.filePath("Imagenes/Proximo.ico")).absoluteFilePath();
    EXPECT_EQ(findFile("..\\Imagenes\\Proximo.ico"), expected);
    EXPECT_EQ(findFile("..\\IMAGENES\\proximo.ICO"), expected);
    EXPECT_EQ(findFile("../imagenes/proximo.ico"), expected);
    EXPECT_TRUE(findFile("..\\Imagenes\\Anterior.ico").isEmpty());
    EXPECT_TRUE(findFile("").isEmpty());
    EXPECT_TRUE(findFile("..\\Imagenes").isEmpty()) << "a folder is not a file";
    QDir::setCurrent(before);
}

TEST(Files, MasksBecomeFilters) {
    EXPECT_EQ(fileFilter("Imágenes|*.jpg;*.png|Todos|*.*"), "Imágenes (*.jpg *.png);;Todos (*)");
    EXPECT_EQ(fileFilter("Texto|*.txt"), "Texto (*.txt)");
    EXPECT_EQ(fileFilter(""), "");
}

TEST(Files, EveryPictureTheWindowsNameIsShippedAndDraws) {
    // names as the windows give them, in their letter case, from a folder with no pictures of its own
    const char* names[] = {
        "..\\Imagenes\\ravico2.ico", "..\\Imagenes\\Ordanel.ico", "..\\Imagenes\\Calvento.ico",
        "..\\Imagenes\\SQL_Telmaris.ico", "\\Calvento9\\Imagenes\\SQL_Telmaris.ico", "..\\Imagenes\\Telmaris.ico",
        "..\\Imagenes\\proximo.ico", "..\\Imagenes\\Proximo.ico", "..\\Imagenes\\Anterior.ico",
        "..\\Imagenes\\globo.ico", "WAOK.ICO", "WACANCEL.ICO", "..\\Imagenes\\aceptar.ico", "..\\Imagenes\\cancel.ico",
        "..\\Imagenes\\tecladocompletoCLIENTE.JPG", "..\\Imagenes\\TecladoNumerico2.JPG",
        "..\\Imagenes\\HYBRID_MENU_AZULWORD_1.jpg", "..\\Imagenes\\FlechaLeft.png", "..\\Imagenes\\Procesos.JPG",
        "..\\Imagenes\\Administrativo.png", "..\\Imagenes\\Contabilidad.png", "..\\Imagenes\\Nomina.png",
        "..\\Imagenes\\Usuarios.png", "..\\Imagenes\\Agenda.png", "..\\Imagenes\\Contactos.png",
        "..\\Imagenes\\Salir.png", "..\\Imagenes\\Venezuela.JPG", "..\\Imagenes\\Colombia.JPG",
        "..\\Imagenes\\Mexico.JPG", "..\\Imagenes\\Panama.JPG", "..\\Imagenes\\Peru.JPG", "..\\Imagenes\\Honduras.JPG",
        "..\\Imagenes\\RepDominicana.JPG", "..\\Imagenes\\Argentina.JPG", "..\\Imagenes\\Chile.JPG",
        "..\\Imagenes\\Ecuador.JPG", "..\\Imagenes\\Salvador.JPG", "..\\Imagenes\\Guatemala.JPG",
        "..\\Imagenes\\Nicaragua.JPG", "..\\Imagenes\\Paraguay.JPG", "..\\Imagenes\\Uruguay.JPG",
        "..\\Imagenes\\PtoRico.JPG", "..\\Imagenes\\Aruba.JPG", "..\\Imagenes\\Curacao.JPG",
        "..\\Imagenes\\Costarica.JPG", "..\\Imagenes\\Espania.JPG"};
    uiqt::app();
    QTemporaryDir place;
    const QString before = QDir::currentPath();
    QDir::setCurrent(place.path());
    for (const char* name : names) {
        const QString file = ui::qt::imageFile(name);
        EXPECT_FALSE(file.isEmpty()) << name << " is not shipped";
        EXPECT_FALSE(ui::qt::imagePixmap(file, QSize(32, 24)).isNull()) << name << " does not draw";
        EXPECT_FALSE(ui::qt::fileIcon(name).isNull()) << name;
    }
    EXPECT_TRUE(ui::qt::imageFile("..\\Imagenes\\NoExiste.jpg").isEmpty());
    // a picture of the installation's own, beside the program, is shown instead of the shipped one
    QDir(place.path()).mkpath("Imagenes");
    QDir(place.path()).mkpath("Programa");
    QFile(place.filePath("Imagenes/Salir.png")).open(QIODevice::WriteOnly);
    QDir::setCurrent(place.filePath("Programa"));
    EXPECT_EQ(ui::qt::imageFile("..\\Imagenes\\Salir.png"), QFileInfo(place.filePath("Imagenes/Salir.png")).absoluteFilePath());
    QDir::setCurrent(before);
}
