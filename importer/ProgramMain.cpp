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
#include "platform/data/sql/Connection.h"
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
    // A batch of an import looks up, before it writes, what another station importing at the same
    // time may have just added or changed (the customer its documents belong to, a product or a
    // balance to add to): the look-up must see what that station committed. At MariaDB's own
    // isolation a batch reads the database as it stood at the batch's first read: a customer whose
    // adding it found already there (a key sees every committed row) would be missing for its
    // documents, and a balance or stock found changed by another station would read the same old
    // row again. Reading committed rows keeps the rest sound: a key refuses a record added twice, a
    // record is written back only over the copy that was read (else read again), and the document
    // numbers are read locked. Locking every row looked up instead would hold a batch's customers
    // until it commits, and two stations meeting them in opposite orders would undo each other's
    // batches over and over.
    data::sql::setReadCommitted(true);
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
