// The banking tables as declared: sizes, keys and twins, primed values, and the relations of banks,
// balances, movements, accounting lines, payees and ledger accounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/Banks.h"
#include "tests/dictionary/FamilyCheck.h"
#include "tests/dictionary/SqliteTables.h"

namespace {

using data::RelMode;
using data::TableDecl;
using namespace family_check;

// Each row gives, in order, the table label, its prefix, its file name, the record size and the
// key count, then the twin's label, prefix and file name, and one more number that expectShape
// checks against the catalogue.
TEST(BanksTables, DeclaredWithSizeKeysAndTwin) {
    const Shape tables[] = {
        {"Bancos", "BAN", "BANCOS", 1585, 3, "Bancos_TPS", "BAN1", "BANCOS.TPS", 28},
        {"SaldoBancos", "SAB", "BASALDOS", 155, 1, "SaldoBancos_Tps", "SAB1", "BASALDOS.TPS", 19},
        {"Movbanco", "MOV", "BAMOVIMI", 324, 5, "Movbanco_Tps", "MOV1", "BAMOVIMI.TPS", 25},
        {"Conbanco", "CON", "BACOMPRO", 270, 2, "Conbanco_Tps", "CON1", "BACOMPRO.TPS", 9},
        {"Beneficiarios", "BEN", "BABENEFI", 127, 2, "Beneficiarios_Tps", "BEN1", "BABENEFI.TPS", 2},
        {"Cuentas", "CUE", "BACUENTA", 89, 2, "Cuentas_Tps", "CUE1", "BACUENTA.TPS", 7},
    };
    // Besides its shape, every bank table is held to the same pattern: it has no field rules, and
    // every key is case-insensitive, optional and never auto-numbered.
    for (const auto& e : tables) {
        expectShape(cat(), e);
        const TableDecl& t = cat().get(e.label);
        EXPECT_TRUE(t.rules.empty()) << e.label;
        // The three flags are tested together in one expectation, so a failure reports the table
        // and the key but not which of the three flags broke.
        for (const auto& k : t.keys) EXPECT_TRUE(k.nocase && k.optional && !k.autoNumber) << e.label << ":" << k.name;
    }
}

TEST(BanksTables, Keys) {
    // a payee is its name, compared without regard to letter case
    const TableDecl& ben = cat().get("Beneficiarios");
    // components yields the field names of the named key in their declared order, so a swapped
    // component fails the test as surely as a missing one.
    EXPECT_EQ(components(ben, "KEYBEN01"), (std::vector<std::string>{"NOMBRE"}));
    EXPECT_TRUE(ben.primaryKey()->nocase);
    // a movement's lines are numbered by a BYTE within the movement
    const TableDecl& con = cat().get("Conbanco");
    EXPECT_EQ(components(con, "KEYCON01"), (std::vector<std::string>{"CONTROL", "NUMLIN"}));
    // Because NUMLIN is a Byte, one movement's line numbers must fit in a uint8_t, which is why
    // addLine casts its number down.
    EXPECT_EQ(con.field(con.fieldNumber("NUMLIN")).type, data::FieldType::Byte);
    // the movements have no key numbered 02
    const TableDecl& mov = cat().get("Movbanco");
    // The names are collected in declaration order, so the list shows both the gap after KEYMOV01
    // and the order of the remaining keys.
    std::vector<std::string> names;
    for (const auto& k : mov.keys) names.push_back(k.name);
    EXPECT_EQ(names, (std::vector<std::string>{"KEYMOV01", "KEYMOV03", "KEYMOV04", "KEYMOV05", "KEYMOV06"}));
    EXPECT_EQ(components(mov, "KEYMOV04"), (std::vector<std::string>{"CODIGO", "FECHA", "TIPOREF", "REFEREN"}));
    const TableDecl& ban = cat().get("Bancos");
    // The index name keeps its own mixed-case spelling, while the key itself is looked up below as
    // KEYBAN02.
    EXPECT_EQ(ban.keys[1].indexName, "Keyban02");
    EXPECT_EQ(components(ban, "KEYBAN02"), (std::vector<std::string>{"CUENTACON", "CODIGO"}));
    EXPECT_EQ(cat().get("SaldoBancos").keys[0].description, "Por Banco - Fecha Conciliación");
}

TEST(BanksTables, PrimedValues) {
    // Each initial value is rendered as FIELD=text in declaration order, so the comparisons check
    // the order, the field and the primed text together.
    auto primed = [](const char* label) {
        const TableDecl& t = cat().get(label);
        std::vector<std::string> out;
        for (const auto& v : t.initialValues) out.push_back(t.field(v.field).name + "=" + v.text);
        return out;
    };
    EXPECT_EQ(primed("Bancos"),
              (std::vector<std::string>{"MARCA=0", "BANCOINTERNO=0", "IDB=0", "PORIDB=0", "MONTOIDB=0"}));
    EXPECT_EQ(primed("Cuentas"), (std::vector<std::string>{"MARCA=0", "CC=0", "TER=0", "MOV=0", "BAS=0"}));
    EXPECT_EQ(primed("Movbanco"), (std::vector<std::string>{"AUTMAN=0", "MARCAR=0", "OTRAPLAZA=0", "PORIDB=0",
                                                            "MONTOIDB=0", "REPCAJA=0"}));
    // These three tables prime no field, so PrimeRecord leaves nothing preset for them.
    for (const char* none : {"SaldoBancos", "Conbanco", "Beneficiarios"}) EXPECT_TRUE(primed(none).empty()) << none;
}

TEST(BanksTables, Relations) {
    // In each relation row the fourth entry is the mode on update and the fifth the mode on
    // delete, as the write tests below show: Cuentas cascades a new code but refuses a delete.
    constexpr RelMode N = RelMode::None, R = RelMode::Restrict, C = RelMode::Cascade;
    // Each link pairs a field of this table with a field of the other; controlCh joins this
    // table's CONTROL to the other's CONTROLCH.
    const Links codigo = {{"CODIGO", "CODIGO"}};
    const Links cuenta = {{"CUENTACON", "CUENTACON"}};
    const Links controlCh = {{"CONTROL", "CONTROLCH"}};
    // A bank refuses deletion while balances or movements carry its CODIGO, and a change to its
    // code is not carried into them.
    expectRelations("Bancos", {
                                  childOf("TEMPCPDOCU"),
                                  childOf("Cuentas"),
                                  {"SaldoBancos", "KEYSAB01", codigo, N, R},
                                  {"Movbanco", "KEYMOV04", codigo, N, R},
                                  childOf("CpdocuML"),
                              });
    // A balance reaches its movements through bank and reconciliation date together, and does
    // nothing to them on either update or delete.
    expectRelations("SaldoBancos", {
                                       {"Movbanco", "KEYMOV06", {{"CODIGO", "CODIGO"}, {"FECHACON", "FECHACON"}}, N, N},
                                       childOf("Bancos"),
                                   });
    // Only the accounting lines follow a movement: deleting it deletes them, while every other
    // relation of the movement is None both ways.
    expectRelations("Movbanco", {
                                    {"TEMPCPDOCU", "KEYCPD07", controlCh, N, N},
                                    {"Beneficiarios", "KEYBEN01", {{"BENEFICIARIO", "NOMBRE"}}, N, N},
                                    childOf("SaldoBancos"),
                                    {"CpdocuML", "KEYCPD07", controlCh, N, N},
                                    {"Conbanco", "KEYCON01", {{"CONTROL", "CONTROL"}}, N, C},
                                    childOf("Bancos"),
                                });
    // CODCC on a line links to the CENTROCOSTO field of CentrosCostos; the field names differ.
    expectRelations("Conbanco", {
                                    {"Beneficiarios", "KEYBEN01", {{"NOMBRE", "NOMBRE"}}, N, N},
                                    {"CentrosCostos", "KEYCEN01", {{"CODCC", "CENTROCOSTO"}}, N, N},
                                    childOf("Cuentas"),
                                    childOf("Movbanco"),
                                });
    expectRelations("Beneficiarios", {childOf("Conbanco"), childOf("Movbanco")});
    // An account's new code is written into the banks and lines that use it, and an account still
    // in use cannot be deleted.
    expectRelations("Cuentas", {
                                   {"Bancos", "KEYBAN02", cuenta, C, R},
                                   {"Conbanco", "KEYCON02", cuenta, C, R},
                               });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Banks, their movements and ledger accounts written to a real database.

namespace {

class BanksWrites : public dicttest::SqliteTables {
protected:
    // Every bank gets the same name; only the code and the ledger account vary.
    void addBank(const char* code, const char* account) {
        add(Bancos, [&](auto& BAN) {
            BAN.CODIGO = code;
            BAN.NOMBRE = "Banco de Venezuela";
            BAN.CUENTACON = account;
        });
    }
    // The reconciliation date 80010 is the one the tests give the balance, so a movement of the
    // same bank matches that balance through KEYMOV06.
    void addMovement(const char* control, const char* bank) {
        add(Movbanco, [&](auto& MOV) {
            MOV.CONTROL = control;
            MOV.CODIGO = bank;
            MOV.FECHA = 80000;
            MOV.FECHACON = 80010;
        });
    }
    void addLine(const char* control, int number, const char* account) {
        add(Conbanco, [&](auto& CON) {
            CON.CONTROL = control;
            CON.NUMLIN = static_cast<std::uint8_t>(number);
            CON.CUENTACON = account;
        });
    }
    // A found bank is left in the Bancos record buffer, and the later Delete, Update and field
    // reads act on that buffer.
    bool hasBank(const char* code) {
        return has(Bancos, "KEYBAN01", [&](auto& BAN) { BAN.CODIGO = code; });
    }
    // Only line numbers 1 to 3 are probed, so the count is right only while no movement has more
    // than three lines.
    int linesOf(const char* control) {
        int n = 0;
        for (int i = 1; i <= 3; ++i) {
            n += has(Conbanco, "KEYCON01", [&](auto& CON) {
                CON.CONTROL = control;
                CON.NUMLIN = static_cast<std::uint8_t>(i);
            });
        }
        return n;
    }
};

// A bank with balances or movements cannot be deleted; one without can.
TEST_F(BanksWrites, BankInUseCannotBeDeleted) {
    addBank("B-01", "1.1.01");
    addBank("B-02", "1.1.01");
    addBank("B-03", "1.1.01");
    add(SaldoBancos, [](auto& SAB) {
        SAB.CODIGO = "B-01";
        SAB.FECHACON = 80010;
    });
    addMovement("M-001", "B-02");
    // B-01 is held by its balance and B-02 by its movement; each must refuse the delete with the
    // message and stay in the table.
    for (const char* used : {"B-01", "B-02"}) {
        // The shown messages are cleared first, so wasShown sees only the message from this
        // delete.
        shown.clear();
        ASSERT_TRUE(hasBank(used));
        EXPECT_EQ(data::Relate(Bancos).Delete(false), 5) << used;
        EXPECT_TRUE(wasShown("No se puede borrar")) << used;
        EXPECT_TRUE(hasBank(used));
    }
    ASSERT_TRUE(hasBank("B-03"));
    // B-03 has neither a balance nor a movement, so its delete returns 0 and the bank is gone.
    EXPECT_EQ(data::Relate(Bancos).Delete(false), 0);
    EXPECT_FALSE(hasBank("B-03"));
}

// Deleting a movement deletes its accounting lines; deleting a balance leaves the movements of its
// bank and date.
TEST_F(BanksWrites, MovementTakesItsLinesAlong) {
    addBank("B-01", "1.1.01");
    add(SaldoBancos, [](auto& SAB) {
        SAB.CODIGO = "B-01";
        SAB.FECHACON = 80010;
    });
    addMovement("M-001", "B-01");
    addMovement("M-002", "B-01");
    addLine("M-001", 1, "1.1.01");
    addLine("M-001", 2, "5.1.01");
    addLine("M-002", 1, "1.1.01");
    ASSERT_TRUE(has(Movbanco, "KEYMOV01", [](auto& MOV) { MOV.CONTROL = "M-001"; }));
    // The delete cascades through KEYCON01 on CONTROL, taking both lines of M-001 while the single
    // line of M-002 stays.
    ASSERT_EQ(data::Relate(Movbanco).Delete(false), 0);
    EXPECT_EQ(linesOf("M-001"), 0);
    EXPECT_EQ(linesOf("M-002"), 1);

    ASSERT_TRUE(has(SaldoBancos, "KEYSAB01", [](auto& SAB) {
        SAB.CODIGO = "B-01";
        SAB.FECHACON = 80010;
    }));
    // The balance-to-movement relation is None on delete, so M-002 must survive the balance it was
    // matched to.
    ASSERT_EQ(data::Relate(SaldoBancos).Delete(false), 0);
    EXPECT_TRUE(has(Movbanco, "KEYMOV01", [](auto& MOV) { MOV.CONTROL = "M-002"; }));
}

// A ledger account's new code is written into the banks and lines that post to it; an account in
// use cannot be deleted. A bank's new code is not carried into its movements.
TEST_F(BanksWrites, LedgerAccountCodeFollowsAndHoldsItsUsers) {
    add(Cuentas, [](auto& CUE) {
        CUE.CUENTACON = "1.1.01";
        CUE.NOMBRE = "Bancos nacionales";
    });
    addBank("B-01", "1.1.01");
    addMovement("M-001", "B-01");
    addLine("M-001", 1, "1.1.01");
    ASSERT_TRUE(has(Cuentas, "KEYCUE01", [](auto& CUE) { CUE.CUENTACON = "1.1.01"; }));
    // The code is changed in the found record's buffer; Update then cascades the new code to the
    // bank and the line that post to the old one.
    data::record(Cuentas).CUENTACON = "1.1.09";
    ASSERT_EQ(data::Relate(Cuentas).Update(), 0);
    ASSERT_TRUE(hasBank("B-01"));
    EXPECT_EQ(data::record(Bancos).CUENTACON.str(), "1.1.09");
    ASSERT_TRUE(has(Conbanco, "KEYCON01", [](auto& CON) {
        CON.CONTROL = "M-001";
        CON.NUMLIN = 1;
    }));
    EXPECT_EQ(data::record(Conbanco).CUENTACON.str(), "1.1.09");

    ASSERT_TRUE(has(Cuentas, "KEYCUE01", [](auto& CUE) { CUE.CUENTACON = "1.1.09"; }));
    EXPECT_EQ(data::Relate(Cuentas).Delete(false), 5);
    EXPECT_TRUE(has(Cuentas, "KEYCUE01", [](auto& CUE) { CUE.CUENTACON = "1.1.09"; }));

    ASSERT_TRUE(hasBank("B-01"));
    // The bank-to-movement relation is None on update, so M-001 keeps the old code B-01.
    data::record(Bancos).CODIGO = "B-09";
    ASSERT_EQ(data::Relate(Bancos).Update(), 0);
    ASSERT_TRUE(has(Movbanco, "KEYMOV01", [](auto& MOV) { MOV.CONTROL = "M-001"; }));
    EXPECT_EQ(data::record(Movbanco).CODIGO.str(), "B-01");
}

// A payee is its name regardless of letter case; deleting one leaves the movements that name it.
TEST_F(BanksWrites, PayeesByNameWithoutCase) {
    auto& fm = data::Access(Beneficiarios);
    fm.PrimeRecord();
    data::record(Beneficiarios).NOMBRE = "José Peña";
    ASSERT_EQ(fm.InsertQuiet(), 0);
    fm.PrimeRecord();
    data::record(Beneficiarios).NOMBRE = "JOSÉ PEÑA";
    // This name differs from the first only in letter case, so the case-insensitive key refuses
    // it.
    EXPECT_NE(fm.InsertQuiet(), 0);
    fm.PrimeRecord();
    // The missing accent makes a different key value, so this third payee is accepted.
    data::record(Beneficiarios).NOMBRE = "JOSE PEÑA";  // without the accent: another payee
    EXPECT_EQ(fm.InsertQuiet(), 0);

    add(Movbanco, [](auto& MOV) {
        MOV.CONTROL = "M-001";
        MOV.CODIGO = "B-01";
        MOV.BENEFICIARIO = "José Peña";
    });
    ASSERT_TRUE(has(Beneficiarios, "KEYBEN01", [](auto& BEN) { BEN.NOMBRE = "José Peña"; }));
    // The payee relation is None on delete, so the movement keeps the payee's name after the payee
    // is deleted.
    ASSERT_EQ(data::Relate(Beneficiarios).Delete(false), 0);
    ASSERT_TRUE(has(Movbanco, "KEYMOV01", [](auto& MOV) { MOV.CONTROL = "M-001"; }));
    EXPECT_EQ(data::record(Movbanco).BENEFICIARIO.str(), "José Peña");
}

// The tables an open of a bank or of a ledger account reaches, as the copy procedures and the main
// frame rely on.
TEST_F(BanksWrites, OpenReachesTheRelatedTables) {
    // The tables a bank's open reaches are exactly the five that appear in its relations above.
    expectOpenReaches("Bancos", {"TEMPCPDOCU", "Cuentas", "SaldoBancos", "Movbanco", "CpdocuML"});
    expectOpenReaches("Cuentas", {"Bancos", "Conbanco"});
}

}  // namespace
