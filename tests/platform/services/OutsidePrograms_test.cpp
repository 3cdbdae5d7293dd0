// Outside programs started with an argument vector, found under the program folder (Windows names
// too), with standard input and environment for the child only and no other descriptor of the
// suite's, and a clear message when one cannot be started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/services/OutsidePrograms.h"
#include "platform/ui/HeadlessScreen.h"

namespace {

class OutsidePrograms : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tel-programs-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        services::setProgramFolder(folder);
    }
    void TearDown() override {
        services::setProgramFolder({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A program that writes its arguments, its standard input and one variable to files.
    void script(const std::string& name) {
        const auto p = folder / name;
        std::ofstream(p) << "#!/bin/sh\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n"
                            "cat > \"$(dirname \"$0\")/stdin.txt\"\n"
                            "printf '%s' \"$TEL_PRUEBA\" > \"$(dirname \"$0\")/env.txt\"\n"
                            "exit 7\n";
        ::chmod(p.c_str(), 0755);
    }
    std::string read(const char* file) {
        std::ifstream in(folder / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path folder;
};

TEST_F(OutsidePrograms, AWindowsNameIsFoundAndGetsItsArgumentsUntouchedByAnyShell) {
    script("lucerno");
    services::RunOptions o;
    o.wait = true;
    const auto r = services::run("Lucerno.exe", {"Muestra/        0.00/1/* CAJA CERRADA *", "$(rm -rf /); `x`"}, o);
    ASSERT_TRUE(r.started());
    EXPECT_EQ(r.exitStatus, 7);
    EXPECT_EQ(read("args.txt"), "Muestra/        0.00/1/* CAJA CERRADA *\n$(rm -rf /); `x`\n");
}

TEST_F(OutsidePrograms, StandardInputAndEnvironmentReachTheChildOnly) {
    script("calvento");
    ::unsetenv("TEL_PRUEBA");
    services::RunOptions o;
    o.wait = true;
    o.standardInput = "ADMIN\nclave\n";
    o.environment = {{"TEL_PRUEBA", "stdin"}};
    ASSERT_TRUE(services::run("calvento", {}, o).started());
    EXPECT_EQ(read("stdin.txt"), "ADMIN\nclave\n");
    EXPECT_EQ(read("env.txt"), "stdin");
    EXPECT_EQ(std::getenv("TEL_PRUEBA"), nullptr);
}

// A started program gets standard input, output and error, and none of the suite's other open
// descriptors (its database connection, its files): each one is closed in the child, whether the
// suite opened it to be inherited or not.
TEST_F(OutsidePrograms, AStartedProgramInheritsNoDescriptorButTheStandardOnes) {
    const auto p = folder / "listafds";
    std::ofstream(p) << "#!/bin/sh\nexec ls -l /proc/self/fd > \"$(dirname \"$0\")/fds.txt\"\n";
    ::chmod(p.c_str(), 0755);
    // as a database connection's socket is: open without close-on-exec
    const auto held = folder / "conexion.txt";
    std::ofstream(held) << "x";
    const int connection = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(connection, 3);
    for (const bool withInput : {false, true}) {
        SCOPED_TRACE(withInput ? "with standard input" : "without standard input");
        services::RunOptions o;
        o.wait = true;
        if (withInput) o.standardInput = "ADMIN\n";
        ASSERT_TRUE(services::run("listafds", {}, o).started());
        const std::string listing = read("fds.txt");
        ASSERT_NE(listing.find(" 0 -> "), std::string::npos) << listing;
        EXPECT_EQ(listing.find("conexion.txt"), std::string::npos) << listing;
        // each line "... N -> target": above 2, only what ls opened itself to read the folder
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) {
            const auto arrow = line.find(" -> ");
            if (arrow == std::string::npos) continue;
            const auto number = line.rfind(' ', arrow - 1);
            const int fd = std::stoi(line.substr(number + 1, arrow - number - 1));
            if (fd > 2) {
                EXPECT_NE(line.find("/fd"), std::string::npos) << line;
            }
        }
    }
    ::close(connection);
}

TEST_F(OutsidePrograms, AProgramThatIsMissingGivesAClearMessage) {
    ui::HeadlessScreen screen;
    const auto r = services::runReporting("Vodirozo.exe");
    EXPECT_EQ(r.code, services::RunNotFound);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text,
              "No se pudo iniciar el programa \"Vodirozo.exe\": no se encuentra en la carpeta del programa.");
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Error");
    EXPECT_FALSE(services::run("C:\\Program Files\\Common Files\\Microsoft Shared\\ink\\TabTip.EXE").started());
}

// Programs are never taken from the current folder: the suite's own come from the program folder
// (the running program's own folder unless set), programs of the system (the desktop's opener)
// from the system's folders only, so a program planted where the user happens to start the suite
// never runs.
TEST_F(OutsidePrograms, AProgramPlantedInTheCurrentFolderNeverRuns) {
    const auto planted = folder / "aqui";
    const auto system = folder / "sistema";
    std::filesystem::create_directories(planted);
    std::filesystem::create_directories(system);
    auto program = [](const std::filesystem::path& p, const std::filesystem::path& mark) {
        std::ofstream(p) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << mark.string() << "'\n";
        ::chmod(p.c_str(), 0755);
    };
    for (const char* name : {"xdg-open", "lucerno"}) program(planted / name, folder / "plantado.txt");
    program(folder / "xdg-open", folder / "carpeta-del-programa.txt");  // not a program of the suite
    program(system / "xdg-open", folder / "abierto.txt");
    services::setSystemProgramFolders({system});
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(planted);

    services::setProgramFolder({});
    EXPECT_EQ(services::programFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
    EXPECT_FALSE(services::findProgram("Lucerno.exe")) << "not beside the running program";
    EXPECT_FALSE(services::run("Lucerno.exe").started());
    services::setProgramFolder(folder);
    services::AbreDocumento("https://ayuda.example/telmaris  ");
    std::string opened;
    for (int i = 0; i < 200 && opened.empty(); ++i) {
        ::usleep(10000);
        opened = read("abierto.txt");
    }
    std::filesystem::current_path(previous);
    services::setSystemProgramFolders({});
    EXPECT_EQ(opened, "https://ayuda.example/telmaris");
    EXPECT_FALSE(std::filesystem::exists(folder / "plantado.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "carpeta-del-programa.txt"));
}

}  // namespace
