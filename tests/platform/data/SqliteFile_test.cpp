// The embedded database as a file: the connection's settings for bulk work, a file that the stock
// sqlite3 tools read, check, dump and restore without any of our code, a file made by the
// earlier form of the engine brought up to date on first open, and a new file never made through a
// symbolic link.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/core/Text1252.h"
#include "platform/data/CaseKey.h"
#include "platform/data/Connections.h"
#include "platform/data/sql/Schema.h"
#include "tests/platform/data/support/EngineFixture.h"
#include "tests/support/TestEnvironment.h"

namespace datatest {
namespace {

class SqliteFile : public EngineTest<OnSqlite> {
protected:
    std::string file() const { return session->settings().database; }

    // The file opened as any SQLite tool opens it: no collation or function of ours.
    struct Plain {
        explicit Plain(const std::string& path) {
            EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr));
        }
        ~Plain() { sqlite3_close_v2(db); }
        // The first column of every row of `sql`; "error: ..." when it fails.
        std::vector<std::string> rows(const std::string& sql) {
            std::vector<std::string> out;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                return {std::string("error: ") + sqlite3_errmsg(db)};
            }
            int rc = 0;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const auto* t = sqlite3_column_text(st, 0);
                out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            if (rc != SQLITE_DONE) out.push_back(std::string("error: ") + sqlite3_errmsg(db));
            sqlite3_finalize(st);
            return out;
        }
        sqlite3* db = nullptr;
    };

    void addTables() {
        this->opened(TPadre);
        int code = 0;
        for (const char* n : {"Ñandú", "nube", "José", "JOSÉ", "oso"}) addPadre("C" + std::to_string(++code), n);
        auto& o = this->opened(TOpcional);
        for (int i = 0; i < 3; ++i) {
            o.clear();
            data::record(TOpcional).CONTROL = i ? "X" + std::to_string(i) : "";
            ASSERT_EQ(0, o.add());
        }
        this->opened(TCasos);
        this->opened(TNumerada);
    }
    // Runs the stock sqlite3 shell on the file: its exit status and what it wrote.
    struct Shell {
        int status = 0;
        std::string output;
    };
    Shell shell(const std::string& sql) {
        const std::string script = session->folder() / "shell.sql";
        std::ofstream(script) << sql << "\n";
        Shell out;
        FILE* p = ::popen(("sqlite3 -bail '" + file() + "' < '" + script + "' 2>&1").c_str(), "r");
        if (!p) return {-1, "popen failed"};
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) out.output += buf.data();
        out.status = ::pclose(p);
        return out;
    }
    std::vector<std::string> codesInKeyOrder() {
        auto& f = this->opened(TPadre);
        std::vector<std::string> out;
        f.set(0);
        while (f.next() == 0) out.push_back(data::record(TPadre).CODIGO.str());
        return out;
    }
    std::vector<std::string> namesInKeyOrder() {
        auto& f = this->opened(TPadre);
        std::vector<std::string> out;
        f.set(1);
        while (f.next() == 0) out.push_back(data::record(TPadre).NOMBRE.str());
        return out;
    }
};

std::int64_t pragmaCacheSize(data::sql::Connection& c) {
    auto st = c.prepare("PRAGMA cache_size");
    return st->step() ? st->columnInt(0) : 0;
}

TEST_F(SqliteFile, ConnectionsGetAPageCacheSizedForBulkWork) {
    // 256 MB by default (a negative cache size is in KiB)
    EXPECT_EQ(-262144, pragmaCacheSize(data::ownerConnection()));
    data::closeThreadConnections();
    data::sql::setSqliteCacheBytes(8 * 1024 * 1024);
    EXPECT_EQ(-8192, pragmaCacheSize(data::ownerConnection()));
    data::closeThreadConnections();
    data::sql::setSqliteCacheBytes(0);  // back to the default
    EXPECT_EQ(-262144, pragmaCacheSize(data::ownerConnection()));
}

