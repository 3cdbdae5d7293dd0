// Starting the administrative, accounting and payroll programs for the signed-in user.
#include "portal/ProgramLaunch.h"

#include "common/Globals.h"
#include "common/HandOver.h"

namespace ordanel {

using common::GLO;

namespace {

std::vector<std::filesystem::path>& suiteFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

Launcher defaultLauncher() {
    return [](const std::string& program, const std::vector<std::string>& args, const services::RunOptions& o) {
        return services::runReporting(program, args, o);
    };
}

}  // namespace

Launcher& launcher() {
    static Launcher l = defaultLauncher();
    return l;
}

void resetLauncher() { launcher() = defaultLauncher(); }

void setSuiteProgramFolders(std::vector<std::filesystem::path> folders) { suiteFolders() = std::move(folders); }

std::filesystem::path suiteProgram(const std::string& subfolder, const std::string& name) {
    // Never from the current folder or the PATH: the programs get the password (on their standard
    // input or their command line), so only the suite's own folders may provide them.
    const std::filesystem::path first = services::programFolder() / subfolder;
    std::error_code ec;
    if (std::filesystem::is_directory(first, ec))
        if (auto p = services::findProgramIn(name, first)) return *p;
    if (auto p = services::findProgramIn(name, services::programFolder())) return *p;
    for (const auto& folder : suiteFolders())
        if (auto p = services::findProgramIn(name, folder)) return *p;
    return first / name;
}

services::RunResult LanzaAdministrativo() {
    services::RunOptions o;
    // the user code and the password go through the child's standard input, read once by it
    o.standardInput = common::encodeHandOver({GLO.CODUSER.str(), GLO.CLAVE.str()});
    o.environment.emplace_back(common::HandOverVariable, common::HandOverOnStdin);
    return launcher()(suiteProgram("TAdm", "Calvento.exe").string(), {}, o);
}

services::RunResult LanzaContabilidad() {
    return launcher()(suiteProgram("TCon", "CalventoContab.exe").string(),
                      {GLO.CODUSER.str(), GLO.CLAVE.str() + ",0,1"}, {});
}

services::RunResult LanzaNomina() {
    return launcher()(suiteProgram("TNom", "CalventoNomina.exe").string(), {GLO.CODUSER.str(), GLO.CLAVE.str() + ",1"},
                      {});
}

}  // namespace ordanel
