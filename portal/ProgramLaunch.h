// How the tiles of the portal start the suite's programs with the signed-in user, each as a
// separate process the portal does not wait for: the administrative program gets the user through
// the hand-over channel (never on its command line); the accounting and payroll programs, peers
// that read their command line, get the user code and the password there.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/OutsidePrograms.h"

namespace ordanel {

// Starts a program; the default shows a message when it cannot be started. Tests replace it.
using Launcher = std::function<services::RunResult(const std::string& program, const std::vector<std::string>& args,
                                                   const services::RunOptions& options)>;
Launcher& launcher();
void resetLauncher();

// Folders where the suite's programs are also looked for, after the program folder (the portal's
// own): the folders they were built in.
void setSuiteProgramFolders(std::vector<std::filesystem::path> folders);

// Where a tile's program is: `subfolder`/`name` under the program folder, else `name` in the
// program folder, else in the suite's folders; never in the current folder or on the PATH. When
// found nowhere, the first path (its start then fails with its message).
std::filesystem::path suiteProgram(const std::string& subfolder, const std::string& name);

// The three launches, with GLO:CODUSER and GLO:CLAVE as they are held.
services::RunResult LanzaAdministrativo();
services::RunResult LanzaContabilidad();
services::RunResult LanzaNomina();

}  // namespace ordanel