// Commits that together change a few thousand pages leave them in the write-ahead log: none of
// them stops to copy the log into the database file (SQLite's own threshold, 1,000 pages, made
// nearly every commit of a bulk load do so).
TEST_F(SqliteFile, SmallCommitsOfABulkLoadGatherInTheLog) {
    auto& c = data::ownerConnection();
    c.exec("CREATE TABLE bulk(b BLOB)");
    for (int i = 0; i < 80; ++i) {  // about 25 pages each
        c.begin();
        c.exec("INSERT INTO bulk VALUES (zeroblob(100000))");
        c.commit();
    }
    auto st = c.prepare("PRAGMA wal_checkpoint(PASSIVE)");  // busy, pages in the log, pages copied
    ASSERT_TRUE(st->step());
    EXPECT_GE(st->columnInt(1), 2000);
}

// A commit SQLite refuses (here a deferred check) leaves SQLite's transaction open: the connection
// undoes it, so nothing of it stays and the next transaction can begin.
TEST_F(SqliteFile, ARefusedCommitUndoesItsTransaction) {
    auto& c = data::ownerConnection();
    c.exec("PRAGMA foreign_keys=ON");
    c.exec("CREATE TABLE fkp(id INTEGER PRIMARY KEY)");
    c.exec("CREATE TABLE fkc(p INTEGER REFERENCES fkp(id) DEFERRABLE INITIALLY DEFERRED)");
    c.begin();
    c.exec("INSERT INTO fkc VALUES (5)");
    EXPECT_THROW(c.commit(), data::sql::Error);
    c.exec("PRAGMA foreign_keys=OFF");
    ASSERT_NO_THROW(c.begin()) << "the refused transaction is still open";
    c.exec("INSERT INTO fkp VALUES (7)");
    EXPECT_NO_THROW(c.commit());
    auto st = c.prepare("SELECT (SELECT COUNT(*) FROM fkc), (SELECT COUNT(*) FROM fkp)");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(0, st->columnInt(0)) << "the refused transaction's row";
    EXPECT_EQ(1, st->columnInt(1));
}

