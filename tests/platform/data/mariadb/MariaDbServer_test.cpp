// What only a shared server shows: every table's row id as its primary key (a replica applies row
// changes by it, a cluster requires one), no index over a column the server works out on each read,
// tables made before brought up to date in place (their case-insensitive keys then ordered by case
// keys, which the server itself guards against another writer; refused, changing nothing, while rows
// would share a key; cut short, leaving the older keys), a table of a newer form refused, and a
// connection the server dropped opened again on the next operation (reading committed rows still,
// when it was opened so); a statement run again with new values (bound the same way as before)
// sends the new values.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "platform/core/Language.h"
#include "platform/core/Text1252.h"
#include "platform/data/CaseKey.h"
#include "platform/data/Connections.h"
#include "tests/platform/data/support/EngineFixture.h"
#include "tests/support/TestServer.h"

namespace datatest {
namespace {

// Watches the statements that change the form of a table (ALTER TABLE) on the connections opened
// while it lives; just before the one numbered `killAt` (from 1) the server kills the connection
// from another connection, as an administrator's KILL or a server going down would.
class AlterWatch {
public:
    explicit AlterWatch(int killAt = 0) : killAt_(killAt) {
        data::closeThreadConnections();  // connections opened from here on are watched
        data::setConnectionHook([this](std::unique_ptr<data::sql::Connection> c) {
            return std::unique_ptr<data::sql::Connection>(new Watched(*this, std::move(c)));
        });
    }
    ~AlterWatch() {
        data::setConnectionHook({});
        data::closeThreadConnections();
    }
    AlterWatch(const AlterWatch&) = delete;
    AlterWatch& operator=(const AlterWatch&) = delete;
    int alters() const { return alters_; }

private:
    class Watched : public data::sql::Connection {
    public:
        Watched(AlterWatch& w, std::unique_ptr<data::sql::Connection> c) : w_(w), c_(std::move(c)) {}
        data::sql::Dialect dialect() const override { return c_->dialect(); }
        void exec(std::string_view sql) override {
            if (sql.substr(0, 11) == "ALTER TABLE" && ++w_.alters_ == w_.killAt_) {
                auto id = c_->prepare("SELECT CONNECTION_ID()");
                ASSERT_TRUE(id->step());
                const std::int64_t thread = id->columnInt(0);
                id.reset();
                data::sql::openOdbc(data::connectionString(testsupport::serverSettings()))
                    ->exec("KILL CONNECTION " + std::to_string(thread));
            }
            c_->exec(sql);
        }
        std::unique_ptr<data::sql::Statement> prepare(std::string_view sql) override { return c_->prepare(sql); }
        std::int64_t lastInsertRowid() override { return c_->lastInsertRowid(); }

    protected:
        void beginOuter() override { c_->begin(); }
        void commitOuter() override { c_->commit(); }
        void rollbackOuter() override { c_->rollback(); }

