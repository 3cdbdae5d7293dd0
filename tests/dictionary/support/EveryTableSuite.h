// Every SQL table of the suite's catalogue on a real database: created on first use with its
// indexes, a record with a value in every field written and read back byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "dictionary/Families.h"
#include "platform/data/Dictionary.h"
#include "tests/platform/data/support/Backends.h"
#include "tests/support/TestEnvironment.h"

namespace dicttest {

struct OnSqlite {
    static constexpr datatest::Backend kind = datatest::Backend::Sqlite;
};
struct OnMariaDb {
    static constexpr datatest::Backend kind = datatest::Backend::MariaDb;
};

// A value of the field's type that is not its empty value, different for each field.
inline void sample(const data::FieldDecl& f, int n, unsigned char* rec) {
    switch (f.type) {
        case data::FieldType::String:
        case data::FieldType::CString: {
            // the whole width, accented, so that cuts and long texts show
            std::string v = "\xD1" + std::to_string(n) + " ";
            const std::size_t width = f.type == data::FieldType::CString ? f.size - 1 : f.size;
            while (v.size() < width) v += static_cast<char>('a' + v.size() % 26);
            v.resize(width);
            if (!v.empty() && v.back() == ' ') v.back() = 'z';  // trailing blanks are not kept
            data::setFieldText(f, rec, v);
            break;
        }
        case data::FieldType::Byte: data::setFieldInt(f, rec, n % 200 + 1); break;
        case data::FieldType::Short: data::setFieldInt(f, rec, -(n + 1)); break;
        case data::FieldType::Long: data::setFieldInt(f, rec, 100000 + n); break;
        case data::FieldType::ULong: data::setFieldInt(f, rec, 3000000000LL + n); break;
        case data::FieldType::Real: data::setFieldDouble(f, rec, n + 0.25); break;
        case data::FieldType::Decimal: {
            std::string v = f.digits > f.places ? "7" : "0";
            if (f.places > 0) v += ".5";
            if (n % 2) v = "-" + v;
            data::setFieldText(f, rec, v);
            break;
        }
        case data::FieldType::Group: break;
    }
}

template <typename B>
class EveryTable : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto why = datatest::unavailable(B::kind)) TEL_SKIP_MISSING(*why);
        dict::catalogue();
        session = std::make_unique<datatest::Session>(B::kind);
        data::DctInit();
        messages = std::make_unique<datatest::Messages>();
    }
    void TearDown() override {
        data::DctKill();
        messages.reset();
        session.reset();
    }
    std::unique_ptr<datatest::Session> session;
    std::unique_ptr<datatest::Messages> messages;
};
TYPED_TEST_SUITE_P(EveryTable);

TYPED_TEST_P(EveryTable, IsCreatedWrittenAndReadBack) {
    std::ostringstream faults;
    int tables = 0;
    for (const auto& t : data::Catalogue::instance().tables()) {
        if (t->isTwin() || !t->aliasOf.empty()) continue;
        ++tables;
        data::FileManager& A = *data::accessFor(t->label);
        data::File& f = A.file();
        if (A.PrepareUse(data::UseTypeUses) != 0) {
            faults << t->label << ": open: " << this->messages->last() << "\n";
            continue;
        }
        f.clear();
        A.PrimeFields();
        for (std::size_t i = 0; i < t->fields.size(); ++i) sample(t->fields[i], static_cast<int>(i), f.record());
        const data::Bytes written(f.record(), f.record() + f.size());
        if (f.add() != 0) {
            faults << t->label << ": add: " << f.errorText() << "\n";
            continue;
        }
        f.clear();
        int rc = 0;
        if (t->keys.empty()) {
            f.set(-1);
            rc = f.next();
        } else {
            std::memcpy(f.record(), written.data(), written.size());
            const auto* pk = t->primaryKey();
            rc = f.get(pk ? t->keyIndex(pk->name) : 0);
        }
        if (rc != 0) {
            faults << t->label << ": read back: " << rc << " " << f.errorText() << "\n";
            continue;
        }
        for (const auto& fd : t->fields) {
            if (fd.type == data::FieldType::Group) continue;
            if (std::memcmp(written.data() + fd.offset, f.record() + fd.offset, fd.size) != 0) {
                faults << t->label << ":" << fd.name << " came back as \"" << data::fieldText(fd, f.record())
                       << "\", written \"" << data::fieldText(fd, written.data()) << "\"\n";
            }
        }
        if (f.records() != 1) faults << t->label << ": " << f.records() << " records\n";
        A.Close();
    }
    EXPECT_GE(tables, 1);
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

REGISTER_TYPED_TEST_SUITE_P(EveryTable, IsCreatedWrittenAndReadBack);

}  // namespace dicttest