// A double-quoted name is always a column's or a table's name, never taken for a text: a query
// that names a column the table lacks fails, naming it, instead of reading the name as a value.
TEST_F(SqliteFile, AQueryNamingAMissingColumnFailsInsteadOfReadingItsName) {
    auto& c = data::ownerConnection();
    c.exec("CREATE TABLE dqs(\"CODIGO\" TEXT)");
    c.exec("INSERT INTO dqs VALUES ('A1')");
    for (const std::string sql : {"SELECT \"CODIGOX\" FROM dqs", "SELECT \"CODIGO\" FROM dqs WHERE \"CODIGOX\" = 'A1'",
                                  "UPDATE dqs SET \"CODIGO\" = 'B' WHERE \"CODIGOX\" IS NULL"}) {
        SCOPED_TRACE(sql);
        try {
            auto st = c.prepare(sql);
            const bool row = st->step();
            ADD_FAILURE() << "ran, giving " << (row ? st->columnText(0) : std::string("no row"));
        } catch (const data::sql::Error& e) {
            EXPECT_NE(std::string(e.what()).find("no such column: CODIGOX"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(c.exec("CREATE INDEX dqs_x ON dqs(\"CODIGOX\")"), data::sql::Error) << "nor in a table's making";
}

TEST_F(SqliteFile, TheStockToolsReadCheckAndRestoreTheFile) {
    addTables();
    const auto before = namesInKeyOrder();
    data::DctKill();
    data::closeThreadConnections();
    {
        Plain p(file());
        EXPECT_EQ(std::vector<std::string>{"ok"}, p.rows("PRAGMA integrity_check"));
        for (const char* t : {"TPADRE", "TOPCIONAL", "TCASOS", "TNUMERADA"}) {
            EXPECT_EQ(1u, p.rows(std::string("SELECT COUNT(*) FROM \"") + t + "\"").size()) << t;
        }
        EXPECT_EQ(std::vector<std::string>{"5"}, p.rows("SELECT COUNT(*) FROM \"TPADRE\""));
        // the keys' indexes are ordinary ones, usable by any query
        EXPECT_EQ(std::vector<std::string>{"Ñandú"},
                  p.rows("SELECT \"NOMBRE\" FROM \"TPADRE\" INDEXED BY \"TPADRE_KEYTPA02\" WHERE \"TELCI_NOMBRE\" > "
                         "'' AND \"NOMBRE\" LIKE '%and%'"));
        EXPECT_EQ(std::vector<std::string>{}, p.rows("SELECT name FROM sqlite_master WHERE sql LIKE '%TEL\\_%CASE%' ESCAPE '\\'"));
    }
    // a dump restored by the sqlite3 shell is the same database
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) TEL_SKIP_MISSING("the sqlite3 shell is not installed");
    const std::string dump = session->folder() / "dump.sql", restored = session->folder() / "restored.sqlite";
    ASSERT_EQ(0, std::system(("sqlite3 '" + file() + "' .dump > '" + dump + "'").c_str()));
    ASSERT_EQ(0, std::system(("sqlite3 '" + restored + "' < '" + dump + "'").c_str()));
    {
        Plain p(restored);
        EXPECT_EQ(std::vector<std::string>{"ok"}, p.rows("PRAGMA integrity_check"));
    }
    std::filesystem::rename(restored, file());
    std::filesystem::remove(file() + "-wal");
    std::filesystem::remove(file() + "-shm");
    data::DctInit();
    ASSERT_EQ(0, data::file(TPadre).open()) << data::file(TPadre).errorText();
    EXPECT_EQ(before, namesInKeyOrder());
}

// The file as the earlier form of the engine made it: its own collation in the columns and indexes of
// case-insensitive keys, the row id without a column of its own.
int oldNoCase(void*, int na, const void* pa, int nb, const void* pb) {
    const std::string a = core::upper1252(core::fromUtf8Lossy(std::string(static_cast<const char*>(pa), na)));
    const std::string b = core::upper1252(core::fromUtf8Lossy(std::string(static_cast<const char*>(pb), nb)));
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

TEST_F(SqliteFile, AFileMadeTheEarlierWayIsBroughtUpToDateOnFirstOpen) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(file().c_str(), &db));
        sqlite3_create_collation(db, "TEL_NOCASE", SQLITE_UTF8, nullptr, oldNoCase);
        const char* sql = R"(
            CREATE TABLE "TPADRE" ("CODIGO" TEXT COLLATE TEL_NOCASE NOT NULL DEFAULT '', "NOMBRE" TEXT COLLATE TEL_NOCASE
              NOT NULL DEFAULT '', "TIPO" INTEGER NOT NULL DEFAULT 0, "LIMITE" INTEGER NOT NULL DEFAULT 0, "MONTO" INTEGER
              NOT NULL DEFAULT 0, "TASA" REAL NOT NULL DEFAULT 0, "NIVEL" INTEGER NOT NULL DEFAULT 0, "CONTADOR" INTEGER
              NOT NULL DEFAULT 0, "CLASE" TEXT NOT NULL DEFAULT '');
            CREATE UNIQUE INDEX "TPADRE_KeyTPA01" ON "TPADRE" ("CODIGO" COLLATE TEL_NOCASE);
            CREATE INDEX "TPADRE_KEYTPA02" ON "TPADRE" ("NOMBRE" COLLATE TEL_NOCASE);
            CREATE INDEX "TPADRE_KEYTPA03" ON "TPADRE" ("TIPO", "MONTO" DESC);
            CREATE TABLE "TOPCIONAL" ("CONTROL" TEXT COLLATE TEL_NOCASE NOT NULL DEFAULT '', "SERIE" INTEGER NOT NULL
              DEFAULT 0, "NOTA" TEXT NOT NULL DEFAULT '');
            CREATE UNIQUE INDEX "TOPCIONAL_KEYTOP01" ON "TOPCIONAL" ("CONTROL" COLLATE TEL_NOCASE, "SERIE")
              WHERE NOT ("CONTROL" = '' AND "SERIE" = 0);
            CREATE TABLE "TNUMERADA" ("NUMERO" INTEGER NOT NULL DEFAULT 0, "TEXTO" TEXT NOT NULL DEFAULT '', "ESTADO"
              INTEGER NOT NULL DEFAULT 0);
            CREATE UNIQUE INDEX "TNUMERADA_KEYTNU01" ON "TNUMERADA" ("NUMERO");
            INSERT INTO "TPADRE" ("CODIGO", "NOMBRE", "TIPO", "LIMITE", "MONTO") VALUES ('a1', 'oso', 1, 10, 1250),
              ('B2', 'Ñandú', 2, 20, 0), ('c3', 'nube', 1, 30, -5);
            DELETE FROM "TPADRE" WHERE "CODIGO" = 'a1';
            INSERT INTO "TPADRE" ("CODIGO", "NOMBRE") VALUES ('D4', 'José');
            INSERT INTO "TOPCIONAL" ("CONTROL", "SERIE") VALUES ('', 0), ('', 0), ('X', 1);
            INSERT INTO "TNUMERADA" ("NUMERO", "TEXTO") VALUES (1, 'uno'), (2, 'dos');
        )";
        char* err = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, &err)) << (err ? err : "");
        sqlite3_close(db);
    }
    {
        Plain p(file());  // what a user met before: the tools cannot read it
        EXPECT_EQ(0u, p.rows("PRAGMA integrity_check")[0].rfind("error: no such collation sequence", 0));
    }
    // first open through the engine
    ASSERT_EQ(0, data::file(TPadre).open()) << data::file(TPadre).errorText();
    EXPECT_EQ((std::vector<std::string>{"José", "nube", "Ñandú"}), namesInKeyOrder()) << messages->last();
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    data::file(TPadre).clear();
    P.CODIGO = "b2";
    ASSERT_EQ(0, A.FetchQuiet(0));
    EXPECT_EQ(2, P.TIPO.get());
    EXPECT_EQ(20, P.LIMITE.get());
    data::file(TPadre).clear();
    P.CODIGO = "C3";
    ASSERT_EQ(0, A.FetchQuiet(0));
    EXPECT_EQ("-0.05", P.MONTO.str());
    A.PrimeRecord();
    P.CODIGO = "d4";  // the key still ignores case
    EXPECT_EQ(5, A.InsertQuiet());
    P.CODIGO = "E5";
    P.NOMBRE = "ñu";
    EXPECT_EQ(0, A.InsertQuiet());
    EXPECT_EQ((std::vector<std::string>{"José", "nube", "Ñandú", "ñu"}), namesInKeyOrder());
    auto& o = this->opened(TOpcional);
    EXPECT_EQ(3, o.records());
    o.clear();
    data::record(TOpcional).CONTROL = "x";
    data::record(TOpcional).SERIE = 1;
    EXPECT_EQ(core::DupKeyErr, o.add());
    auto& N = data::Access(TNumerada);
    ASSERT_EQ(0, N.PrimeRecord());
    EXPECT_EQ(3, data::record(TNumerada).NUMERO.get());
    data::DctKill();
    data::closeThreadConnections();
    Plain p(file());
    EXPECT_EQ(std::vector<std::string>{"ok"}, p.rows("PRAGMA integrity_check"));
    EXPECT_EQ(std::vector<std::string>{"4"}, p.rows("SELECT COUNT(*) FROM \"TPADRE\""));
    // the rows keep their row ids
    EXPECT_EQ((std::vector<std::string>{"2", "3", "4", "5"}), p.rows("SELECT \"TELROWID\" FROM \"TPADRE\" ORDER BY 1"));
    EXPECT_EQ(std::vector<std::string>{}, p.rows("SELECT name FROM sqlite_master WHERE sql LIKE '%TEL\\_NOCASE%' ESCAPE '\\'"));
}

}  // namespace
}  // namespace datatest

