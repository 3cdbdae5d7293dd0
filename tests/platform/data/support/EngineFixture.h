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

template <typename B>
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = unavailable(B::kind)) TEL_SKIP_MISSING(*why);
        useTestCatalogue();
        session = std::make_unique<Session>(B::kind);
        data::DctInit();
        messages = std::make_unique<Messages>();
    }
    void TearDown() override {
        data::DctKill();
        messages.reset();
        session.reset();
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

    // After a table another writer left with a row without its case key (code 04) and a code
    // changed from 02 to 09 under its old case key was put right: each of them is found by its
    // key, none can be added twice, and the old code is free.
    void expectTheCodesKeyHolds() {
        auto& A = data::Access(TPadre);
        auto& P = data::record(TPadre);
        for (const char* code : {"04", "09"}) {
            data::file(TPadre).clear();
            P.CODIGO = code;
            EXPECT_EQ(0, A.FetchQuiet(0)) << code << " is found by its key";
        }
        A.PrimeRecord();
        P.CODIGO = "09";
        EXPECT_EQ(5, A.InsertQuiet()) << "no second 09";
        P.CODIGO = "02";
        EXPECT_EQ(0, A.InsertQuiet()) << "02 is free again";
    }

    std::unique_ptr<Session> session;
    std::unique_ptr<Messages> messages;
};

}  // namespace datatest
