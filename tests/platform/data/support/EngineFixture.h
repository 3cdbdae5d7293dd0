// The fixture the engine's typed suites share: the test catalogue, a session on one backend, the
// thread's table objects, and the messages the error manager shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ErrorCodes.h"
#include "platform/data/Dictionary.h"
#include "platform/data/sql/SqlTable.h"
#include "tests/platform/data/support/Backends.h"
#include "tests/platform/data/support/TestTables.h"
#include "tests/support/TestEnvironment.h"

namespace datatest {

struct OnSqlite {
    static constexpr Backend kind = Backend::Sqlite;
};
struct OnMariaDb {
    static constexpr Backend kind = Backend::MariaDb;
};
// A MariaDB server without the Spanish accent-sensitive collation (before 10.10), as the driver sees it.
struct OnMariaDbWithoutSpanishCollation {
    static constexpr Backend kind = Backend::MariaDb;
    static void prepare(bool on) { data::sql::pretendNoSpanishCollation(on); }
};

template <typename B>
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = unavailable(B::kind)) TEL_SKIP_MISSING(*why);
        if constexpr (requires { B::prepare(true); }) B::prepare(true);
        useTestCatalogue();
        session = std::make_unique<Session>(B::kind);
        data::DctInit();
        messages = std::make_unique<Messages>();
    }
    void TearDown() override {
        data::DctKill();
        messages.reset();
        session.reset();
        if constexpr (requires { B::prepare(false); }) B::prepare(false);
    }

    // Adds a parent row directly (no rules).
    void addPadre(const std::string& code, const std::string& name = "", int tipo = 1, long long monto = 0) {
        auto& f = data::file(TPadre);
        auto& P = data::record(TPadre);
        f.clear();
        P.CODIGO = code;
        P.NOMBRE = name;
        P.TIPO = static_cast<std::uint8_t>(tipo);
        P.LIMITE = 10;
        P.MONTO = monto;
        P.CLASE = "A";
        ASSERT_EQ(0, f.add()) << f.errorText();
    }
    void addHijo(const std::string& padre, int linea) {
        auto& f = data::file(THijo);
        auto& H = data::record(THijo);
        f.clear();
        H.PADRE = padre;
        H.LINEA = static_cast<std::int16_t>(linea);
        H.DESCRIP = "línea " + std::to_string(linea);
        ASSERT_EQ(0, f.add()) << f.errorText();
    }
    void addNieto(const std::string& padre, int linea, const std::string& serial) {
        auto& f = data::file(TNieto);
        auto& N = data::record(TNieto);
        f.clear();
        N.PADRE = padre;
        N.LINEA = static_cast<std::int16_t>(linea);
        N.SERIAL = serial;
        ASSERT_EQ(0, f.add()) << f.errorText();
    }
    // Opens a table directly for a test's own reading and writing.
    template <typename Rec>
    data::File& opened(const data::Table<Rec>& t) {
        auto& f = data::file(t);
        if (!f.isOpen()) {
            if (f.open() == core::NoFileErr) {
                EXPECT_EQ(0, f.create()) << f.errorText();
                EXPECT_EQ(0, f.open()) << f.errorText();
            }
        }
        return f;
    }
    std::int64_t count(data::File& f) { return f.records(); }

    std::unique_ptr<Session> session;
    std::unique_ptr<Messages> messages;
};

}  // namespace datatest