namespace datatest {
namespace {

// What another writer does to a file the program made, through the stock sqlite3 shell: a row whose
// case key it did not work out, a keyed text changed under its case key, and a case key emptied are
// refused by the file itself with a message naming the column; rows without case keys and changes
// of other fields are taken. The program then finds every row by its key and still refuses a second
// row under a key.
TEST_F(SqliteFile, AnotherWriterCannotBreakACaseInsensitiveKey) {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) TEL_SKIP_MISSING("the sqlite3 shell is not installed");
    this->opened(TPadre);
    addPadre("03", "Centro");
    addPadre("09", "Oeste");
    this->opened(TNumerada);
    data::DctKill();
    data::closeThreadConnections();

    EXPECT_EQ("2\n", shell("PRAGMA user_version;").output) << "the file says its form";
    struct Refused {
        const char* what;
        const char* sql;
    };
    for (const Refused& r : {
             Refused{"a new row", "INSERT INTO TPADRE (CODIGO, NOMBRE) VALUES ('03', 'Otra zona');"},
             Refused{"a new row with a blank case key", "INSERT INTO TPADRE (CODIGO, TELCI_CODIGO) VALUES ('04', '');"},
             Refused{"a code changed", "UPDATE TPADRE SET CODIGO = '10' WHERE CODIGO = '09';"},
             Refused{"a code changed in case only", "UPDATE TPADRE SET NOMBRE = 'CENTRO' WHERE CODIGO = '03';"},
             Refused{"a case key emptied", "UPDATE TPADRE SET TELCI_CODIGO = '' WHERE CODIGO = '03';"},
             Refused{"a case key of another text",
                     "UPDATE TPADRE SET TELCI_CODIGO = (SELECT TELCI_CODIGO FROM TPADRE WHERE CODIGO = '03') "
                     "WHERE CODIGO = '09';"},
         }) {
        SCOPED_TRACE(r.what);
        const Shell out = shell(r.sql);
        EXPECT_NE(0, out.status);
        EXPECT_NE(std::string::npos, out.output.find("TELCI_")) << out.output;
        EXPECT_NE(std::string::npos, out.output.find("programa")) << out.output;
    }
    EXPECT_EQ("2\n", shell("SELECT COUNT(*) FROM TPADRE;").output);
    // what leaves the case keys alone is taken
    EXPECT_EQ(0, shell("UPDATE TPADRE SET LIMITE = 20 WHERE CODIGO = '09';").status);
    EXPECT_EQ(0, shell("INSERT INTO TNUMERADA (NUMERO, TEXTO) VALUES (7, 'del shell');").status);
    EXPECT_EQ(0, shell("DELETE FROM TPADRE WHERE CODIGO = '09';").status);