    private:
        AlterWatch& w_;
        std::unique_ptr<data::sql::Connection> c_;
    };
    int killAt_;
    int alters_ = 0;
};

class MariaDbServer : public EngineTest<OnMariaDb> {
protected:
    std::unique_ptr<data::sql::Connection> raw() {
        return data::sql::openOdbc(data::connectionString(session->settings()));
    }
    // Creates every table of the catalogue: their labels and their names on the server.
    std::vector<std::pair<std::string, std::string>> createEveryTable() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& t : data::Catalogue::instance().tables()) {
            if (t->isTwin() || !t->aliasOf.empty()) continue;
            data::FileManager* a = data::accessFor(t->label);
            EXPECT_EQ(0, a ? a->PrepareUse(data::UseTypeUses) : -1) << t->label;  // created
            out.emplace_back(t->label, session->tableName(*t));
        }
        return out;
    }
    // The columns of a table's index, in order.
    std::vector<std::string> indexColumns(data::sql::Connection& c, const std::string& table, const std::string& index) {
        auto st = c.prepare(
            "SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
            "AND INDEX_NAME = ? ORDER BY SEQ_IN_INDEX");
        st->bindText(1, table);
        st->bindText(2, index);
        std::vector<std::string> out;
        while (st->step()) out.push_back(st->columnText(0));
        return out;
    }
    std::int64_t single(data::sql::Connection& c, const std::string& sql) {
        auto st = c.prepare(sql);
        return st->step() ? st->columnInt(0) : -1;
    }
    std::string text(data::sql::Connection& c, const std::string& sql) {
        auto st = c.prepare(sql);
        return st->step() ? st->columnText(0) : std::string("(no row)");
    }
    // Runs a statement as a plain SQL client does: "" when the server took it, else its refusal.
    std::string refusal(data::sql::Connection& c, const std::string& sql) {
        try {
            c.exec(sql);
            return {};
        } catch (const data::sql::Error& e) {
            return e.what();
        }
    }
    // The parents' table as the engine made it before it kept case keys: texts in the server's Spanish
    // collation, the catalogue's primary key as PRIMARY, the row id unique.
    static void makeSpanishCollationTable(data::sql::Connection& c, const std::string& table) {
        c.exec("CREATE TABLE `" + table +
               "` (`TELROWID` BIGINT NOT NULL AUTO_INCREMENT, `CODIGO` VARCHAR(10) COLLATE "
               "utf8mb4_uca1400_spanish_as_ci NOT NULL DEFAULT '', `NOMBRE` VARCHAR(30) COLLATE "
               "utf8mb4_uca1400_spanish_as_ci NOT NULL DEFAULT '', `TIPO` TINYINT UNSIGNED NOT NULL DEFAULT 0, "
               "`LIMITE` INT NOT NULL DEFAULT 0, `MONTO` DECIMAL(17,2) NOT NULL DEFAULT 0, `TASA` DOUBLE NOT NULL "
               "DEFAULT 0, `NIVEL` SMALLINT NOT NULL DEFAULT 0, `CONTADOR` INT UNSIGNED NOT NULL DEFAULT 0, `CLASE` "
               "VARCHAR(2) COLLATE utf8mb4_bin NOT NULL DEFAULT '', UNIQUE KEY `TELROWID` (`TELROWID`), PRIMARY KEY "
               "(`CODIGO`), KEY `KEYTPA02` (`NOMBRE`, `TELROWID`), KEY `KEYTPA03` (`TIPO`, `MONTO` DESC, "
               "`TELROWID`)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin");
    }
    // The columns of a table's indexes that the server works out from other columns whenever it
    // reads them (VIRTUAL generated columns), as "index.column".
    std::vector<std::string> virtualIndexColumns(data::sql::Connection& c, const std::string& table) {
        // two lookups of this table alone: a join of the two catalogue views makes the server open
        // other tables of the database too, and on a cluster node one that another connection drops
        // meanwhile ends the query as a deadlock
        std::set<std::string> virtuals;
        {
            auto st = c.prepare(
                "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                "AND EXTRA LIKE '%VIRTUAL%'");
            st->bindText(1, table);
            while (st->step()) virtuals.insert(st->columnText(0));
        }
        std::vector<std::string> out;
        auto st = c.prepare(
            "SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
            "TABLE_NAME = ? ORDER BY INDEX_NAME, SEQ_IN_INDEX");
        st->bindText(1, table);
        while (st->step()) {
            if (virtuals.count(st->columnText(1))) out.push_back(st->columnText(0) + "." + st->columnText(1));
        }
        return out;
    }
    std::string comment(data::sql::Connection& c, const std::string& table) {
        return text(c, "SELECT TABLE_COMMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                       "TABLE_NAME = '" + table + "'");
    }
    std::vector<std::string> inKeyOrder(int key, int field) {
        auto& f = data::file(TPadre);
        if (!f.isOpen()) {
            EXPECT_EQ(0, f.open()) << f.errorText();
        }
        std::vector<std::string> out;
        f.set(key);
        while (f.next() == 0) out.push_back(core::toUtf8(data::fieldText(TPadre.decl().field(field), f.record())));
        return out;
    }
};

TEST_F(MariaDbServer, EveryTableHasItsRowIdAsPrimaryKey) {
    auto c = raw();
    for (const auto& [label, table] : createEveryTable()) {
        EXPECT_EQ(std::vector<std::string>{"TELROWID"}, indexColumns(*c, table, "PRIMARY")) << label;
    }
    // the catalogue's primary key stays a unique index
    EXPECT_EQ(std::vector<std::string>{"TELCK_CODIGO"}, indexColumns(*c, session->tableName(TPadre.decl()), "KeyTPA01"));
}

// The server's purge of old row versions works out again every indexed VIRTUAL column of the rows
// it removes, opening the table for it; under constant changes of tables on a cluster node that
// took gigabytes. The case keys and the marks of optional keys are STORED columns: still worked out
// by the server alone, never by the purge.
TEST_F(MariaDbServer, NoKeyIndexesAColumnTheServerWorksOutOnEachRead) {
    auto c = raw();
    for (const auto& [label, table] : createEveryTable()) {
        EXPECT_EQ(std::vector<std::string>{}, virtualIndexColumns(*c, table)) << label;
    }
    const std::string padre = session->tableName(TPadre.decl()), opcional = session->tableName(TOpcional.decl());
    EXPECT_EQ("Telmaris esquema 3", comment(*c, padre));
    EXPECT_EQ((std::vector<std::string>{"TELCK_CONTROL", "SERIE", "TELOPT_KEYTOP01"}),
              indexColumns(*c, opcional, "KEYTOP01"));
    // the server still works them out: another writer cannot set them
    EXPECT_NE("", refusal(*c, "INSERT INTO `" + padre + "` (`CODIGO`, `TELCI_CODIGO`, `TELCK_CODIGO`) VALUES ('03', '" +
                                  data::storedCaseKeyUtf8("03") + "', 'X')"));
    EXPECT_NE("", refusal(*c, "INSERT INTO `" + opcional + "` (`CONTROL`, `TELCI_CONTROL`, `TELOPT_KEYTOP01`) VALUES "
                                  "('', '', 0)"));
}

TEST_F(MariaDbServer, ATableMadeBeforeIsGivenItsPrimaryKeyInPlace) {
    const std::string table = session->tableName(TPadre.decl());
    {
        auto c = raw();
        makeSpanishCollationTable(*c, table);
        c->exec("INSERT INTO `" + table +
                "` (`CODIGO`, `NOMBRE`, `TIPO`, `LIMITE`, `MONTO`) VALUES ('A1', 'uno', 1, 10, 12.50), ('B2', 'dos', "
                "2, 20, 0)");
    }
    {
        // the names the server's collation sorts without accents when it sorts long texts in memory,
        // the accented forms added first
        auto c = raw();
        c->exec("INSERT INTO `" + table +
                "` (`CODIGO`, `NOMBRE`) VALUES ('D3', 'JOSÉ'), ('D4', 'Ángel'), ('D5', 'jose'), ('D6', 'ANGEL')");
    }
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    P.CODIGO = "b2";
    ASSERT_EQ(0, A.FetchQuiet(0)) << messages->last();
    EXPECT_EQ("dos", P.NOMBRE.str());
    auto c = raw();
    EXPECT_EQ(std::vector<std::string>{"TELROWID"}, indexColumns(*c, table, "PRIMARY"));
    EXPECT_EQ(std::vector<std::string>{"TELCK_CODIGO"}, indexColumns(*c, table, "KeyTPA01"));
    EXPECT_EQ((std::vector<std::string>{"TELCK_NOMBRE", "TELROWID"}), indexColumns(*c, table, "KEYTPA02"));
    EXPECT_EQ(6, single(*c, "SELECT COUNT(*) FROM `" + table + "`"));
    EXPECT_EQ("Telmaris esquema 3", comment(*c, table));
    EXPECT_EQ((std::vector<std::string>{"ANGEL", "Ángel", "dos", "jose", "JOSÉ", "uno"}), inKeyOrder(1, 2));
    EXPECT_NE("", refusal(*c, "UPDATE `" + table + "` SET `CODIGO` = 'Z9' WHERE `CODIGO` = 'D3'")) << "guarded";
    // the unique key still refuses a repeated code, whatever its case
    A.PrimeRecord();
    P.CODIGO = "a1";
    EXPECT_EQ(5, A.InsertQuiet());
    P.CODIGO = "C3";
    EXPECT_EQ(0, A.InsertQuiet());
}

// What another writer does to a table through a plain SQL client: a row whose case key it did not
// work out, a keyed text changed under its case key, and a case key emptied are refused by the
// server itself, naming the constraint; changes of other fields are taken. The program then finds
// every row by its key and still refuses a second row under a key.
TEST_F(MariaDbServer, AnotherWriterCannotBreakACaseInsensitiveKey) {
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    ASSERT_EQ(0, data::Relate(TPadre).Open());
    for (const char* code : {"03", "09"}) {
        A.PrimeRecord();
        P.CODIGO = code;
        P.NOMBRE = "Zona " + std::string(code);
        ASSERT_EQ(0, A.Insert()) << messages->last();
    }
    data::Relate(TPadre).Close();
    const std::string table = "`" + session->tableName(TPadre.decl()) + "`";
    auto c = raw();
    for (const std::string& sql : {
             "INSERT INTO " + table + " (`CODIGO`, `NOMBRE`) VALUES ('03', 'Otra zona')",
             "INSERT INTO " + table + " (`CODIGO`, `TELCI_CODIGO`) VALUES ('04', '')",
             "UPDATE " + table + " SET `CODIGO` = '10' WHERE `CODIGO` = '09'",
             "UPDATE " + table + " SET `NOMBRE` = 'ZONA 03' WHERE `CODIGO` = '03'",
             "UPDATE " + table + " SET `TELCI_CODIGO` = '' WHERE `CODIGO` = '03'",
         }) {
        EXPECT_NE(std::string::npos, refusal(*c, sql).find("TELCI_")) << sql;
    }
    EXPECT_EQ(2, single(*c, "SELECT COUNT(*) FROM " + table));
    EXPECT_EQ("", refusal(*c, "UPDATE " + table + " SET `LIMITE` = 20 WHERE `CODIGO` = '09'"));
    EXPECT_EQ("", refusal(*c, "DELETE FROM " + table + " WHERE `CODIGO` = '09'"));
    EXPECT_EQ((std::vector<std::string>{"03"}), inKeyOrder(0, 1));
    A.PrimeRecord();
    P.CODIGO = "03";
    EXPECT_EQ(5, A.InsertQuiet()) << "the key still holds";
    P.CODIGO = "09";
    EXPECT_EQ(0, A.InsertQuiet()) << messages->last();
}

// A table that kept its case keys without a guard (a server without the Spanish collation): another
// writer left a row without its case key and a code changed under its old case key. On first open
// the server's case keys are worked out again and guarded: every row is found by its key, none twice.
TEST_F(MariaDbServer, ATableWithUnguardedCaseKeysIsGuardedInPlace) {
    const std::string table = session->tableName(TPadre.decl());
    const auto key = [](const char* utf8) { return data::caseKey(core::fromUtf8Lossy(utf8)); };
    {
        auto c = raw();
        c->exec("CREATE TABLE `" + table +
                "` (`TELROWID` BIGINT NOT NULL AUTO_INCREMENT, `CODIGO` VARCHAR(10) COLLATE utf8mb4_bin NOT NULL "
                "DEFAULT '', `NOMBRE` VARCHAR(30) COLLATE utf8mb4_bin NOT NULL DEFAULT '', `TIPO` TINYINT UNSIGNED NOT "
                "NULL DEFAULT 0, `LIMITE` INT NOT NULL DEFAULT 0, `MONTO` DECIMAL(17,2) NOT NULL DEFAULT 0, `TASA` DOUBLE "
                "NOT NULL DEFAULT 0, `NIVEL` SMALLINT NOT NULL DEFAULT 0, `CONTADOR` INT UNSIGNED NOT NULL DEFAULT 0, "
                "`CLASE` VARCHAR(2) COLLATE utf8mb4_bin NOT NULL DEFAULT '', `TELCI_CODIGO` VARBINARY(91) NOT NULL "
                "DEFAULT '', `TELCI_NOMBRE` VARBINARY(271) NOT NULL DEFAULT '', PRIMARY KEY (`TELROWID`), UNIQUE KEY "
                "`KeyTPA01` (`TELCI_CODIGO`), KEY `KEYTPA02` (`TELCI_NOMBRE`, `TELROWID`), KEY `KEYTPA03` (`TIPO`, "
                "`MONTO` DESC, `TELROWID`)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin");
        c->exec("INSERT INTO `" + table + "` (`CODIGO`, `NOMBRE`, `TELCI_CODIGO`, `TELCI_NOMBRE`) VALUES ('01', 'José', '" +
                key("01") + "', '" + key("José") + "'), ('02', 'jose', '" + key("02") + "', '" + key("jose") + "')");
        c->exec("INSERT INTO `" + table + "` (`CODIGO`, `NOMBRE`) VALUES ('04', 'ANGEL')");
        c->exec("UPDATE `" + table + "` SET `CODIGO` = '09' WHERE `CODIGO` = '02'");
    }
    EXPECT_EQ((std::vector<std::string>{"01", "04", "09"}), inKeyOrder(0, 1)) << messages->last();
    EXPECT_EQ((std::vector<std::string>{"ANGEL", "jose", "José"}), inKeyOrder(1, 2));
    expectTheCodesKeyHolds();
    auto c = raw();
    EXPECT_NE("", refusal(*c, "UPDATE `" + table + "` SET `CODIGO` = '08' WHERE `CODIGO` = '09'")) << "guarded now";
}

// Tables as the program made them while the case keys and the marks of optional keys were VIRTUAL
// columns (form 2): on first open they become STORED columns in place, with their rows, their key
// order and their guards; opening them again changes nothing.
TEST_F(MariaDbServer, TablesWithVirtualKeyColumnsAreMadeStoredInPlace) {
    const std::string padre = session->tableName(TPadre.decl()), opcional = session->tableName(TOpcional.decl());
    const auto guard = [](const std::string& f) {
        const std::string t = "TRIM(TRAILING ' ' FROM `" + f + "`)", k = "`TELCI_" + f + "`";
        return "CONSTRAINT `TELCI_" + f + "_la_calcula_el_programa` CHECK (IF(" + t + " = '', " + k +
               " = '', LOCATE('|', " + k + ") > 1 AND SUBSTRING(" + k + ", LOCATE('|', " + k + ") + 1) = CAST(" + t +
               " AS BINARY)))";
    };
    const auto stored = [](const char* utf8) { return "'" + data::storedCaseKeyUtf8(utf8) + "'"; };
    {
        auto c = raw();
        const std::string form2 =
            ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin COMMENT='Telmaris esquema 2'";
        c->exec("CREATE TABLE `" + padre +
                "` (`TELROWID` BIGINT NOT NULL AUTO_INCREMENT, `CODIGO` VARCHAR(10) COLLATE utf8mb4_bin NOT NULL "
                "DEFAULT '', `NOMBRE` VARCHAR(30) COLLATE utf8mb4_bin NOT NULL DEFAULT '', `TIPO` TINYINT UNSIGNED NOT "
                "NULL DEFAULT 0, `LIMITE` INT NOT NULL DEFAULT 0, `MONTO` DECIMAL(17,2) NOT NULL DEFAULT 0, `TASA` "
                "DOUBLE NOT NULL DEFAULT 0, `NIVEL` SMALLINT NOT NULL DEFAULT 0, `CONTADOR` INT UNSIGNED NOT NULL "
                "DEFAULT 0, `CLASE` VARCHAR(2) COLLATE utf8mb4_bin NOT NULL DEFAULT '', `TELCI_CODIGO` VARBINARY(122) "
                "NOT NULL DEFAULT '', `TELCK_CODIGO` VARBINARY(91) AS (SUBSTRING_INDEX(`TELCI_CODIGO`, '|', 1)) "
                "VIRTUAL, `TELCI_NOMBRE` VARBINARY(362) NOT NULL DEFAULT '', `TELCK_NOMBRE` VARBINARY(271) AS "
                "(SUBSTRING_INDEX(`TELCI_NOMBRE`, '|', 1)) VIRTUAL, PRIMARY KEY (`TELROWID`), UNIQUE KEY `KeyTPA01` "
                "(`TELCK_CODIGO`), KEY `KEYTPA02` (`TELCK_NOMBRE`, `TELROWID`), KEY `KEYTPA03` (`TIPO`, `MONTO` "
                "DESC, `TELROWID`), " +
                guard("CODIGO") + ", " + guard("NOMBRE") + form2);
        c->exec("CREATE TABLE `" + opcional +
                "` (`TELROWID` BIGINT NOT NULL AUTO_INCREMENT, `CONTROL` VARCHAR(10) COLLATE utf8mb4_bin NOT NULL "
                "DEFAULT '', `SERIE` SMALLINT NOT NULL DEFAULT 0, `NOTA` TEXT COLLATE utf8mb4_bin NOT NULL DEFAULT "
                "'', `TELCI_CONTROL` VARBINARY(122) NOT NULL DEFAULT '', `TELCK_CONTROL` VARBINARY(91) AS "
                "(SUBSTRING_INDEX(`TELCI_CONTROL`, '|', 1)) VIRTUAL, `TELOPT_KEYTOP01` TINYINT AS (IF(`CONTROL` = '' "
                "AND `SERIE` = 0, NULL, 0)) VIRTUAL, PRIMARY KEY (`TELROWID`), UNIQUE KEY `KEYTOP01` "
                "(`TELCK_CONTROL`, `SERIE`, `TELOPT_KEYTOP01`), " +
                guard("CONTROL") + form2);
        std::string rows;
        for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
                 {"d4", "ANGEL"}, {"A1", "José"}, {"C3", "Ángel"}, {"b2", "jose"}, {"E5", "oso"}}) {
            rows += std::string(rows.empty() ? "" : ", ") + "('" + code + "', '" + name + "', " + stored(code) + ", " +
                    stored(name) + ")";
        }
        c->exec("INSERT INTO `" + padre + "` (`CODIGO`, `NOMBRE`, `TELCI_CODIGO`, `TELCI_NOMBRE`) VALUES " + rows);
        c->exec("INSERT INTO `" + opcional + "` (`CONTROL`, `SERIE`, `TELCI_CONTROL`) VALUES ('', 0, ''), ('', 0, ''), "
                "('x', 1, " + stored("x") + "), ('X', 2, " + stored("X") + ")");
    }
    auto upgrade = std::make_unique<AlterWatch>();
    EXPECT_EQ((std::vector<std::string>{"A1", "b2", "C3", "d4", "E5"}), inKeyOrder(0, 1)) << messages->last();
    EXPECT_EQ((std::vector<std::string>{"ANGEL", "Ángel", "jose", "José", "oso"}), inKeyOrder(1, 2));
    auto& o = opened(TOpcional);
    EXPECT_EQ(2, upgrade->alters()) << "one statement a table";
    auto c = raw();
    for (const auto& table : {padre, opcional}) {
        EXPECT_EQ("Telmaris esquema 3", comment(*c, table));
        EXPECT_EQ(std::vector<std::string>{}, virtualIndexColumns(*c, table)) << table;
    }
    EXPECT_EQ(std::vector<std::string>{"TELCK_CODIGO"}, indexColumns(*c, padre, "KeyTPA01"));
    EXPECT_EQ((std::vector<std::string>{"TELCK_NOMBRE", "TELROWID"}), indexColumns(*c, padre, "KEYTPA02"));
    EXPECT_EQ((std::vector<std::string>{"TELCK_CONTROL", "SERIE", "TELOPT_KEYTOP01"}),
              indexColumns(*c, opcional, "KEYTOP01"));
    EXPECT_EQ(5, single(*c, "SELECT COUNT(*) FROM `" + padre + "`"));
    EXPECT_EQ(4, single(*c, "SELECT COUNT(*) FROM `" + opcional + "`"));
    // guarded: a row without its case key, a code changed under it
    EXPECT_NE(std::string::npos,
              refusal(*c, "INSERT INTO `" + padre + "` (`CODIGO`, `NOMBRE`) VALUES ('F6', 'nuevo')").find("TELCI_"));
    EXPECT_NE(std::string::npos,
              refusal(*c, "UPDATE `" + padre + "` SET `CODIGO` = 'Z9' WHERE `CODIGO` = 'A1'").find("TELCI_"));
    // the keys still hold: a code in other letters, a control among the non-empty ones
    auto& A = data::Access(TPadre);
    A.PrimeRecord();
    data::record(TPadre).CODIGO = "a1";
    EXPECT_EQ(5, A.InsertQuiet());
    for (const auto& [control, serie, result] :
         std::vector<std::tuple<const char*, int, int>>{{"X", 1, core::DupKeyErr}, {"", 0, 0}, {"x", 3, 0}}) {
        o.clear();
        data::record(TOpcional).CONTROL = control;
        data::record(TOpcional).SERIE = static_cast<std::int16_t>(serie);
        EXPECT_EQ(result, o.add()) << control << " " << serie;
    }
    // opened again: nothing to do
    data::DctKill();
    upgrade.reset();
    AlterWatch watch;
    data::DctInit();
    EXPECT_EQ((std::vector<std::string>{"A1", "b2", "C3", "d4", "E5"}), inKeyOrder(0, 1)) << messages->last();
    EXPECT_EQ(6, opened(TOpcional).records());
    EXPECT_EQ(0, watch.alters());
}

