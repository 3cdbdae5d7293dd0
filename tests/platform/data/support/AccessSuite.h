// The access object on a real database: field rules with their messages, quiet and reporting
// writes, priming and auto-numbering, lazy opening and its failures, reading with levels.
#pragma once

#include <functional>

#include "platform/core/Language.h"
#include "tests/platform/data/support/EngineFixture.h"
#include "tests/support/FaultyConnection.h"

namespace datatest {

// Adds nothing to EngineTest, so every test below runs on whichever engine type an instantiation
// supplies, with its message log in this->messages.
template <typename B>
class EngineAccess : public EngineTest<B> {};
// Declares the suite as value-parameterized by type; each TYPED_TEST_P below must also be named in
// the REGISTER_TYPED_TEST_SUITE_P list at the end, or Google Test rejects the suite.
TYPED_TEST_SUITE_P(EngineAccess);

// Each case sets a single field on a cleared buffer and checks the silent validation level: 0 when
// the value passes, 5 when it breaks the rule.
TYPED_TEST_P(EngineAccess, FieldRulesHoldAsTheirKindSays) {
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    struct Case {
        const char* what;
        std::function<void()> set;
        int field;
        int expected;
    };
    // ValidateField takes the field's position in the record, not its name, so these positions
    // must follow the TPadre layout.
    const int tipo = 3, limite = 4, clase = 9;
    const std::vector<Case> cases = {
        {"BYTE 0 is in ]0[]1[]2[", [&] { P.TIPO = 0; }, tipo, 0},
        {"BYTE 2 is in the list", [&] { P.TIPO = 2; }, tipo, 0},
        {"BYTE 3 is not", [&] { P.TIPO = 3; }, tipo, 5},
        {"an empty string is never in a list", [&] { P.CLASE = ""; }, clase, 5},
        {"a listed string", [&] { P.CLASE = "B"; }, clase, 0},
        {"a string not listed", [&] { P.CLASE = "C"; }, clase, 5},
        {"the range's upper bound is included", [&] { P.LIMITE = 80; }, limite, 0},
        {"the lower bound too", [&] { P.LIMITE = 2; }, limite, 0},
        {"one above", [&] { P.LIMITE = 81; }, limite, 5},
        {"one below", [&] { P.LIMITE = 1; }, limite, 5},
        {"a field without a rule", [&] { P.NIVEL = -5; }, 7, 0},
    };
    // The buffer is cleared for each case so a value set by an earlier case cannot make a later
    // one pass or fail.
    for (const auto& c : cases) {
        data::file(TPadre).clear();
        c.set();
        EXPECT_EQ(c.expected, A.ValidateField(c.field)) << c.what;
    }
    // ValidateField is the silent form; none of the eleven cases may show a message.
    EXPECT_TRUE(this->messages->shown.empty());
}

// The reporting forms show one message per broken rule, and ValidateRecord also names the first
// failing field through its out parameter.
TYPED_TEST_P(EngineAccess, BrokenRulesShowTheirMessages) {
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    // Priming first gives every field its initial value, so only the field set next can break a
    // rule.
    A.PrimeRecord();
    P.LIMITE = 81;
    EXPECT_EQ(5, A.ValidateFieldReport(4));
    ASSERT_EQ(1u, this->messages->shown.size());
    EXPECT_EQ("Valor fuera de rango", this->messages->shown[0].caption);
    EXPECT_EQ("El valor de TPA:LIMITE debe estar en el rango 2 .. 80.", this->messages->shown[0].text);
    P.LIMITE = 10;
    P.TIPO = 7;
    int failed = 0;
    // With LIMITE back in range, TIPO = 7 is the failing field, so failed is its position, 3, and
    // the message is the list rule's.
    EXPECT_EQ(5, A.ValidateRecord(failed));
    EXPECT_EQ(3, failed);
    EXPECT_EQ("Valor no válido", this->messages->shown.back().caption);
    EXPECT_EQ("El valor de Tipo de padre debe ser uno de la lista: '0','1','2'.", this->messages->shown.back().text);
}

// Even the quiet insert shows a broken field rule; it returns 5, writes no row and leaves the
// buffer as it was.
TYPED_TEST_P(EngineAccess, AQuietInsertOfABrokenRecordShowsTheRuleAndAddsNothing) {
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    A.PrimeRecord();
    P.CODIGO = "R1";
    P.LIMITE = 81;
    EXPECT_EQ(5, A.InsertQuiet());
    EXPECT_EQ("Valor fuera de rango", this->messages->shown.at(0).caption);
    EXPECT_EQ(0, A.file().records());
    EXPECT_EQ("R1", P.CODIGO.str());  // the record stays in the buffer
}

// "d1" collides with "D1" because key 0 orders by UPPER(TPA:CODIGO); InsertQuiet stays silent on
// the duplicate while Insert shows it.
TYPED_TEST_P(EngineAccess, DuplicatesAreQuietOnlyInTheQuietForm) {
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    A.PrimeRecord();
    P.CODIGO = "D1";
    ASSERT_EQ(0, A.InsertQuiet());
    A.PrimeRecord();
    P.CODIGO = "d1";
    EXPECT_EQ(5, A.InsertQuiet());
    EXPECT_TRUE(this->messages->shown.empty());
    EXPECT_EQ(5, A.Insert());
    ASSERT_EQ(1u, this->messages->shown.size());
    EXPECT_EQ("Clave duplicada", this->messages->shown[0].caption);
    EXPECT_NE(std::string::npos, this->messages->shown[0].text.find("Por Código"));
    EXPECT_EQ(1, A.file().records());
}

// A lookup rule on TRestringe field 1 reads TPadre to check the value, so the TPadre buffer is
// filled with an edited record first to see that the lookup does not overwrite it.
TYPED_TEST_P(EngineAccess, ALookUpRuleLeavesTheOtherTablesRecordAsItWas) {
    auto& R = data::Access(TRestringe);
    this->opened(TPadre);
    this->addPadre("EXISTE", "el padre");
    auto& P = data::record(TPadre);
    data::file(TPadre).clear();
    P.CODIGO = "OTRO";
    P.NOMBRE = "en edición";
    auto& S = data::record(TRestringe);
    S.PADRE = "existe";
    // "existe" is accepted against the stored "EXISTE", matched without regard to case.
    EXPECT_EQ(0, R.ValidateFieldReport(1));
    S.PADRE = "NO HAY";
    EXPECT_EQ(5, R.ValidateFieldReport(1));
    ASSERT_EQ(1u, this->messages->shown.size());
    EXPECT_EQ("Error en el contenido del campo", this->messages->shown[0].caption);
    EXPECT_EQ("El valor de Código del padre debe existir en la tabla de padres.", this->messages->shown[0].text);
    EXPECT_EQ("OTRO", P.CODIGO.str());
    EXPECT_EQ("en edición", P.NOMBRE.str());
}

// While the program shows English the engine's messages are English and name the tables by their
// English names; with Spanish back, so are they.
TYPED_TEST_P(EngineAccess, InEnglishTheMessagesNameTheTablesInEnglish) {
    // The flag is a callback read whenever a message is built, so changing english later switches
    // the language mid-test.
    bool english = true;
    core::setEnglishFlag([&english] { return english; });
    // Its destructor resets the flag when the test ends, including an early return from a failed
    // ASSERT, so later tests see Spanish.
    struct Spanish {
        ~Spanish() { core::setEnglishFlag({}); }
    } restore;
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    this->opened(TPadre);
    this->addPadre("D1", "el padre");
    A.PrimeRecord();
    P.CODIGO = "d1";
    EXPECT_EQ(5, A.Insert());
    auto& S = data::record(TRestringe);
    S.PADRE = "NO HAY";
    EXPECT_EQ(5, data::Access(TRestringe).ValidateFieldReport(1));
    // The third message is built after the switch and must come out in Spanish.
    english = false;
    EXPECT_EQ(5, data::Access(TRestringe).ValidateFieldReport(1));
    const auto& shown = this->messages->shown;
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("Duplicate Key Error", shown[0].caption);
    EXPECT_EQ("Adding this record creates a duplicate entry for the key: Por C\xC3\xB3" "digo\nTable: parents",
              shown[0].text);
    EXPECT_EQ(std::vector<std::string>{"&OK"}, shown[0].buttons);
    EXPECT_EQ("Field contents error", shown[1].caption);
    EXPECT_EQ("The value of C\xC3\xB3" "digo del padre must be found in the parents table.", shown[1].text);
    EXPECT_EQ("Error en el contenido del campo", shown[2].caption);
    EXPECT_EQ("El valor de C\xC3\xB3" "digo del padre debe existir en la tabla de padres.", shown[2].text);
}

// PrimeRecord empties the buffer and applies the initial values; TPadre has no auto-number, so
// nothing is written.
TYPED_TEST_P(EngineAccess, PrimingSetsInitialValuesAndAddsNothingWithoutAutoNumber) {
    auto& A = data::Access(TPadre);
    auto& P = data::record(TPadre);
    P.CODIGO = "resto";
    A.PrimeRecord();
    EXPECT_EQ("", P.CODIGO.str());
    EXPECT_EQ(1, P.TIPO.get());
    EXPECT_EQ(10, P.LIMITE.get());
    EXPECT_EQ("A", P.CLASE.str());
    EXPECT_EQ(0, A.file().records());
    P.CODIGO = "guardar";
    // The true argument skips the clearing and keeps the buffer contents.
    A.PrimeRecord(true);  // keeps what the buffer holds
    EXPECT_EQ("guardar", P.CODIGO.str());
}

// On a table with an auto-number, priming adds the row at once so the number is held; Insert then
// updates that row rather than adding a second one.
TYPED_TEST_P(EngineAccess, AutoNumberingTakesTheNextNumberAtPriming) {
    auto& A = data::Access(TNumerada);
    auto& N = data::record(TNumerada);
    ASSERT_EQ(0, A.PrimeRecord());
    EXPECT_EQ(1, N.NUMERO.get());
    EXPECT_EQ("nuevo", N.TEXTO.str());
    EXPECT_EQ(1, A.file().records());  // added at once, the number is taken
    N.TEXTO = "primero";
    ASSERT_EQ(0, A.Insert());
    EXPECT_EQ(1, A.file().records());  // written back, not added twice
    // The second priming takes 2; CancelAutoInc deletes that held row, so the count drops back to
    // 1.
    ASSERT_EQ(0, A.PrimeRecord());
    EXPECT_EQ(2, N.NUMERO.get());
    ASSERT_EQ(0, A.CancelAutoInc());
    EXPECT_EQ(1, A.file().records());
    // a record inserted without number is numbered
    A.file().clear();
    N.TEXTO = "sin número";
    ASSERT_EQ(0, A.Insert());
    EXPECT_EQ(2, N.NUMERO.get());
    A.file().clear();
    N.NUMERO = 1;
    // FetchQuiet(0) reads by key 0 using NUMERO = 1 from the buffer and returns 0 when found.
    ASSERT_EQ(0, A.FetchQuiet(0));
    EXPECT_EQ("primero", N.TEXTO.str());
}

// A process that primes a record and whose quiet insert fails gives up on it: the number priming
// took goes back and no blank record stays. A form, whose insert reports, keeps the primed record
// while the user puts the record right, and its next insert writes it back under the same number.
TYPED_TEST_P(EngineAccess, AFailedQuietInsertGivesThePrimedNumberBackAndAFormTriesAgain) {
    auto& A = data::Access(TNumerada);
    auto& N = data::record(TNumerada);
    // Each failed quiet insert deletes the row its priming held; three rounds leave no rows, and
    // the next priming gets 1 again.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(0, A.PrimeRecord());
        N.ESTADO = 7;  // breaks its rule
        EXPECT_EQ(5, A.InsertQuiet());
        EXPECT_EQ(0, A.file().records()) << "no primed record left behind, try " << i;
    }
    this->messages->shown.clear();
    ASSERT_EQ(0, A.PrimeRecord());
    EXPECT_EQ(1, N.NUMERO.get());
    N.TEXTO = "del formulario";
    N.ESTADO = 7;
    // The reporting insert fails the same way but keeps the held row under number 1, so the
    // corrected Insert below updates it.
    EXPECT_EQ(5, A.Insert());
    ASSERT_EQ(1u, this->messages->shown.size());
    EXPECT_EQ(1, A.file().records()) << "the form keeps its number while the user goes on";
    N.ESTADO = 1;
    ASSERT_EQ(0, A.Insert()) << this->messages->last();
    EXPECT_EQ(1, A.file().records());
    A.file().clear();
    N.NUMERO = 1;
    ASSERT_EQ(0, A.FetchQuiet(0));
    EXPECT_EQ("del formulario", N.TEXTO.str());
    EXPECT_EQ(1, N.ESTADO.get());
}