    data::DctInit();
    EXPECT_EQ((std::vector<std::string>{"03"}), codesInKeyOrder());
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    A.PrimeRecord();
    P.CODIGO = "03";
    EXPECT_EQ(5, A.InsertQuiet()) << "the key still holds";
    P.CODIGO = "09";
    EXPECT_EQ(0, A.InsertQuiet()) << messages->last();
    data::file(TNumerada).clear();
    data::record(TNumerada).NUMERO = 7;
    ASSERT_EQ(0, data::Access(TNumerada).FetchQuiet(0));
    EXPECT_EQ("del shell", data::record(TNumerada).TEXTO.str());
}

// A file whose form is newer than the program's is refused, with a message that says so, and is
// left as it was.
TEST_F(SqliteFile, AFileOfANewerFormIsRefused) {
    this->opened(TPadre);
    addPadre("03", "Centro");
    data::DctKill();
    data::closeThreadConnections();
    {
        Plain p(file());
        p.rows("PRAGMA user_version = 3");
    }
    data::DctInit();
    auto& f = data::file(TPadre);
    ASSERT_NE(0, f.open());
    EXPECT_NE(std::string::npos, f.errorText().find("versión más nueva")) << f.errorText();
    EXPECT_NE(std::string::npos, f.errorText().find("esquema 3")) << f.errorText();
    data::DctKill();
    data::closeThreadConnections();
    Plain p(file());
    EXPECT_EQ(std::vector<std::string>{"3"}, p.rows("PRAGMA user_version"));
    EXPECT_EQ(std::vector<std::string>{"1"}, p.rows("SELECT COUNT(*) FROM \"TPADRE\""));
}

// A database the program did not create keeps the mode its owner gave it (a shop may share the
// file with a group on purpose): opening and writing it never changes it, nor the modes of the
// log files SQLite makes beside it.
TEST_F(SqliteFile, AnExistingFileKeepsItsMode) {
    this->opened(TPadre);
    addPadre("03", "Centro");
    data::DctKill();
    data::closeThreadConnections();
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file() + suffix);
    ASSERT_EQ(0, ::chmod(file().c_str(), 0640));
    data::DctInit();
    this->opened(TPadre);
    addPadre("04", "Norte");
    auto modeOf = [](const std::string& p) {
        struct stat st {};
        EXPECT_EQ(0, ::stat(p.c_str(), &st)) << p;
        return st.st_mode & 0777u;
    };
    EXPECT_EQ(0640u, modeOf(file()));
    EXPECT_EQ(0640u, modeOf(file() + "-wal")) << "SQLite gives its log the database's mode";
}

