// The tables used beside the catalogue as declared: each is a SQL table named after its label,
// without a twin; the fields the programs rely on stand first and in their types; the IGTF settings
// open their records; the serial devices' key keeps its two-part label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/Families.h"
#include "dictionary/WorkTables.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::FieldType;
using data::RelMode;

// These tests are plain TEST cases with no fixture: they read only the declared catalogue and
// touch no database.
const data::Catalogue& cat() { return dict::catalogue(); }

// The same ten labels feed the declaration check below and the round-trip write test.
const char* const kOutside[] = {"TEMPULTDOCUMENTO", "TEMPDETMOV", "TEMPDETSERIALES1", "TEMPGIROS", "TEMPRESOP",
                                "TEMPVENCIDOS", "IGTFCONFIG", "IGTFRECORDS", "QUVANEPOSSERIALDEVICES",
                                "IMPORTACIONES"};

TEST(WorkTables, EachIsASqlTableNamedAfterItsLabelWithoutTwin) {
    for (const char* label : kOutside) {
        SCOPED_TRACE(label);
        const auto* t = cat().find(label);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->label, label);
        EXPECT_EQ(t->driver, data::Driver::Sql);
        EXPECT_EQ(t->physicalName, label);
        EXPECT_TRUE(t->twinOf.empty());
        EXPECT_TRUE(t->aliasOf.empty());
        // No table exists under the label plus `_Tps`, the naming the tariff twins use.
        EXPECT_EQ(cat().find(std::string(label) + "_Tps"), nullptr);
        EXPECT_NE(t->primaryKey(), nullptr);
    }
}

// `number` is one-based, as `t.field` takes it, and `size` is the field's width in bytes.
struct FieldCase {
    const char* table;
    int number;
    FieldType type;
    std::uint32_t size;
};

TEST(WorkTables, FieldsTheProgramsUse) {
    const FieldCase fields[] = {
        // last documents: ten rows of a document kind (BYTE) and an empty control number
        {"TEMPULTDOCUMENTO", 1, FieldType::Byte, 1},
        {"TEMPULTDOCUMENTO", 2, FieldType::CString, 20},
        // IGTF settings, row 1
        {"IGTFCONFIG", 1, FieldType::Long, 4},
        {"IGTFCONFIG", 2, FieldType::CString, 14},
        {"IGTFCONFIG", 3, FieldType::CString, 2},
        {"IGTFCONFIG", 4, FieldType::CString, 25},
        {"IGTFCONFIG", 5, FieldType::CString, 3},
        // card-terminal devices: serial-control number, device identifier, device name
        {"QUVANEPOSSERIALDEVICES", 1, FieldType::Long, 4},
        {"QUVANEPOSSERIALDEVICES", 2, FieldType::CString, 20},
        {"QUVANEPOSSERIALDEVICES", 3, FieldType::CString, 26},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(std::string(f.table) + " field " + std::to_string(f.number));
        const auto& t = cat().get(f.table);
        // Because numbers are one-based, a number equal to `fields.size()` is the last field;
        // anything larger would stop the case before `t.field` is called.
        ASSERT_LE(f.number, static_cast<int>(t.fields.size()));
        EXPECT_EQ(t.field(f.number).type, f.type);
        EXPECT_EQ(t.field(f.number).size, f.size);
    }
    const auto& igt = cat().get("IGTFCONFIG");
    EXPECT_EQ(igt.prefix, "IGT1");
    EXPECT_EQ(igt.fieldLabel(1), "IGT1:CODIGO");
    EXPECT_EQ(igt.fieldNumber("VALOR"), 2);
    EXPECT_EQ(igt.fieldNumber("TIPOOPERACION"), 3);
    EXPECT_EQ(igt.fieldNumber("DESCRIPCION"), 4);
    EXPECT_EQ(igt.fieldNumber("CODMONEDA"), 5);
    // 48 is 4+14+2+25+3, the sum of the five field sizes listed above, so those five fields fill
    // the record.
    EXPECT_EQ(igt.recordSize, 48u);
    // the default settings row fits its fields whole
    IGTFCONFIG_Record row{};
    row.CODIGO = 1;
    row.VALOR = "5.04";
    row.TIPOOPERACION = "1";
    row.DESCRIPCION = "Dolar";
    row.CODMONEDA = "00";
    // Reading the values back through str() shows that each one fits its field without being cut.
    EXPECT_EQ(row.CODMONEDA.str(), "00");
    EXPECT_EQ(row.DESCRIPCION.str(), "Dolar");
    EXPECT_EQ(cat().get("QUVANEPOSSERIALDEVICES").prefix, "QPSD");
    // 21 is 1+20: the byte for the document kind plus the 20-character control number.
    EXPECT_EQ(cat().get("TEMPULTDOCUMENTO").recordSize, 21u);
}