// Codes an older form of the program took as different that now share one key: "½" and "1/2" (a
// fraction is ordered as its digits and slash), "¼" and "1/4". The table cannot be brought up to date
// until they are put right: the program names every such group, rows and texts, in one refusal,
// and changes nothing, so that a station still on the older program keeps its keys.
TEST_F(MariaDbServer, ATableWhoseRowsWouldShareAKeyIsRefusedNamingEveryGroup) {
    ASSERT_EQ(data::caseKey(core::fromUtf8Lossy("½")), data::caseKey(core::fromUtf8Lossy("1/2")));
    ASSERT_EQ(data::caseKey(core::fromUtf8Lossy("¼")), data::caseKey(core::fromUtf8Lossy("1/4")));
    const std::string table = session->tableName(TPadre.decl());
    auto c = raw();
    makeSpanishCollationTable(*c, table);
    c->exec("INSERT INTO `" + table +
            "` (`CODIGO`, `NOMBRE`) VALUES ('½', 'medio'), ('A1', 'uno'), ('1/2', 'un medio'), ('¼', 'cuarto'), "
            "('1/4', 'un cuarto')");
    const std::string columns = "SELECT GROUP_CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE, ' ', COLLATION_NAME ORDER BY "
                                "ORDINAL_POSITION) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                                "TABLE_NAME = '" + table + "'";
    const std::string form = text(*c, columns);
    auto& f = data::file(TPadre);
    ASSERT_NE(0, f.open());
    const std::string said = f.errorText();
    for (const char* part : {"fila 1 (CODIGO «½»)", "fila 3 (CODIGO «1/2»)", "fila 4 (CODIGO «¼»)",
                             "fila 5 (CODIGO «1/4»)", "no se cambió nada"}) {
        EXPECT_NE(std::string::npos, said.find(part)) << part << " in " << said;
    }
    EXPECT_EQ(std::string::npos, said.find("fila 2")) << said;
    EXPECT_EQ(std::string::npos, said.find("espacio")) << said;
    // as it was: its keys, its columns, no form recorded; the older program's keys still refuse
    EXPECT_EQ(std::vector<std::string>{"CODIGO"}, indexColumns(*c, table, "PRIMARY"));
    EXPECT_EQ((std::vector<std::string>{"NOMBRE", "TELROWID"}), indexColumns(*c, table, "KEYTPA02"));
    EXPECT_EQ(form, text(*c, columns));
    EXPECT_EQ("", comment(*c, table));
    EXPECT_NE(std::string::npos,
              refusal(*c, "INSERT INTO `" + table + "` (`CODIGO`) VALUES ('a1')").find("Duplicate")) << "the older key";
}

