// A shop's standby copy: a second MariaDB server replicating the shared one through its row-based
// binary log with GTIDs, as scripts/test starts them (TEL_TEST_PRIMARY_PORT, TEL_TEST_REPLICA_PORT;
// skipped, saying why, without them). A migration of a generated legacy folder and a cascade delete
// on the shared server reach the standby, every table with the same rows, within a bounded wait:
// with every table keyed by its row id the standby applies each row change by its key, never by
// reading a whole table.
#include <chrono>
#include <cstdlib>

#include "dictionary/Documents.h"
#include "tests/migrator/support/MigrationFixture.h"
#include "tests/support/TestEnvironment.h"

namespace trevaldo::testing {
namespace {

class Replication : public Migration<OnMariaDb> {
protected:
    void SetUp() override {
        if (env("TEL_TEST_PRIMARY_PORT").empty() || env("TEL_TEST_REPLICA_PORT").empty()) {
            TEL_SKIP_MISSING("TEL_TEST_PRIMARY_PORT/TEL_TEST_REPLICA_PORT are not set: no replicated servers "
                             "(scripts/test starts them)");
        }
        // the migration writes to the shared server
        ::setenv("TEL_TEST_ODBC_PORT", env("TEL_TEST_PRIMARY_PORT").c_str(), 1);
        Migration<OnMariaDb>::SetUp();
    }
    static data::ConnectionSettings at(const std::string& port) {
        data::ConnectionSettings s = serverSettings();
        s.port = port;
        return s;
    }
    static std::int64_t single(data::sql::Connection& c, const std::string& sql) {
        auto st = c.prepare(sql);
        return st->step() ? st->columnInt(0) : -1;
    }
    static std::string text(data::sql::Connection& c, const std::string& sql, int column = 0) {
        auto st = c.prepare(sql);
        if (!st->step()) return {};
        for (int i = 0; i < column; ++i) st->columnText(i);
        return st->columnText(column);
    }
};

CpdocuML_Tps_Record header(int n) {
    auto r = cleared(CpdocuML_Tps);
    satisfyRules(CpdocuML_Tps, r);
    r.CONTROL = "D" + std::to_string(100000 + n);
    r.NOMBRE = "Cliente " + std::to_string(n);
    return r;
}

// The `serial`th line of the folder, the `n`th of its document (stamps are unique in the folder).
DetMovML_Tps_Record line(int document, int n, int serial) {
    auto r = cleared(DetMovML_Tps);
    satisfyRules(DetMovML_Tps, r);
    r.CONTROL = "D" + std::to_string(100000 + document);
    r.FECHORA = "2024" + std::to_string(1000000000 + serial) + "      ";
    r.CODPRO = "P" + std::to_string(n % 97);
    r.CANTIDAD = core::Decimal::fromUnits(1000 + n % 7, 3);
    return r;
}

TEST_F(Replication, TheStandbyReceivesAMigrationAndACascadeDeleteWithinABoundedWait) {
    // 200 documents of 10 lines, and one of 5,000 lines that is deleted afterwards
    std::vector<CpdocuML_Tps_Record> headers;
    std::vector<DetMovML_Tps_Record> lines;
    for (int d = 0; d <= 200; ++d) {
        headers.push_back(header(d));
        const int count = d == 0 ? 5000 : 10;
        for (int n = 0; n < count; ++n) lines.push_back(line(d, n, static_cast<int>(lines.size())));
    }
    legacy->write(CpdocuML_Tps, headers);
    legacy->pageBytes(1500);  // the lines' keys repeat: smaller pages stay within a page's limits
    legacy->write(DetMovML_Tps, lines);
    legacy->completeWithEmptyFiles();
    ui::HeadlessScreen s;
    scriptRun(s, 2);
    ASSERT_EQ(0, runProgram(s));
    const auto copied = [&](const char* table) {
        const auto row = countsOf(table);
        return row.size() >= 3 ? row[2] : std::string("(no row)");
    };
    ASSERT_EQ("201", copied("CpdocuML_Tps"));
    ASSERT_EQ("7000", copied("DetMovML_Tps"));

    // the large document goes with its lines, through its relation
    if (!data::hasTables()) data::DctInit();
    auto& R = data::Relate(CpdocuML);
    ASSERT_EQ(0, R.Open());
    data::record(CpdocuML).CONTROL = "D100000";
    ASSERT_EQ(0, data::Access(CpdocuML).FetchQuiet(0));
    ASSERT_EQ(0, R.Delete(false));
    R.Close();

    auto primary = data::sql::openOdbc(data::connectionString(at(env("TEL_TEST_PRIMARY_PORT"))));
    auto replica = data::sql::openOdbc(data::connectionString(at(env("TEL_TEST_REPLICA_PORT"))));
    const std::string position = text(*primary, "SELECT @@gtid_binlog_pos");
    ASSERT_FALSE(position.empty());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0, single(*replica, "SELECT MASTER_GTID_WAIT('" + position + "', 120)"))
        << "the standby did not reach the shared server's position";
    const double lag = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(lag, 30.0) << "the standby fell behind";
    EXPECT_EQ("Yes", text(*replica, "SHOW SLAVE STATUS", 11)) << "the standby's SQL thread stopped";

    // every table: the same rows on both, each keyed by its row id
    auto tables = primary->prepare(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + database_ + "' ORDER BY 1");
    int compared = 0;
    while (tables->step()) {
        const std::string t = "`" + database_ + "`.`" + tables->columnText(0) + "`";
        SCOPED_TRACE(t);
        EXPECT_EQ(single(*primary, "SELECT COUNT(*) FROM " + t), single(*replica, "SELECT COUNT(*) FROM " + t));
        EXPECT_EQ(text(*primary, "CHECKSUM TABLE " + t, 1), text(*replica, "CHECKSUM TABLE " + t, 1));
        ++compared;
    }
    EXPECT_GT(compared, 50);
    const std::string lines_ = "`" + database_ + "`.`DCDETALL`";
    EXPECT_EQ(2000, single(*replica, "SELECT COUNT(*) FROM " + lines_));
    EXPECT_EQ(0, single(*replica, "SELECT COUNT(*) FROM information_schema.TABLES t WHERE t.TABLE_SCHEMA = '" +
                                      database_ +
                                      "' AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS s WHERE "
                                      "s.TABLE_SCHEMA = t.TABLE_SCHEMA AND s.TABLE_NAME = t.TABLE_NAME AND "
                                      "s.INDEX_NAME = 'PRIMARY')"))
        << "a table without a primary key";
}

}  // namespace
}  // namespace trevaldo::testing