// A new database is never made through a symbolic link planted where it is to be: the file would
// be made where the link points, readable by others. The link is refused, as a settings file that
// is a link is never written through, and nothing is made where it points; a link to a database
// that exists opens it, as before.
TEST_F(SqliteFile, ANewDatabaseIsNotMadeThroughALink) {
    const std::filesystem::path elsewhere = session->folder() / "otra";
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path link = session->folder() / "nueva.sqlite";
    std::filesystem::create_symlink(elsewhere / "destino.sqlite", link);
    try {
        data::sql::openSqlite(link);
        ADD_FAILURE() << "made through the link";
    } catch (const data::sql::Error& e) {
        EXPECT_EQ(core::NoAccessErr, e.code());
        EXPECT_EQ("la base de datos no se crea a través de un enlace simbólico: " + link.string(), e.what());
    }
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "destino.sqlite"));

    this->opened(TPadre);  // the test's database, made
    addPadre("03", "Centro");
    data::DctKill();
    data::closeThreadConnections();
    const std::filesystem::path toExisting = session->folder() / "enlazada.sqlite";
    std::filesystem::create_symlink(file(), toExisting);
    auto c = data::sql::openSqlite(toExisting);
    auto st = c->prepare("SELECT COUNT(*) FROM \"TPADRE\"");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(1, st->columnInt(0));
}