// The connection lost at the last step of bringing a table up to date: the table keeps the keys the
// older program relies on, and the next open finishes the work.
TEST_F(MariaDbServer, AnUpgradeCutShortLeavesTheOlderKeys) {
    const std::string table = session->tableName(TPadre.decl());
    {
        auto c = raw();
        makeSpanishCollationTable(*c, table);
        c->exec("INSERT INTO `" + table + "` (`CODIGO`, `NOMBRE`) VALUES ('A1', 'uno'), ('B2', 'dos')");
    }
    {
        AlterWatch watch(2);
        data::DctKill();
        data::DctInit();
        auto& f = data::file(TPadre);
        ASSERT_NE(0, f.open());
        EXPECT_EQ(2, watch.alters());
        EXPECT_EQ(std::string::npos, f.errorText().find("no se cambió nada")) << f.errorText();
        data::DctKill();
    }
    auto c = raw();
    EXPECT_EQ(std::vector<std::string>{"CODIGO"}, indexColumns(*c, table, "PRIMARY"));
    EXPECT_EQ((std::vector<std::string>{"NOMBRE", "TELROWID"}), indexColumns(*c, table, "KEYTPA02"));
    EXPECT_NE(std::string::npos,
              refusal(*c, "INSERT INTO `" + table + "` (`CODIGO`) VALUES ('a1')").find("Duplicate")) << "the older key";
    data::DctInit();
    EXPECT_EQ((std::vector<std::string>{"A1", "B2"}), inKeyOrder(0, 1)) << messages->last();
    EXPECT_EQ(std::vector<std::string>{"TELROWID"}, indexColumns(*c, table, "PRIMARY"));
    EXPECT_EQ("Telmaris esquema 3", comment(*c, table));
}

