// The importer's main procedure.
#include "importer/ProgramMain.h"

#include "common/Globals.h"
#include "common/ModuleLibraries.h"
#include "common/RuntimeTexts.h"
#include "common/Settings.h"
#include "dictionary/Families.h"
#include "importer/Globals.h"
#include "importer/Main_Administrativo.h"
#include "importer/Texts.h"
#include "platform/core/ErrorManager.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/services/IniManager.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/Procedures.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace sefrandel {
namespace {

// Connects the suite's tables to the database the settings file names; false (after a message)
// when the settings do not name one.
bool connectDatabase(const std::filesystem::path& folder) {
    const auto file = folder / common::SettingsFileName;
    const auto settings = data::readConnectionSettings(file);
    if (!data::complete(settings)) {
        ui::error(std::string(texts::NoDatabase) + file.string() + std::string(texts::NoDatabaseEnd));
        return false;
    }
    data::setProgramFolder(folder);
    data::useConnection(settings);
    return true;
}

}  // namespace

int ProgramMain(const std::filesystem::path& programFolder) {
    services::IniManager ini;
    ini.Init(programFolder / texts::ProgramIniFile);
    common::installRuntimeTexts();

    // What the shared library gives the program: its folder, the Enter-as-Tab flag, its entries.
    common::GLO.RUTAPROG = programFolder.string();
    ui::setEnterAsTabFlag([] { return common::GLO.ENTER == 1; });
    common::installModuleStandIns();
    services::call("QORGLOBAL:INIT");

    dict::installCatalogue();
    data::DctInit();
    GLO.IMPORTACIONINCOMPLETA = 0;
    int status = 1;
    if (connectDatabase(programFolder) && RunMain_Administrativo()) status = GLO.IMPORTACIONINCOMPLETA == 1 ? 2 : 0;

    ini.Update();
    services::call("QORGLOBAL:KILL");
    ini.Kill();
    data::DctKill();
    return status;
}

}  // namespace sefrandel
