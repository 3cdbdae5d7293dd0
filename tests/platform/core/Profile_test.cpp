// Settings files: read with defaults, names without regard to case, writes that replace
// the file atomically, keep everything else, stay private when they hold a secret and
// refuse values that would break the file's lines.
#include "platform/core/Profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace core {
namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "core-profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        file_ = dir_ / "Telmaris.ini";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& text) {
        std::ofstream out(file_, std::ios::binary);
        out << text;
    }
    std::string read() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    unsigned mode() const {
        struct stat st{};
        ::stat(file_.c_str(), &st);
        return st.st_mode & 0777;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    std::filesystem::path dir_, file_;
};

TEST_F(ProfileTest, MissingFileReadsDefaults) {
    EXPECT_EQ(getProfile(file_, "Sistemas", "Server", " "), " ");
    EXPECT_EQ(getProfile(file_, "Sistemas", "Server"), "");
    EXPECT_TRUE(deleteProfileKey(file_, "Sistemas", "Server"));
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(ProfileTest, NamesAreCaseInsensitive) {
    ASSERT_TRUE(putProfile(file_, "Sistemas", "server", "db1"));
    EXPECT_EQ(getProfile(file_, "SISTEMAS", "Server"), "db1");
    ASSERT_TRUE(putProfile(file_, "sistemas", "SERVER", "db2"));
    EXPECT_EQ(getProfile(file_, "Sistemas", "server"), "db2");
    // One key, not two spellings of it.
    const std::string text = read();
    std::size_t count = 0;
    for (std::size_t pos = 0; (pos = text.find("db", pos)) != std::string::npos; ++pos) ++count;
    EXPECT_EQ(count, 1u) << text;
}

TEST_F(ProfileTest, WritesKeepOtherSectionsKeysAndComments) {
    write("; station settings\n[Sistemas]\n; the data folder\nRutaDatos=C:\\Datos\nPais=58\n\n[Factura Electronica]\nToken=abc\n");
    ASSERT_TRUE(putProfile(file_, "Sistemas", "Estacion", "CAJA01"));
    ASSERT_TRUE(putProfile(file_, "Sistemas", "Pais", "57"));
    const std::string text = read();
    EXPECT_NE(text.find("; station settings"), std::string::npos) << text;
    EXPECT_NE(text.find("; the data folder"), std::string::npos) << text;
    EXPECT_EQ(getProfile(file_, "Sistemas", "RutaDatos"), "C:\\Datos");
    EXPECT_EQ(getProfile(file_, "Sistemas", "Pais"), "57");
    EXPECT_EQ(getProfile(file_, "Sistemas", "Estacion"), "CAJA01");
    EXPECT_EQ(getProfile(file_, "Factura Electronica", "Token"), "abc");
    EXPECT_LT(text.find("RutaDatos"), text.find("Pais")) << "keys keep their order";
}

TEST_F(ProfileTest, RefusesLineBreaksAndLeavesTheFileAlone) {
    write("[Sistemas]\nPais=58\n");
    const std::string before = read();
    EXPECT_FALSE(putProfile(file_, "Sistemas", "Clave", "a\nInjected=1"));
    EXPECT_FALSE(putProfile(file_, "Sistemas", "Clave", "a\rb"));
    EXPECT_FALSE(putProfile(file_, "Sistemas\n[Otra]", "Clave", "x"));
    EXPECT_FALSE(putProfile(file_, "Sistemas", "Cla\nve", "x"));
    EXPECT_FALSE(putProfile(file_, "Sistemas", "Clave=x", "y"));
    EXPECT_FALSE(putProfile(file_, "", "Clave", "y"));
    EXPECT_EQ(read(), before);
    EXPECT_EQ(getProfile(file_, "Sistemas", "Injected", "none"), "none");
}

TEST_F(ProfileTest, SecretsMakeTheFilePrivateAndItStaysSo) {
    ASSERT_TRUE(putProfile(file_, "Sistemas", "Pais", "58"));
    EXPECT_EQ(mode(), 0644u);
    ASSERT_TRUE(putProfile(file_, "Sistemas", "Password", "s3cret", true));
    EXPECT_EQ(mode(), 0600u);
    ASSERT_TRUE(putProfile(file_, "Sistemas", "Pais", "57"));
    EXPECT_EQ(mode(), 0600u) << "a private file stays private";
    EXPECT_EQ(getProfile(file_, "Sistemas", "Password"), "s3cret");
}

TEST_F(ProfileTest, KeepsTheModeOfAnExistingFile) {
    write("[Sistemas]\nPais=58\n");
    ::chmod(file_.c_str(), 0640);
    ASSERT_TRUE(putProfile(file_, "Sistemas", "Pais", "57"));
    EXPECT_EQ(mode(), 0640u);
    ::chmod(file_.c_str(), 0600);
    ASSERT_TRUE(putProfile(file_, "Sistemas", "Pais", "51"));
    EXPECT_EQ(mode(), 0600u);
}

TEST_F(ProfileTest, LeavesNoTemporaryFilesBehind) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(putProfile(file_, "Sistemas", "K" + std::to_string(i), "v"));
    EXPECT_EQ(entries(), std::vector<std::string>{"Telmaris.ini"});
}

