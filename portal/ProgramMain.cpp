// The portal's program main.
#include "portal/ProgramMain.h"

#include "common/Globals.h"
#include "common/RuntimeTexts.h"
#include "dictionary/Families.h"
#include "platform/core/Request.h"
#include "platform/data/Connections.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/services/IniManager.h"
#include "platform/services/OutsidePrograms.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowManager.h"
#include "portal/Main_Administrativo.h"
#include "portal/PortalGlobals.h"
#include "portal/PortalSettings.h"

namespace ordanel {

using common::DCT;
using common::GLO;

namespace {

services::IniManager& iniManager() {
    static services::IniManager ini;
    return ini;
}

}  // namespace

void ProgramStart(const std::filesystem::path& programFolder) {
    common::resetGlobals();
    resetPortalGlobals();
    GLO.RUTAPROG = programFolder.string();
    iniManager().Init(programIniFile());
    services::setProgramIni(&iniManager());
    common::installRuntimeTexts();
    ui::setEnterAsTabFlag([] { return GLO.ENTER == 1; });
    ui::setEnglishFlag([] { return DCT.LANGUAGE == 1; });
    data::setProgramFolder(programFolder);
    dict::installCatalogue();
    data::DctInit();
    LeeCredenciales();
}

void ProgramEnd() {
    iniManager().Update();
    services::setProgramIni(nullptr);
    iniManager().Kill();
    if (data::hasTables()) data::DctKill();
    data::closeThreadConnections();
}

int ProgramMain(const std::filesystem::path& programFolder) {
    ProgramStart(programFolder);
    const bool opened = RunMain_Administrativo();
    ProgramEnd();
    return opened ? 0 : 1;
}

}  // namespace ordanel
