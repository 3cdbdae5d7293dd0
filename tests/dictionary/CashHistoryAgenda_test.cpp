// The cash, history and agenda tables as declared: sizes, keys and twins, the registers' relations,
// the notes' case-sensitive key described by its label, and the agenda tables without a primary key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/CashHistoryAgenda.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::TableDecl;
using namespace family_check;

TEST(CashHistoryAgendaTables, DeclaredWithSizeKeysAndTwin) {
    const Shape tables[] = {
        {"CajaH", "CAH", "CJHEADER", 33, 1, "CajaH_TPS", "CAH1", "CJHEADER.TPS", 4},
        {"CajaM", "CAM", "CJDETALL", 339, 3, "CajaM_Tps", "CAM2", "CJDETALL.TPS", 21},
        {"CajaD", "CAM1", "CJDEPOSI", 338, 2, "CajaD_TPS", "CAM11", "CJDEPOSI.TPS", 20},
        {"Cajeros", "CCA", "SRCAJERO", 83, 1, "Cajeros_Tps", "CCA1", "SRCAJERO.TPS", 3},
        {"HisNotas", "HNO", "HINOTAS", 3100, 2, "HisNotas_Tps", "HNO1", "HINOTAS.TPS", 8},
        {"HisPro", "HPR", "HIPRODUC", 255, 2, "HisPro_Tps", "HPR1", "HIPRODUC.TPS", 29},
        {"HisProCLi", "HPC", "HIPROCLI", 104, 3, "HisProCLi_Tps", "HPC1", "HIPROCLI.TPS", 12},
        {"HisResumen", "HRE", "HIRESUME", 78, 2, "HisResumen_Tps", "HRE1", "HIRESUME.TPS", 11},
        {"VarAgenda", "VARAG", "VARAGENDA", 75, 2, "VarAgenda_Tps", "VARAG1", nullptr, 4},
        {"VarDirectorio", "VARDI", "VARDIRECT", 314, 1, "VarDirectorio_Tps", "VARDI1", nullptr, 6},
    };
    for (const auto& e : tables) expectShape(cat(), e);
    for (const char* family : {"Cash", "History", "Agenda"}) {
        int n = 0;
        for (const auto& t : cat().tables()) n += t->family == family;
        EXPECT_GT(n, 0) << family;
    }
    EXPECT_EQ(cat().get("CajaH").family, "Cash");
    EXPECT_EQ(cat().get("HisResumen").family, "History");
    EXPECT_EQ(cat().get("VarAgenda_Tps").family, "Agenda");
}

// A deposit is a movement without the register's state: the same fields, in the same places.
TEST(CashHistoryAgendaTables, DepositsAreMovementsWithoutTheRegisterState) {
    const TableDecl& m = cat().get("CajaM");
    const TableDecl& d = cat().get("CajaD");
    ASSERT_EQ(m.fields.size(), d.fields.size() + 1);
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        EXPECT_EQ(d.fields[i].name, m.fields[i].name);
        EXPECT_EQ(d.fields[i].offset, m.fields[i].offset);
        EXPECT_EQ(d.fields[i].size, m.fields[i].size);
    }
    EXPECT_EQ(m.fields.back().name, "ESTADOCAJA");
    EXPECT_EQ(m.initialValues.size(), 4u);
    EXPECT_EQ(d.initialValues.size(), 3u);
}

// Two notes on one party at the same date and time clash: the primary key takes the party's code as
// written (case-sensitive); both keys are described by their labels, on the twin by the twin's.
TEST(CashHistoryAgendaTables, NotesKeys) {
    const TableDecl& hno = cat().get("HisNotas");
    ASSERT_EQ(hno.keys.size(), 2u);
    const auto& k1 = hno.keys[0];
    EXPECT_TRUE(k1.primary);
    EXPECT_FALSE(k1.nocase);
    EXPECT_TRUE(k1.optional);
    EXPECT_EQ(components(hno, "KEYHIS01"), (std::vector<std::string>{"TIPREG", "CODIGO", "FECHA", "HORA"}));
    EXPECT_EQ(k1.description, "HNO:KeyHis01");
    const auto& k2 = hno.keys[1];
    EXPECT_TRUE(k2.duplicates);
    EXPECT_TRUE(k2.nocase);
    EXPECT_FALSE(k2.optional);
    EXPECT_EQ(k2.description, "HNO:KeyHis02");
    const TableDecl& twin = cat().get("HisNotas_Tps");
    EXPECT_EQ(twin.keys[0].description, "HNO1:KeyHis01");
    EXPECT_EQ(twin.keys[1].description, "HNO1:KeyHis02");
    EXPECT_FALSE(twin.keys[0].nocase);
    // the long text comes first
    EXPECT_EQ(hno.fields[0].name, "OBSERVACIONES");
    EXPECT_EQ(hno.fields[0].type, data::FieldType::String);
    EXPECT_EQ(hno.fields[0].size, 3000u);
}