// The file as the program made it before the database guarded its keys: case keys alone in
// TELCI_ columns, indexed, no guard and no recorded form. Another writer left a row without its
// case key and a code changed under its old case key.
void makeUnguardedFile(const std::string& path, bool clash) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    const auto key = [](const char* utf8) { return data::caseKey(core::fromUtf8Lossy(utf8)); };
    std::string sql = R"(
        CREATE TABLE "TPADRE" ("TELROWID" INTEGER PRIMARY KEY, "CODIGO" TEXT NOT NULL DEFAULT '', "NOMBRE" TEXT NOT
          NULL DEFAULT '', "TIPO" INTEGER NOT NULL DEFAULT 0, "LIMITE" INTEGER NOT NULL DEFAULT 0, "MONTO" INTEGER NOT
          NULL DEFAULT 0, "TASA" REAL NOT NULL DEFAULT 0, "NIVEL" INTEGER NOT NULL DEFAULT 0, "CONTADOR" INTEGER NOT
          NULL DEFAULT 0, "CLASE" TEXT NOT NULL DEFAULT '', "TELCI_CODIGO" TEXT NOT NULL DEFAULT '', "TELCI_NOMBRE"
          TEXT NOT NULL DEFAULT '');
        CREATE UNIQUE INDEX "TPADRE_KeyTPA01" ON "TPADRE" ("TELCI_CODIGO");
        CREATE INDEX "TPADRE_KEYTPA02" ON "TPADRE" ("TELCI_NOMBRE") WHERE NOT ("NOMBRE" = '');
        CREATE INDEX "TPADRE_KEYTPA03" ON "TPADRE" ("TIPO", "MONTO" DESC);
    )";
    sql += "INSERT INTO \"TPADRE\" (\"CODIGO\", \"NOMBRE\", \"TELCI_CODIGO\", \"TELCI_NOMBRE\") VALUES ('01', 'José', '" +
           key("01") + "', '" + key("José") + "'), ('02', 'jose', '" + key("02") + "', '" + key("jose") + "'), ('03', 'Ángel', '" +
           key("03") + "', '" + key("Ángel") + "');";
    // another writer: a row without case keys, and a code changed under its old case key
    sql += "INSERT INTO \"TPADRE\" (\"CODIGO\", \"NOMBRE\") VALUES (" + std::string(clash ? "'01'" : "'04'") +
           ", 'ANGEL');";
    sql += "UPDATE \"TPADRE\" SET \"CODIGO\" = '09' WHERE \"CODIGO\" = '02';";
    char* err = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err)) << (err ? err : "");
    sqlite3_close(db);
}

TEST_F(SqliteFile, AnUnguardedFileGetsItsCaseKeysAgainOnFirstOpen) {
    makeUnguardedFile(file(), false);
    EXPECT_EQ((std::vector<std::string>{"01", "03", "04", "09"}), codesInKeyOrder()) << messages->last();
    EXPECT_EQ((std::vector<std::string>{"ANGEL", "Ángel", "jose", "José"}), namesInKeyOrder());
    expectTheCodesKeyHolds();
    data::DctKill();
    data::closeThreadConnections();
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) return;
    EXPECT_EQ("2\n", shell("PRAGMA user_version;").output);
    EXPECT_NE(0, shell("UPDATE TPADRE SET CODIGO = '08' WHERE CODIGO = '09';").status) << "guarded now";
    EXPECT_EQ("ok\n", shell("PRAGMA integrity_check;").output);
}

// Two rows another writer left under one key: the file cannot be brought up to date until one of
// them is put right; the program says which rows, and changes nothing.
TEST_F(SqliteFile, AnUnguardedFileWithTwoRowsUnderOneKeyIsRefusedNamingThem) {
    makeUnguardedFile(file(), true);
    auto& f = data::file(TPadre);
    ASSERT_NE(0, f.open());
    EXPECT_NE(std::string::npos, f.errorText().find("TPADRE")) << f.errorText();
    EXPECT_NE(std::string::npos, f.errorText().find("CODIGO «01»")) << f.errorText();
    EXPECT_NE(std::string::npos, f.errorText().find("no se cambió nada")) << f.errorText();
    data::DctKill();
    data::closeThreadConnections();
    Plain p(file());
    EXPECT_EQ(std::vector<std::string>{"0"}, p.rows("PRAGMA user_version"));
    EXPECT_EQ(std::vector<std::string>{""}, p.rows("SELECT \"TELCI_CODIGO\" FROM \"TPADRE\" WHERE \"NOMBRE\" = 'ANGEL'"));
}

