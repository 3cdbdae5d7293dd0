// Starting outside programs: the customer pole display "Lucerno.exe", the transfer program
// "Vodirozo.exe", the calculator, the suite's other programs, a document's default viewer. A
// program is started with an argument vector, never through a shell; the suite's own programs are
// found in the program folder (the folder of the running program), programs of the system (the
// desktop's opener, a calculator) in the system's folders only, and neither ever in the current
// folder or through the PATH. One that cannot be started gives a clear message (or a code to the
// caller).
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
    bool systemProgram = false;                // a program of the system: in the system's folders only
    std::optional<std::string> standardInput;  // bytes written to its standard input, then closed
    std::vector<std::pair<std::string, std::string>> environment;  // added to the child's only
    std::filesystem::path folder;              // where to look (default: the program folder)
};

struct RunResult {
    int code = RunNotFound;   // RunStarted, RunNotFound or RunFailed
    int exitStatus = -1;      // when waited for: the program's exit status
    std::filesystem::path program;  // the file started
    std::string reason;             // why it could not be started (the system's text)
    bool started() const { return code == RunStarted; }
};

// The folder the suite's programs are found in: the folder of the running program unless set
// (tests set their own); never the current folder.
void setProgramFolder(const std::filesystem::path& folder);
std::filesystem::path programFolder();

// The folders programs of the system are found in: /usr/local/bin, /usr/bin and /bin unless set
// (tests set their own; an empty list restores these).
void setSystemProgramFolders(std::vector<std::filesystem::path> folders);

// Where the suite's program `name` is: a full path is taken as it is (a relative one names
// nothing); a bare name is looked for in `folder`, by default the program folder, and nowhere else. A Windows name
// ("Lucerno.exe") is also found without its ".exe" and whatever the case of its extension.
std::optional<std::filesystem::path> findProgram(const std::string& name,
                                                 const std::filesystem::path& folder = {});
// Where the program of the system `name` (a bare name: "xdg-open") is in the system's folders.
std::optional<std::filesystem::path> findSystemProgram(const std::string& name);
// Where `name` (a bare name) is in `folder` only.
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
// desktop from the system's folders); when none can be started, says so (caption "Mensaje de
// Error").
RunResult runCalculator(const RunOptions& options = {});

// The desktop's opener of documents and web addresses, a program of the system.
inline constexpr const char* DesktopOpener = "xdg-open";
// Starts the desktop's opener on `target` (a file or a web address) without waiting.
RunResult openWithDesktop(const std::string& target);

// Opens a document or a web address with the desktop's default handler (trailing blanks removed,
// at most 255 characters); the result is not examined.
void AbreDocumento(const std::string& target);

}  // namespace services
