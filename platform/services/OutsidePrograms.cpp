// Outside programs started with an argument vector (posix_spawn), never through a shell.
#include "platform/services/OutsidePrograms.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Text1252.h"
#include "platform/ui/Messages.h"

extern char** environ;

namespace services {

namespace {

std::mutex folderMutex;
std::filesystem::path folder_;
std::vector<std::filesystem::path> systemFolders_;

const std::vector<std::filesystem::path>& defaultSystemFolders() {
    static const std::vector<std::filesystem::path> folders = {"/usr/local/bin", "/usr/bin", "/bin"};
    return folders;
}

// The folder of the running program's own file.
std::filesystem::path runningProgramFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("/nonexistent") : self.parent_path();
}

bool executable(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The names a program may have here: as given and, for a Windows program, without ".exe".
std::vector<std::string> candidates(const std::string& name) {
    std::vector<std::string> out{name};
    if (name.size() > 4 && upper(name.substr(name.size() - 4)) == ".EXE") out.push_back(name.substr(0, name.size() - 4));
    return out;
}

std::optional<std::filesystem::path> inFolder(const std::filesystem::path& dir, const std::vector<std::string>& names) {
    for (const auto& n : names)
        if (executable(dir / n)) return dir / n;
    // the same names whatever their case ("LUCERNO.EXE", "lucerno")
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = upper(entry.path().filename().string());
        for (const auto& n : names)
            if (file == upper(n) && executable(entry.path())) return entry.path();
    }
    return std::nullopt;
}

}  // namespace

void setProgramFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(folderMutex);
    folder_ = folder;
}

void setSystemProgramFolders(std::vector<std::filesystem::path> folders) {
    std::lock_guard lock(folderMutex);
    systemFolders_ = std::move(folders);
}

std::filesystem::path programFolder() {
    std::lock_guard lock(folderMutex);
    if (folder_.empty()) return runningProgramFolder();
    return folder_;
}

std::optional<std::filesystem::path> findProgram(const std::string& name, const std::filesystem::path& folder) {
    if (name.empty()) return std::nullopt;
    // A Windows path ("C:\...\TabTip.EXE") names nothing on this system.
    if (name.find('\\') != std::string::npos) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        // a path from the current folder is never taken
        if (std::filesystem::path(name).is_absolute() && executable(name)) return std::filesystem::path(name);
        return std::nullopt;
    }
    return inFolder(folder.empty() ? programFolder() : folder, candidates(name));
}

std::optional<std::filesystem::path> findSystemProgram(const std::string& name) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos) return std::nullopt;
    std::vector<std::filesystem::path> folders;
    {
        std::lock_guard lock(folderMutex);
        folders = systemFolders_.empty() ? defaultSystemFolders() : systemFolders_;
    }
    for (const auto& dir : folders)
        if (executable(dir / name)) return dir / name;
    return std::nullopt;
}

std::optional<std::filesystem::path> findProgramIn(const std::string& name, const std::filesystem::path& folder) {
    if (name.empty() || folder.empty() || name.find_first_of("/\\") != std::string::npos) return std::nullopt;
    return inFolder(folder, candidates(name));
}

RunResult run(const std::string& name, const std::vector<std::string>& args, const RunOptions& options) {
    RunResult r;
    const auto program = options.systemProgram ? findSystemProgram(name) : findProgram(name, options.folder);
    if (!program) {
        r.code = RunNotFound;
        r.reason = "no se encuentra";
        return r;
    }
    r.program = *program;

    std::vector<std::string> argvText{program->string()};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        bool replaced = false;
        for (const auto& [k, v] : options.environment)
            if (entry.substr(0, entry.find('=')) == k) replaced = true;
        if (!replaced) envText.emplace_back(entry);
    }
    for (const auto& [k, v] : options.environment) envText.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The child gets standard input, output and error and nothing else of the suite's: not its
    // database connection, its files, or the pipe of a program another thread starts at the same
    // moment (the pipe is close-on-exec, and every descriptor above 2 is closed in the child).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int fds[2] = {-1, -1};
    if (options.standardInput) {
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            r.code = RunFailed;
            r.reason = std::strerror(errno);
            return r;
        }
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);  // the copy on 0 is not close-on-exec
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program->c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (options.standardInput) {
        if (rc == 0) {
            // The read end stays open here until the bytes are written, so the write cannot fail
            // for a child that has already gone; a hand-over is far smaller than a pipe's buffer.
            const std::string& bytes = *options.standardInput;
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
        }
        ::close(fds[1]);
        ::close(fds[0]);
    }
    if (rc != 0) {
        r.code = RunFailed;
        r.reason = std::strerror(rc);
        return r;
    }
    r.code = RunStarted;
    if (options.wait) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        r.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        // Not waited for: reaped in the background so it leaves nothing behind.
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    return r;
}

std::string cannotStartText(const std::string& name, const RunResult& r) {
    if (r.code == RunNotFound)
        return "No se pudo iniciar el programa \"" + name + "\": no se encuentra en la carpeta del programa.";
    return "No se pudo iniciar el programa \"" + name + "\": " + r.reason + ".";
}

RunResult runReporting(const std::string& name, const std::vector<std::string>& args, const RunOptions& options) {
    RunResult r = run(name, args, options);
    if (!r.started()) ui::error(cannotStartText(name, r));
    return r;
}

RunResult runCalculator(const RunOptions& options) {
    // its Windows name first, then the calculators of this desktop
    RunResult r = run("CALC.EXE", {}, options);
    if (r.started()) return r;
    RunOptions system = options;
    system.systemProgram = true;
    for (const char* calc : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        r = run(calc, {}, system);
        if (r.started()) return r;
    }
    ui::error(cannotStartText("CALC.EXE", RunResult{}));
    return RunResult{};
}

RunResult openWithDesktop(const std::string& target) {
    RunOptions o;
    o.systemProgram = true;
    return run(DesktopOpener, {target}, o);
}

void AbreDocumento(const std::string& target) {
    std::string text(core::clipUtf8(target));
    if (text.size() > 255) text.resize(255);
    openWithDesktop(text);
}

}  // namespace services