// Commits refused while a number is taken (a full disk) take no number: after the question the
// record is not added, and the next priming is given the same number.
TYPED_TEST_P(EngineAccess, ARefusedCommitTakesNoNumber) {
    // Faults makes the next three commits fail.
    testsupport::Faults faults;
    auto& A = data::Access(TNumerada);
    auto& N = data::record(TNumerada);
    faults.refuseCommits(3);
    // After three refused commits priming shows one message and returns 5, leaving no row, so the
    // next priming still gets number 1.
    EXPECT_EQ(5, A.PrimeRecord());
    EXPECT_EQ(3, faults.commitsRefused());
    ASSERT_EQ(1u, this->messages->shown.size());  // "¿Desea intentarlo de nuevo?" answered with its default, No
    EXPECT_EQ("Error al numerar", this->messages->shown[0].caption);
    EXPECT_EQ(0, A.file().records());
    ASSERT_EQ(0, A.PrimeRecord()) << this->messages->last();
    EXPECT_EQ(1, N.NUMERO.get());
    EXPECT_EQ(1, A.file().records());
}

// Before PrepareUse the key list is empty and nothing is open; PrepareUse builds the keys from the
// table definition, opens the table and counts one open.
TYPED_TEST_P(EngineAccess, PrepareUseSetsUpTheKeysAndOpensTheTable) {
    auto& A = data::Access(TPadre);
    EXPECT_TRUE(A.keys().empty());
    EXPECT_FALSE(A.isOpenForReal());
    EXPECT_EQ(0, A.PrepareUse(2));
    ASSERT_EQ(3u, A.keys().size());
    EXPECT_EQ("Por Código", A.keys()[0].description);
    // A key with no description is shown by its label.
    EXPECT_EQ("TPA:KEYTPA03", A.keys()[2].description);  // no description: its label
    EXPECT_EQ("UPPER(TPA:CODIGO)", A.keys()[0].components[0].order);
    EXPECT_EQ("TPA:TIPO", A.keys()[2].components[0].order);
    EXPECT_EQ(0, A.primaryKey());
    EXPECT_TRUE(A.isOpenForReal());
    EXPECT_EQ(1, A.openCount());
    // A second PrepareUse, even with another argument, rebuilds nothing and opens nothing more.
    EXPECT_EQ(0, A.PrepareUse(5));  // set up once only
    EXPECT_EQ(3u, A.keys().size());
    // After Kill the table is closed and accessFor finds no access object under the name "TPadre".
    A.Kill();
    EXPECT_FALSE(A.isOpenForReal());
    EXPECT_EQ(nullptr, data::accessFor("TPadre"));
}

