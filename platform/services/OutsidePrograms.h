// Starting outside programs: the customer pole display "Lucerno.exe", the transfer program
// "Vodirozo.exe", the calculator, the suite's other programs, a document's default viewer. A
// program is started with an argument vector, never through a shell, and is found under the
// program folder; one that cannot be started gives a clear message (or a code to the caller).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// Run codes of a start, as the runtime reports them.
inline constexpr int RunStarted = 0;
inline constexpr int RunNotFound = -4;   // no such program
inline constexpr int RunFailed = -1;     // found but could not be started

struct RunOptions {
    bool wait = false;                         // wait until it ends
    std::optional<std::string> standardInput;  // bytes written to its standard input, then closed
    std::vector<std::pair<std::string, std::string>> environment;  // added to the child's only
    std::filesystem::path folder;              // where to look first (default: the program folder)
};

struct RunResult {
    int code = RunNotFound;   // RunStarted, RunNotFound or RunFailed
    int exitStatus = -1;      // when waited for: the program's exit status
    std::filesystem::path program;  // the file started
    std::string reason;             // why it could not be started (the system's text)
    bool started() const { return code == RunStarted; }
};

// The folder programs are looked for in first (the program folder); the current folder until set.
void setProgramFolder(const std::filesystem::path& folder);
std::filesystem::path programFolder();

// Where `name` is: a path with a folder is taken as it is; a bare name is looked for in the
// program folder, then (for programs of the system such as "xdg-open") on the PATH. A Windows
// name ("Lucerno.exe") is also found without its ".exe" and whatever the case of its extension.
std::optional<std::filesystem::path> findProgram(const std::string& name,
                                                 const std::filesystem::path& folder = {});
// Where `name` (a bare name) is in `folder` only, never on the PATH: for programs that are handed
// secrets on their command line, which must not be started from wherever the PATH points.
std::optional<std::filesystem::path> findProgramIn(const std::string& name, const std::filesystem::path& folder);

// Starts `name` with `args`. Without wait the child is reaped in the background.
RunResult run(const std::string& name, const std::vector<std::string>& args = {}, const RunOptions& options = {});

// As run, and when it could not be started shows "No se pudo iniciar el programa ..." with the
// reason (caption "Mensaje de Error").
RunResult runReporting(const std::string& name, const std::vector<std::string>& args = {},
                       const RunOptions& options = {});

// The message shown for a program that could not be started.
std::string cannotStartText(const std::string& name, const RunResult& r);

// Starts the system's calculator ("CALC.EXE" in the program folder, else a calculator of this
// desktop); when none can be started, says so (caption "Mensaje de Error").
RunResult runCalculator(const RunOptions& options = {});

// Opens a document or a web address with the desktop's default handler (trailing blanks removed,
// at most 255 characters); the result is not examined.
void AbreDocumento(const std::string& target);

}  // namespace services