// The statistics keys are unique in both orders: one row per year, month and product or party.
TEST(CashHistoryAgendaTables, StatisticsKeysAreUnique) {
    struct K {
        const char* table;
        const char* key;
        std::vector<std::string> on;
        bool primary;
        const char* description;
    };
    const K keys[] = {
        {"HisPro", "KEYHPR01", {"ANIOH", "MESH", "CODPRO"}, true, "Por Año - Mes - Producto"},
        {"HisPro", "KEYHPR02", {"CODPRO", "ANIOH", "MESH"}, false, "Producto - Año  - Mes"},
        {"HisProCLi", "KEYHPC02", {"TIPREG", "CODIGO", "ANIOH", "MESH"}, false, "Por Tipo - Codigo - Año - Mes"},
        {"HisProCLi", "KEYHPC03", {"CODIGO", "TIPREG", "ANIOH", "MESH"}, false, "Por Codigo - Tipo - Año - Mes"},
        {"HisResumen", "KEYRHPC02", {"TIPREG", "ANIOH", "MESH"}, false, "Por Tipo - Año - Mes"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(k.table) + ":" + k.key);
        const TableDecl& t = cat().get(k.table);
        const int i = t.keyIndex(k.key);
        ASSERT_GE(i, 0);
        const auto& kd = t.keys[static_cast<std::size_t>(i)];
        EXPECT_EQ(components(t, k.key), k.on);
        EXPECT_EQ(kd.primary, k.primary);
        EXPECT_FALSE(kd.duplicates);
        EXPECT_EQ(kd.description, k.description);
    }
}

// The agenda and the directory have no primary key: repeated entries are all kept.
TEST(CashHistoryAgendaTables, AgendaWithoutPrimaryKey) {
    for (const char* label : {"VarAgenda", "VarDirectorio"}) {
        const TableDecl& t = cat().get(label);
        EXPECT_EQ(t.primaryKey(), nullptr) << label;
        for (const auto& k : t.keys) {
            EXPECT_TRUE(k.duplicates) << label << " " << k.name;
            EXPECT_TRUE(k.indexName.empty()) << label << " " << k.name;
        }
    }
    EXPECT_EQ(components(cat().get("VarAgenda"), "KEYVARAG02"), (std::vector<std::string>{"CODUSER", "NOTIFICAR"}));
}