// A table of a newer form than the program's is refused, with a message that says so, and left as it is.
TEST_F(MariaDbServer, ATableOfANewerFormIsRefused) {
    ASSERT_EQ(0, data::Access(TPadre).PrepareUse()) << messages->last();
    data::DctKill();
    const std::string table = session->tableName(TPadre.decl());
    auto c = raw();
    c->exec("ALTER TABLE `" + table + "` COMMENT = 'Telmaris esquema 4'");
    data::DctInit();
    auto& f = data::file(TPadre);
    ASSERT_NE(0, f.open());
    EXPECT_NE(std::string::npos, f.errorText().find("versión más nueva")) << f.errorText();
    EXPECT_NE(std::string::npos, f.errorText().find("esquema 4")) << f.errorText();
    EXPECT_EQ("Telmaris esquema 4", comment(*c, table));
}

TEST_F(MariaDbServer, ALostConnectionIsReportedOnceAndOpenedAgainOnTheNextOperation) {
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    ASSERT_EQ(0, data::Relate(TPadre).Open());
    A.PrimeRecord();
    P.CODIGO = "K1";
    ASSERT_EQ(0, A.Insert());
    auto killer = raw();
    const auto killOurs = [&] {
        const std::int64_t id = single(data::ownerConnection(), "SELECT CONNECTION_ID()");
        ASSERT_GT(id, 0);
        killer->exec("KILL CONNECTION " + std::to_string(id));
    };
    killOurs();
    P.CODIGO = "K1";
    EXPECT_EQ(5, A.Fetch(0));  // reported, once
    ASSERT_EQ(1u, messages->shown.size());
    EXPECT_EQ("Error al leer", messages->shown[0].caption);
    // one language: the runtime's words are Spanish, the table named as the people know it
    const std::string lost = "Error: (FileDriver: Error (90): se perdió la conexión con el servidor de base de datos (";
    EXPECT_EQ(0u, messages->shown[0].text.rfind(lost, 0)) << messages->shown[0].text;
    EXPECT_NE(std::string::npos,
              messages->shown[0].text.find("; se abrirá de nuevo en la próxima operación) al leer un registro de la "
                                           "tabla de padres."))
        << messages->shown[0].text;
    P.CODIGO = "K1";
    EXPECT_EQ(0, A.Fetch(0)) << messages->last();  // opened again
    EXPECT_EQ(1u, messages->shown.size());
    // a change cut off by the loss says so in the same words
    killOurs();
    P.NOMBRE = "cambiado";
    EXPECT_EQ(5, A.Update());
    ASSERT_EQ(2u, messages->shown.size());
    EXPECT_EQ("Error al modificar", messages->shown[1].caption);
    EXPECT_EQ(0u, messages->shown[1].text.rfind(lost, 0)) << messages->shown[1].text;
    EXPECT_NE(std::string::npos, messages->shown[1].text.find(") al modificar un registro de la tabla de padres."))
        << messages->shown[1].text;
    P.CODIGO = "K1";
    EXPECT_EQ(0, A.Fetch(0)) << messages->last();
    // and in English while the program shows English
    core::setEnglishFlag([] { return true; });
    killOurs();
    P.CODIGO = "K1";
    EXPECT_EQ(5, A.Fetch(0));
    core::setEnglishFlag({});
    ASSERT_EQ(3u, messages->shown.size());
    EXPECT_EQ("Record Retrieval Error", messages->shown[2].caption);
    EXPECT_EQ(0u, messages->shown[2].text.rfind(
                      "Error: (File System Error (90): the connection with the database server was lost (", 0))
        << messages->shown[2].text;
    EXPECT_NE(std::string::npos,
              messages->shown[2].text.find("; it will be opened again at the next operation) attempting to access a "
                                           "record from the parents table."))
        << messages->shown[2].text;
    P.CODIGO = "K1";
    EXPECT_EQ(0, A.Fetch(0)) << messages->last();

    // a transaction the loss cut short leaves nothing half done
    auto& f = A.file();
    ASSERT_EQ(0, f.logout());
    f.clear();
    P.CODIGO = "K2";
    ASSERT_EQ(0, f.add());
    killOurs();
    EXPECT_NE(0, f.commit());
    EXPECT_EQ(1, f.records()) << "the row of the lost transaction is not there";
    data::Relate(TPadre).Close();
}