// When the file is missing, PrepareUse returns 3, the fatal level, shows one message and leaves
// the table closed.
TYPED_TEST_P(EngineAccess, AMissingTwinFileIsAFatalOpenFailure) {
    auto& A = data::Access(TPadre_Tps);
    EXPECT_EQ(3, A.PrepareUse(2));
    ASSERT_EQ(1u, this->messages->shown.size());
    EXPECT_EQ("Error de acceso a una tabla", this->messages->shown[0].caption);
    // the legacy file named by what the people call its table, and the file itself
    const std::string& text = this->messages->shown[0].text;
    // rfind from position 0 checks that the text starts with this phrase.
    EXPECT_EQ(0u, text.rfind("No se pudo abrir la tabla de padres", 0)) << text;
    EXPECT_NE(std::string::npos, text.find("TPADRE.TPS")) << text;
    EXPECT_FALSE(A.isOpenForReal());
}

// Level 5 is returned either way; FetchQuiet shows nothing while Fetch by key label reports a read
// error.
TYPED_TEST_P(EngineAccess, FetchAndNextGiveTheirLevels) {
    auto& A = data::Access(TPadre);
    this->opened(TPadre);
    for (const char* c : {"N1", "N2", "N3"}) this->addPadre(c);
    auto& P = data::record(TPadre);
    P.CODIGO = "N9";
    EXPECT_EQ(5, A.FetchQuiet(0));
    EXPECT_TRUE(this->messages->shown.empty());
    EXPECT_EQ(5, A.Fetch("KEYTPA01"));
    EXPECT_EQ("Error al leer", this->messages->shown.at(0).caption);
    // SetOrder(0) sets the order to key 0; Next returns 0 for each of the three rows, then a
    // nonzero level with GetEOF true.
    A.SetOrder(0);
    int n = 0;
    while (A.Next() == 0) ++n;
    EXPECT_EQ(3, n);
    EXPECT_TRUE(A.GetEOF());
}

// Every TYPED_TEST_P above must appear here exactly once.
REGISTER_TYPED_TEST_SUITE_P(EngineAccess, FieldRulesHoldAsTheirKindSays, BrokenRulesShowTheirMessages,
                            AQuietInsertOfABrokenRecordShowsTheRuleAndAddsNothing,
                            DuplicatesAreQuietOnlyInTheQuietForm, ALookUpRuleLeavesTheOtherTablesRecordAsItWas,
                            InEnglishTheMessagesNameTheTablesInEnglish,
                            PrimingSetsInitialValuesAndAddsNothingWithoutAutoNumber,
                            AutoNumberingTakesTheNextNumberAtPriming,
                            AFailedQuietInsertGivesThePrimedNumberBackAndAFormTriesAgain, ARefusedCommitTakesNoNumber,
                            PrepareUseSetsUpTheKeysAndOpensTheTable,
                            AMissingTwinFileIsAFatalOpenFailure, FetchAndNextGiveTheirLevels);

}  // namespace datatest