TEST(WorkTables, TheLastDocumentsHoldOneRowPerDocumentKind) {
    const auto& t = cat().get("TEMPULTDOCUMENTO");
    const auto* pk = t.primaryKey();
    ASSERT_NE(pk, nullptr);
    // The primary key is the document kind alone, so each kind can be stored only once; the write
    // test below relies on this.
    ASSERT_EQ(pk->components.size(), 1u);
    EXPECT_EQ(pk->components[0].field, 1);
}

TEST(WorkTables, SerialDevicesKeyKeepsItsTwoPartLabel) {
    const auto& t = cat().get("QUVANEPOSSERIALDEVICES");
    ASSERT_EQ(t.keys.size(), 1u);
    EXPECT_EQ(t.keys[0].name, "KEY01:BYSERIALCONTROL");
    // keyIndex accepts the key's name with or without the table prefix "QPSD:", and both forms
    // give key 0.
    EXPECT_EQ(t.keyIndex("QPSD:KEY01:BYSERIALCONTROL"), 0);
    EXPECT_EQ(t.keyIndex("KEY01:BYSERIALCONTROL"), 0);
    // the index name handed to the driver is a plain identifier
    EXPECT_EQ(t.keys[0].indexName.find(':'), std::string::npos);
    EXPECT_FALSE(t.keys[0].indexName.empty());
    ASSERT_EQ(t.keys[0].components.size(), 1u);
    EXPECT_EQ(t.keys[0].components[0].field, 1);
}

TEST(WorkTables, IgtfSettingsOpenTheirRecords) {
    const auto& cfg = cat().get("IGTFCONFIG");
    ASSERT_EQ(cfg.keys.size(), 1u);
    EXPECT_EQ(cfg.keys[0].name, "KEY01");
    EXPECT_TRUE(cfg.keys[0].primary);
    ASSERT_EQ(cfg.relations.size(), 1u);
    const auto& r = cfg.relations[0];
    EXPECT_TRUE(r.keyed);
    EXPECT_EQ(r.other, "IGTFRECORDS");
    EXPECT_EQ(r.update, RelMode::None);
    EXPECT_EQ(r.del, RelMode::None);
    const auto& rec = cat().get("IGTFRECORDS");
    ASSERT_EQ(rec.relations.size(), 1u);
    EXPECT_FALSE(rec.relations[0].keyed);
    EXPECT_EQ(rec.relations[0].other, "IGTFCONFIG");
    // the records' key starts with the settings row, so the link reads them in order
    const int k = rec.keyIndex(r.otherKey);
    ASSERT_GE(k, 0);
    EXPECT_EQ(rec.keys[static_cast<std::size_t>(k)].components.at(0).field, rec.fieldNumber("CODIGO"));
}

TEST(WorkTables, SecondSerialsCopyIsLaidOutAsTheFirst) {
    const auto& t = cat().get("TEMPDETSERIALES1");
    EXPECT_EQ(t.prefix, "TDE1");
    EXPECT_EQ(t.recordSize, 87u);
    ASSERT_EQ(t.keys.size(), 4u);
    EXPECT_EQ(t.primaryKey()->name, "KEYTDE03");
    const auto* first = cat().find("TEMPDETSERIALES");
    ASSERT_NE(first, nullptr);
    // The fields are compared by position, while the prefix and the record size are checked on
    // their own above.
    ASSERT_EQ(first->fields.size(), t.fields.size());
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        EXPECT_EQ(first->fields[i].name, t.fields[i].name);
        EXPECT_EQ(first->fields[i].type, t.fields[i].type);
        EXPECT_EQ(first->fields[i].size, t.fields[i].size);
    }
}