// A connection opened to read committed rows sees, inside its transaction, a row another
// connection committed after the transaction's first read (at the server's own isolation it would
// go on reading the rows as they stood then); and it still does once it was lost and opened again.
TEST_F(MariaDbServer, AConnectionReadingCommittedRowsSeesAnotherConnectionsCommitsAlsoWhenOpenedAgain) {
    auto other = raw();
    const std::string table = "`" + session->tableName(TPadre.decl()) + "_LEIDOS`";
    other->exec("CREATE TABLE " + table + " (`N` INT NOT NULL PRIMARY KEY) ENGINE=InnoDB");
    struct Drop {
        data::sql::Connection& c;
        const std::string& table;
        ~Drop() {
            try {
                c.exec("DROP TABLE IF EXISTS " + table);
            } catch (const std::exception&) {
            }
        }
    } drop{*other, table};
    data::sql::setReadCommitted(true);
    auto reader = raw();
    data::sql::setReadCommitted(false);
    auto isolated = raw();  // opened afterwards: the server's isolation
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "opened again after a loss" : "as opened");
        if (lost) {
            other->exec("KILL CONNECTION " + std::to_string(single(*reader, "SELECT CONNECTION_ID()")));
            EXPECT_THROW(single(*reader, "SELECT 1"), data::sql::Error);  // the loss, reported once
        }
        const std::int64_t before = single(*other, "SELECT COUNT(*) FROM " + table);
        reader->begin();
        isolated->begin();
        EXPECT_EQ(before, single(*reader, "SELECT COUNT(*) FROM " + table));
        EXPECT_EQ(before, single(*isolated, "SELECT COUNT(*) FROM " + table));
        other->exec("INSERT INTO " + table + " VALUES (" + std::to_string(before + 1) + ")");
        EXPECT_EQ(before + 1, single(*reader, "SELECT COUNT(*) FROM " + table));
        EXPECT_EQ(before, single(*isolated, "SELECT COUNT(*) FROM " + table));
        reader->commit();
        isolated->commit();
    }
}