// Two tables whose rows an older form of the program took as different and that now share a key:
// codes another writer repeated, and controls "½" and "1/2", "¼" and "1/4" (a fraction is ordered as
// its digits and slash). One refusal names every group of rows of every table, rows and texts,
// changes nothing, and does not send the person looking for disk space.
TEST_F(SqliteFile, AFileWhoseRowsWouldShareKeysIsRefusedNamingEveryGroup) {
    makeUnguardedFile(file(), true);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(file().c_str(), &db));
        sqlite3_create_collation(db, "TEL_NOCASE", SQLITE_UTF8, nullptr, oldNoCase);
        const char* sql = R"(
            CREATE TABLE "TOPCIONAL" ("CONTROL" TEXT COLLATE TEL_NOCASE NOT NULL DEFAULT '', "SERIE" INTEGER NOT NULL
              DEFAULT 0, "NOTA" TEXT NOT NULL DEFAULT '');
            CREATE UNIQUE INDEX "TOPCIONAL_KEYTOP01" ON "TOPCIONAL" ("CONTROL" COLLATE TEL_NOCASE, "SERIE")
              WHERE NOT ("CONTROL" = '' AND "SERIE" = 0);
            INSERT INTO "TOPCIONAL" ("CONTROL", "SERIE") VALUES ('', 0), ('½', 1), ('', 0), ('1/2', 1), ('1/2', 2),
              ('¼', 1), ('1/4', 1);
        )";
        char* err = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, &err)) << (err ? err : "");
        sqlite3_close(db);
    }
    auto& f = data::file(TPadre);
    ASSERT_NE(0, f.open());
    const std::string said = f.errorText();
    for (const char* part : {"TPADRE", "fila 1 (CODIGO «01»)", "fila 4 (CODIGO «01»)", "TOPCIONAL",
                             "fila 2 (CONTROL «½», SERIE «1»)", "fila 4 (CONTROL «1/2», SERIE «1»)",
                             "fila 6 (CONTROL «¼», SERIE «1»)", "fila 7 (CONTROL «1/4», SERIE «1»)",
                             "no se cambió nada"}) {
        EXPECT_NE(std::string::npos, said.find(part)) << part << " in " << said;
    }
    for (const char* part : {"fila 1 (CONTROL", "fila 3 (CONTROL", "fila 5 (CONTROL", "espacio"}) {
        EXPECT_EQ(std::string::npos, said.find(part)) << part << " in " << said;
    }
    data::DctKill();
    data::closeThreadConnections();
    Plain p(file());
    EXPECT_EQ(std::vector<std::string>{"0"}, p.rows("PRAGMA user_version"));
    EXPECT_EQ(std::vector<std::string>{"1"},
              p.rows("SELECT COUNT(*) FROM sqlite_master WHERE name = 'TOPCIONAL_KEYTOP01' AND sql LIKE "
                     "'%TEL\\_NOCASE%' ESCAPE '\\'"));
}

// A file that cannot be written (a full disk, a file the system will not let the program write)
// is left as it was, and the person is told to look at the space and the permissions.
TEST_F(SqliteFile, AnUpgradeTheDiskRefusesAdvisesOnSpaceAndPermissions) {
    makeUnguardedFile(file(), false);
    auto c = data::sql::openSqlite(file());
    c->exec("PRAGMA query_only = ON");  // every write refused as read-only
    try {
        data::sql::upgradeSqliteFile(*c);
        ADD_FAILURE() << "brought up to date";
    } catch (const data::sql::Error& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("no se cambió nada")) << e.what();
        EXPECT_NE(std::string::npos, std::string(e.what()).find("espacio libre y permiso de escritura")) << e.what();
    }
    c.reset();
    Plain p(file());
    EXPECT_EQ(std::vector<std::string>{"0"}, p.rows("PRAGMA user_version"));
}

}  // namespace
}  // namespace datatest