class WorkTablesWrites : public dicttest::SqliteTables {};

TEST_F(WorkTablesWrites, EveryTableIsCreatedWrittenAndReadBack) {
    for (const char* label : kOutside) family_check::expectRoundTrip(label);
    // `shown.front()` is streamed only when the expectation fails, that is when at least one
    // message was recorded.
    EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_F(WorkTablesWrites, TheTenLastDocumentRowsAndTheDefaultIgtfRow) {
    auto& ULT = data::record(TEMPULTDOCUMENTO);
    ASSERT_EQ(data::Relate(TEMPULTDOCUMENTO).Open(), 0);
    for (int kind = 1; kind <= 10; ++kind) {
        // Clearing before each add leaves only TIPODOC different between rows, so kinds 1 to 10
        // give ten distinct rows.
        data::file(TEMPULTDOCUMENTO).clear();
        ULT.TIPODOC = static_cast<std::uint8_t>(kind);
        ASSERT_EQ(data::file(TEMPULTDOCUMENTO).add(), 0) << kind;
    }
    EXPECT_EQ(data::file(TEMPULTDOCUMENTO).records(), 10);
    ULT.TIPODOC = 1;
    // A second row of kind 1 is refused by the one-field primary key.
    EXPECT_NE(data::file(TEMPULTDOCUMENTO).add(), 0);  // one row per kind
    data::Relate(TEMPULTDOCUMENTO).Close();

    auto& IGT1 = data::record(IGTFCONFIG);
    data::Access(IGTFCONFIG).PrimeRecord();
    IGT1.CODIGO = 1;
    IGT1.CODMONEDA = "00";
    IGT1.DESCRIPCION = "Dolar";
    IGT1.TIPOOPERACION = "1";
    IGT1.VALOR = "5.04";
    ASSERT_EQ(data::Access(IGTFCONFIG).Insert(), 0);
    // Only the key is set after the clear, so the fetch itself must fill VALOR, DESCRIPCION and
    // CODMONEDA.
    data::file(IGTFCONFIG).clear();
    IGT1.CODIGO = 1;
    ASSERT_EQ(data::Access(IGTFCONFIG).FetchQuiet("KEY01"), 0);
    EXPECT_EQ(IGT1.VALOR.str(), "5.04");
    EXPECT_EQ(IGT1.DESCRIPCION.str(), "Dolar");
    EXPECT_EQ(IGT1.CODMONEDA.str(), "00");
}

TEST_F(WorkTablesWrites, ADeviceIsReadByItsSerialControlNumber) {
    auto& QPSD = data::record(QUVANEPOSSERIALDEVICES);
    // The devices are inserted out of key order, 7 then 3, so the fetch has to find 3 by its key
    // rather than take the first row written.
    for (int n : {7, 3}) {
        data::Access(QUVANEPOSSERIALDEVICES).PrimeRecord();
        QPSD.SERIALCONTROL = n;
        QPSD.DEVICEID = "COM" + std::to_string(n);
        QPSD.DEVICENAME = "Verifone VX520 " + std::to_string(n);
        ASSERT_EQ(data::Access(QUVANEPOSSERIALDEVICES).Insert(), 0);
    }
    data::file(QUVANEPOSSERIALDEVICES).clear();
    QPSD.SERIALCONTROL = 3;
    // The fetch uses the key's full label with its prefix, one of the two forms keyIndex accepts.
    ASSERT_EQ(data::Access(QUVANEPOSSERIALDEVICES).FetchQuiet("QPSD:KEY01:BYSERIALCONTROL"), 0);
    EXPECT_EQ(QPSD.DEVICEID.str(), "COM3");
    EXPECT_EQ(QPSD.DEVICENAME.str(), "Verifone VX520 3");
}

TEST_F(WorkTablesWrites, TheIgtfSettingsOpenWithTheirRecords) {
    // IGTFCONFIG's only relation leads to IGTFRECORDS, which links back only to IGTFCONFIG, so
    // both the ordinary open and the open with SetOpenRelated reach exactly these two tables.
    expectOpenReaches("IGTFCONFIG", {"IGTFRECORDS"});
}

}  // namespace