TEST_F(MariaDbServer, AStatementRunAgainSendsTheValuesOfEachRun) {
    auto c = raw();
    auto st = c->prepare("SELECT ?, ?, ?, ? IS NULL");
    struct Run {
        std::string text;
        std::int64_t number;
        double real;
        bool null;
    };
    // texts of the same length in turn (the same buffer), a text after a null and back
    const Run runs[] = {{"abc", 1, 1.5, true},  {"xyz", 2, 2.5, false}, {"xy", -3, 3.25, true},
                        {"ab", 4, -4.5, false}, {"", 0, 0, false},      {"ñandú", 6, 6.5, true}};
    for (const Run& r : runs) {
        st->reset();
        st->bindText(1, r.text);
        st->bindInt(2, r.number);
        st->bindDouble(3, r.real);
        if (r.null) st->bindNull(4);
        else st->bindText(4, "x");
        ASSERT_TRUE(st->step()) << r.text;
        EXPECT_EQ(r.text, st->columnText(0));
        EXPECT_EQ(r.number, st->columnInt(1)) << r.text;
        EXPECT_EQ(r.real, st->columnDouble(2)) << r.text;
        EXPECT_EQ(r.null ? 1 : 0, st->columnInt(3)) << r.text;
    }
    st->reset();
}

}  // namespace
}  // namespace datatest
