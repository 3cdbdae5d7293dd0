// The administrative program's main procedure.
#include "admin/shell/ProgramMain.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/NotificationWindows.h"
#include "admin/catalogues/SequenceWindows.h"
#include "admin/parameters/ParameterWindows.h"
#include "admin/parameters/PosWindows.h"
#include "admin/shell/MainFrame.h"
#include "admin/shell/ShellDialogs.h"
#include "admin/shell/StandIns.h"
#include "admin/shell/Usuarios.h"
#include "common/Countries.h"
#include "common/Globals.h"
#include "common/ModuleLibraries.h"
#include "common/RuntimeTexts.h"
#include "common/Settings.h"
#include "dictionary/Families.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Text1252.h"
#include "platform/core/Request.h"
#include "platform/data/ConnectionSettings.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/services/IniManager.h"
#include "platform/services/NotificationClient.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/services/ReportFormatter.h"
#include "platform/services/WorkerThreads.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowManager.h"

namespace calvento {

using common::DCT;
using common::GLO;

const char* countryName(const std::string& prefix) {
    const common::Country* c = common::findCountry(prefix);
    return c ? c->name : "";
}

namespace {

// Connects the suite's tables to the database the settings file names; false (after a message)
// when the settings do not name one.
bool connectDatabase(const std::filesystem::path& folder) {
    const auto settings = data::readConnectionSettings(folder / common::SettingsFileName);
    if (!data::complete(settings)) {
        ui::error("Faltan los datos de conexión a la base de datos en " + (folder / common::SettingsFileName).string() +
                  ".|Inicie el sistema desde Ordanel para indicarlos.");
        return false;
    }
    data::setProgramFolder(folder);
    data::useConnection(settings);
    return true;
}

}  // namespace

void installProgramProcedures() {
    common::installModuleStandIns();
    installShellProcedures();
    installShellDialogs();
    installUserWindows();
    catalogues::installCatalogueWindows();  // the catalogue windows built so far replace their stand-ins
    catalogues::installSequenceWindows();
    installParameterWindows();
    installPosWindows();
}

int ProgramMain(std::optional<common::HandOver> handOver) {
    const std::filesystem::path folder = std::filesystem::current_path();
    // Program-wide objects: the report formatter's style, the program's INI file.
    services::ReportStyle style;
    services::IniManager ini;
    core::ErrorManager& errors = core::errors();

    ini.Init(folder / ProgramIniFile);
    services::setProgramIni(&ini);
    common::installRuntimeTexts();
    services::FRB().STYLECLASS = &style;
    // the notification service over https, unless the installation says plain http
    services::setNotificationPlainHttp([] {
        const std::string protocolo(core::clipUtf8(common::readSetting(
            common::settingsFile(), catalogues::SectionNotificaciones, catalogues::KeyProtocolo, "")));
        return core::upperUtf8(protocolo) == "HTTP";
    });
    ui::setEnterAsTabFlag([] { return GLO.ENTER == 1; });
    ui::setEnglishFlag([] { return DCT.LANGUAGE == 1; });

    // The suite's tables, as the shared library holds them, on this (the main) thread.
    dict::installCatalogue();
    data::DctInit();
    const bool connected = connectDatabase(folder);

    installProgramProcedures();
    common::initModules(errors, ini);

    int result = 1;
    if (connected) {
        DCT.PAISINSTALACION =
            common::readSetting(common::settingsFile(), common::SectionSistemas, common::key::Pais);
        Main_Administrativo::PAISNAME = countryName(DCT.PAISINSTALACION.str());
        RunMain_Administrativo(std::move(handOver));
        result = core::GLOBALRESPONSE == 3 ? 1 : 0;
    }

    ini.Update();
    common::killModules();
    services::setProgramIni(nullptr);
    ini.Kill();
    services::joinThreads();
    services::FRB().STYLECLASS = nullptr;
    data::DctKill();
    return result;
}

}  // namespace calvento