TEST(CashHistoryAgendaTables, Relations) {
    constexpr RelMode N = RelMode::None, C = RelMode::Cascade;
    // deleting a register deletes its movements, not its deposits
    expectRelations("CajaH", {childOf("Cajeros"), {"CajaM", "KEYCAJM02", {{"CODCAJA", "CODCAJA"}}, N, C}});
    expectRelations("CajaM", {childOf("Cajeros"), childOf("CajaH")});
    expectRelations("CajaD", {});
    expectRelations("Cajeros", {
                                   {"CajaH", "KEYCAJ01", {{"IDCAJERO", "CODCAJA"}}, N, N},
                                   {"CajaM", "KEYCAJM01", {{"IDCAJERO", "CONTROL"}}, N, N},
                               });
    expectRelations("HisNotas", {childOf("ProCliML")});
    expectRelations("HisPro", {childOf("InventML")});
    expectRelations("HisProCLi", {childOf("ProCliML")});
    for (const char* none : {"HisResumen", "VarAgenda", "VarDirectorio"}) expectRelations(none, {});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registers, notes, statistics and agenda written to a real database.

namespace {

class CashHistoryAgendaWrites : public dicttest::SqliteTables {};

// Deleting a register deletes its movements; its deposits and the other register's movements stay.
TEST_F(CashHistoryAgendaWrites, RegisterTakesItsMovementsAlong) {
    for (const char* reg : {"CAJA1", "CAJA2"}) add(CajaH, [&](auto& CAH) { CAH.CODCAJA = reg; });
    int n = 0;
    for (const char* reg : {"CAJA1", "CAJA1", "CAJA2"}) {
        const std::string control = "MV-" + std::to_string(++n);
        add(CajaM, [&](auto& CAM) {
            CAM.CONTROL = control;
            CAM.CODCAJA = reg;
            CAM.MONTOCOBRADO = 150;
        });
    }
    add(CajaD, [](auto& D) {
        D.CONTROL = "DP-1";
        D.CODCAJA = "CAJA1";
    });
    ASSERT_TRUE(has(CajaH, "KEYCAJ01", [](auto& CAH) { CAH.CODCAJA = "CAJA1"; }));
    ASSERT_EQ(data::Relate(CajaH).Delete(false), 0);
    EXPECT_FALSE(has(CajaM, "KEYCAJM01", [](auto& CAM) { CAM.CONTROL = "MV-1"; }));
    EXPECT_FALSE(has(CajaM, "KEYCAJM01", [](auto& CAM) { CAM.CONTROL = "MV-2"; }));
    EXPECT_TRUE(has(CajaM, "KEYCAJM01", [](auto& CAM) { CAM.CONTROL = "MV-3"; }));
    EXPECT_TRUE(has(CajaD, "KEYCAJD01", [](auto& D) { D.CONTROL = "DP-1"; }));
}

// A new cash movement is neither marked for deposit, deposited, from another place nor in a closed
// register.
TEST_F(CashHistoryAgendaWrites, NewMovementIsPrimed) {
    auto& CAM = data::record(CajaM);
    CAM.MARCADEP = 1;
    CAM.DEPOSITADO = 1;
    CAM.OTRAPLAZA = 1;
    CAM.ESTADOCAJA = 1;
    data::Access(CajaM).PrimeRecord();
    EXPECT_EQ(CAM.MARCADEP + CAM.DEPOSITADO + CAM.OTRAPLAZA + CAM.ESTADOCAJA, 0);
}

// Two notes on one party at the same date and time clash, and a second month of statistics for one
// product; the agenda and the directory keep repeated entries.
TEST_F(CashHistoryAgendaWrites, DuplicatesWhereTheKeysSaySo) {
    auto note = [&](const char* code) {
        auto& fm = data::Access(HisNotas);
        fm.PrimeRecord();
        auto& HNO = data::record(HisNotas);
        HNO.TIPREG = 1;
        HNO.CODIGO = code;
        HNO.FECHA = 80000;
        HNO.HORA = 3600;
        return fm.InsertQuiet();
    };
    EXPECT_EQ(note("CLI-01"), 0);
    EXPECT_NE(note("CLI-01"), 0);
    EXPECT_EQ(note("CLI-02"), 0);

    auto month = [&]() {
        auto& fm = data::Access(HisPro);
        fm.PrimeRecord();
        auto& HPR = data::record(HisPro);
        HPR.ANIOH = 2024;
        HPR.MESH = 2;
        HPR.CODPRO = "P-01";
        return fm.InsertQuiet();
    };
    EXPECT_EQ(month(), 0);
    EXPECT_NE(month(), 0);

    for (int i = 0; i < 2; ++i) {
        add(VarAgenda, [](auto& VARAG) {
            VARAG.CODUSER = "ADMIN";
            VARAG.FECHAAGENDA = 80000;
            VARAG.TEXTOAGENDA = "Reunión";
        });
        add(VarDirectorio, [](auto& VARDI) {
            VARDI.CODUSER = "ADMIN";
            VARDI.NOMBREDIR = "Ana Núñez";
        });
    }
    EXPECT_EQ(data::Access(VarAgenda).file().records(), 2);
    EXPECT_EQ(data::Access(VarDirectorio).file().records(), 2);
}

// The tables an open of a register or of its movements reaches, as the copy procedures rely on.
TEST_F(CashHistoryAgendaWrites, OpenReachesTheRelatedTables) {
    expectOpenReaches("CajaH", {"Cajeros", "CajaM"});
    expectOpenReaches("CajaM", {"Cajeros", "CajaH"});
}

}  // namespace