TEST_F(ProfileTest, FailedWritesAreReportedAndChangeNothing) {
    EXPECT_FALSE(putProfile(dir_ / "missing" / "Telmaris.ini", "Sistemas", "Pais", "58"));
    // A name that is a folder cannot be read, so it is not overwritten either.
    std::filesystem::create_directory(dir_ / "folder.ini");
    EXPECT_FALSE(putProfile(dir_ / "folder.ini", "Sistemas", "Pais", "58"));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.ini"));
    if (::geteuid() != 0) {
        write("[Sistemas]\nPais=58\n");
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(putProfile(file_, "Sistemas", "Pais", "57"));
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        EXPECT_EQ(getProfile(file_, "Sistemas", "Pais"), "58");
    }
}

// A settings file that is a symbolic link is not written: a write never goes through a link to
// rewrite the file it points to, and the link stays as it was.
TEST_F(ProfileTest, ASymbolicLinkIsLeftUntouched) {
    const auto real = dir_ / "real.ini";
    { std::ofstream(real) << "[Sistemas]\nPais=58\n"; }
    ::chmod(real.c_str(), 0644);
    std::filesystem::create_symlink(real, file_);
    EXPECT_FALSE(putProfile(file_, "Sistemas", "Pais", "57"));
    EXPECT_FALSE(putProfile(file_, "Sistemas", "Password", "s3cret", true));
    EXPECT_FALSE(deleteProfileKey(file_, "Sistemas", "Pais"));
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(std::filesystem::read_symlink(file_), real);
    std::ifstream in(real, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[Sistemas]\nPais=58\n");
    struct stat st{};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // a link to nowhere is not followed to create its target either
    std::filesystem::remove(file_);
    std::filesystem::create_symlink(dir_ / "nowhere.ini", file_);
    EXPECT_FALSE(putProfile(file_, "Sistemas", "Pais", "57"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere.ini"));
    EXPECT_EQ(entries().size(), 2u) << "no temporary file is left behind";
}

// A file that already holds a password or a token (declared as such) is made private by any
// write, whichever key the write changes: one written at 0644 by an earlier version, by hand or
// under a lax umask does not stay readable by others.
TEST_F(ProfileTest, AFileThatHoldsASecretIsMadePrivateByAnyWrite) {
    declareSecretKey("Sistemas", "password");
    declareSecretKey("Factura Electronica", "C33");
    const mode_t previous = ::umask(022);
    struct Case {
        const char* text;
        unsigned expected;
    } cases[] = {
        {"[Sistemas]\nPassword=s3cret\nPais=58\n", 0600u},           // any case of the key
        {"[Factura Electronica]\nc33=tok\n[Sistemas]\nPais=58\n", 0600u},
        {"[Sistemas]\npassword=\nPais=58\n", 0644u},                   // blank: nothing to hide
        {"[Otra]\npassword=x\n[Sistemas]\nPais=58\n", 0644u},         // another section's key
    };
    for (const Case& c : cases) {
        write(c.text);
        ::chmod(file_.c_str(), 0644);
        ASSERT_TRUE(putProfile(file_, "Sistemas", "Language", "1")) << c.text;
        EXPECT_EQ(mode(), c.expected) << c.text;
        ::chmod(file_.c_str(), 0644);
        ASSERT_TRUE(deleteProfileKey(file_, "Sistemas", "Language")) << c.text;
        EXPECT_EQ(mode(), c.expected) << c.text;
    }
    ::umask(previous);
}

TEST_F(ProfileTest, DeleteRemovesOnlyThatKey) {
    write("[Sistemas]\nPais=58\nServer=db\n[Otra]\nPais=1\n");
    ASSERT_TRUE(deleteProfileKey(file_, "sistemas", "PAIS"));
    EXPECT_EQ(getProfile(file_, "Sistemas", "Pais", "none"), "none");
    EXPECT_EQ(getProfile(file_, "Sistemas", "Server"), "db");
    EXPECT_EQ(getProfile(file_, "Otra", "Pais"), "1");
    EXPECT_TRUE(deleteProfileKey(file_, "Sistemas", "Missing"));
}

TEST_F(ProfileTest, ConcurrentWritersLoseNoKey) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([this, t] {
            for (int i = 0; i < 10; ++i) putProfile(file_, "Sistemas", "K" + std::to_string(t) + "_" + std::to_string(i), "v");
        });
    }
    for (auto& w : writers) w.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(getProfile(file_, "Sistemas", "K" + std::to_string(t) + "_" + std::to_string(i)), "v");
}

// Several keys written as one: the file holds all of them, or, when one cannot be written, none,
// and the caller learns why.
TEST_F(ProfileTest, SeveralKeysAreWrittenAllOrNothing) {
    write("; notas\n[Sistemas]\nPais=58\nServer=db\n[Otra]\nK=1\n");
    const std::string before = read();
    int error = -1;
    EXPECT_FALSE(putProfiles(file_, {{"Sistemas", "Pais", "57"}, {"Sistemas", "Url", "http://a\nb"}}, false, &error));
    EXPECT_EQ(error, 0) << "a refused value is no system error";
    EXPECT_EQ(read(), before) << "not even the key before the refused one";
    EXPECT_FALSE(putProfiles(file_, {{"Sistemas", "Pais", "57"}, {"Sis]temas", "K", "1"}}));
    EXPECT_EQ(read(), before);

    ASSERT_TRUE(putProfiles(file_, {{"Sistemas", "Pais", "57"}, {"SISTEMAS", "server", std::nullopt},
                                    {"Nueva", "A", "1"}, {"Sistemas", "Missing", std::nullopt}}));
    EXPECT_EQ(getProfile(file_, "Sistemas", "Pais"), "57");
    EXPECT_EQ(getProfile(file_, "Sistemas", "Server", "none"), "none") << "a key without a value is removed";
    EXPECT_EQ(getProfile(file_, "Nueva", "A"), "1");
    EXPECT_EQ(getProfile(file_, "Otra", "K"), "1");
    EXPECT_NE(read().find("; notas"), std::string::npos);
    EXPECT_EQ(entries(), std::vector<std::string>{"Telmaris.ini"});
    EXPECT_NE(mode(), 0600u);
    ASSERT_TRUE(putProfiles(file_, {{"Sistemas", "password", "x"}}, true));
    EXPECT_EQ(mode(), 0600u);

    // a folder where the file goes, a folder that cannot be written: the system's reason
    std::filesystem::create_directory(dir_ / "folder.ini");
    EXPECT_FALSE(putProfiles(dir_ / "folder.ini", {{"Sistemas", "Pais", "58"}}, false, &error));
    EXPECT_EQ(error, EISDIR);
    if (::geteuid() != 0) {
        const std::string kept = read();
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(putProfiles(file_, {{"Sistemas", "Pais", "507"}}, false, &error));
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        EXPECT_EQ(error, EACCES);
        EXPECT_EQ(read(), kept);
    }
}

TEST_F(ProfileTest, ProfileObjectWrapsOneFile) {
    const Profile ini(file_);
    EXPECT_EQ(ini.path(), file_);
    EXPECT_EQ(ini.get("Sistemas", "Pais", "58"), "58");
    ASSERT_TRUE(ini.put("Sistemas", "Pais", "507"));
    EXPECT_EQ(ini.get("SISTEMAS", "pais"), "507");
    ASSERT_TRUE(ini.remove("Sistemas", "Pais"));
    EXPECT_EQ(ini.get("Sistemas", "Pais", "x"), "x");
}

}  // namespace
}  // namespace core
