// The file statements on a real database: every field type kept exactly, keys with their case and
// direction, optional unique keys, reading in key order from a position, writes on the row read,
// renaming.
#pragma once

#include <algorithm>
#include <cstring>
#include <set>

#include "tests/platform/data/support/EngineFixture.h"

namespace datatest {

template <typename B>
class EngineFile : public EngineTest<B> {};
TYPED_TEST_SUITE_P(EngineFile);

TYPED_TEST_P(EngineFile, KeepsEveryFieldTypeExactly) {
    auto& f = this->opened(TPadre);
    auto& P = data::record(TPadre);
    f.clear();
    P.CODIGO = "Ñandú-01";
    P.NOMBRE = "José Pérez";
    P.TIPO = 255;
    P.LIMITE = -2147483647;
    P.MONTO = *core::Decimal::parse("-123456789012345.67");
    P.TASA = 0.1;
    P.NIVEL = -32768;
    P.CONTADOR = 4000000000u;
    P.CLASE = "B";
    const data::Bytes written(f.record(), f.record() + f.size());
    ASSERT_EQ(0, f.add()) << f.errorText();
    f.clear();
    P.CODIGO = "ñandú-01";  // found whatever the case
    ASSERT_EQ(0, f.get(0)) << f.errorText();
    EXPECT_EQ(0, std::memcmp(written.data(), f.record(), f.size()));
    EXPECT_EQ("José Pérez", P.NOMBRE.str());
    EXPECT_EQ("-123456789012345.67", P.MONTO.str());
    EXPECT_EQ(1, f.records());
}

TYPED_TEST_P(EngineFile, CaseInsensitiveKeyIgnoresCaseButNotAccents) {
    auto& f = this->opened(TPadre);
    auto& P = data::record(TPadre);
    this->addPadre("JOSE");
    f.clear();
    P.CODIGO = "jose";
    EXPECT_EQ(core::DupKeyErr, f.add());
    P.CODIGO = "JOSÉ";
    EXPECT_EQ(0, f.add()) << f.errorText();
    P.CODIGO = "José";
    ASSERT_EQ(0, f.get(0));
    EXPECT_EQ("JOSÉ", P.CODIGO.str());
}

TYPED_TEST_P(EngineFile, ReadsInKeyOrderBothWaysAcrossPages) {
    auto& f = this->opened(TPadre);
    std::vector<std::string> codes;
    for (int i = 0; i < 150; ++i) codes.push_back("C" + std::to_string(1000 + (i * 7919) % 150));
    for (const auto& c : codes) this->addPadre(c);
    std::sort(codes.begin(), codes.end());
    auto& P = data::record(TPadre);
    std::vector<std::string> seen;
    f.set(0);
    while (f.next() == 0) seen.push_back(P.CODIGO.str());
    EXPECT_EQ(core::RecordNotAvailErr, f.errorCode());
    EXPECT_EQ(codes, seen);
    seen.clear();
    f.set(0);
    while (f.previous() == 0) seen.push_back(P.CODIGO.str());
    std::reverse(codes.begin(), codes.end());
    EXPECT_EQ(codes, seen);
}

TYPED_TEST_P(EngineFile, DescendingComponentAndDuplicatesKeepAStableOrder) {
    auto& f = this->opened(TPadre);
    // key 3: TIPO ascending, MONTO descending; equal keys come in the order they were added
    this->addPadre("A", "", 2, 5);
    this->addPadre("B", "", 1, 5);
    this->addPadre("C", "", 1, 9);
    this->addPadre("D", "", 2, 5);
    this->addPadre("E", "", 1, 5);
    auto& P = data::record(TPadre);
    std::string order;
    f.set(2);
    while (f.next() == 0) order += P.CODIGO.str();
    EXPECT_EQ("CBEAD", order);
    order.clear();
    f.set(2);
    while (f.previous() == 0) order += P.CODIGO.str();
    EXPECT_EQ("DAEBC", order);
}

TYPED_TEST_P(EngineFile, SetFromValuesStartsAtThoseValues) {
    auto& f = this->opened(TPadre);
    for (const char* c : {"A10", "A20", "A30", "A40"}) this->addPadre(c);
    auto& P = data::record(TPadre);
    P.CODIGO = "a20";
    f.setFrom(0);
    ASSERT_EQ(0, f.next());
    EXPECT_EQ("A20", P.CODIGO.str());
    ASSERT_EQ(0, f.next());
    EXPECT_EQ("A30", P.CODIGO.str());
    // turning round goes back from the record read last
    ASSERT_EQ(0, f.previous());
    EXPECT_EQ("A20", P.CODIGO.str());
    P.CODIGO = "A25";
    f.setFrom(0);
    ASSERT_EQ(0, f.previous());
    EXPECT_EQ("A20", P.CODIGO.str());
}

TYPED_TEST_P(EngineFile, OptionalKeyLeavesOutRecordsWithAnEmptyKey) {
    auto& f = this->opened(TPadre);
    this->addPadre("1", "Berta");
    this->addPadre("2", "");
    this->addPadre("3", "ana");
    auto& P = data::record(TPadre);
    std::string names;
    f.set(1);
    while (f.next() == 0) names += P.NOMBRE.str() + ",";
    EXPECT_EQ("ana,Berta,", names);
    EXPECT_EQ(3, f.records());
    P.NOMBRE = "";
    EXPECT_EQ(core::NoRecErr, f.get(1));
}

// A unique optional key refuses a repeated non-empty key (one component set is enough, case
// ignored) and accepts any number of records whose key is empty, which it leaves out of its order.
TYPED_TEST_P(EngineFile, OptionalUniqueKeyRefusesOnlyRepeatedNonEmptyKeys) {
    auto& f = this->opened(TOpcional);
    auto& O = data::record(TOpcional);
    struct Case {
        const char* control;
        int serie;
        int expected;
    };
    const Case cases[] = {
        {"", 0, 0},     {"", 0, 0},         {"", 0, 0},  // empty keys may repeat
        {"C-1", 0, 0},  {"c-1", 0, core::DupKeyErr},     // case ignored
        {"", 7, 0},     {"", 7, core::DupKeyErr},        // one component set: in the key
        {"C-1", 7, 0},
    };
    for (const auto& c : cases) {
        f.clear();
        O.CONTROL = c.control;
        O.SERIE = static_cast<std::int16_t>(c.serie);
        O.NOTA = "nueva";
        EXPECT_EQ(c.expected, f.add()) << c.control << "/" << c.serie << ": " << f.errorText();
    }
    EXPECT_EQ(6, f.records());
    std::string keys;
    f.set(0);
    while (f.next() == 0) keys += O.CONTROL.str() + "/" + std::to_string(O.SERIE.get()) + ",";
    EXPECT_EQ("/7,C-1/0,C-1/7,", keys);
    O.CONTROL = "";
    O.SERIE = 0;
    EXPECT_EQ(core::NoRecErr, f.get(0));
}

// Records with an empty optional key are found by record order, changed and deleted like any
// other, and may take a key later (refused when it repeats one).
TYPED_TEST_P(EngineFile, RecordsWithAnEmptyOptionalKeyCanBeChangedAndDeleted) {
    auto& f = this->opened(TOpcional);
    auto& O = data::record(TOpcional);
    for (const char* nota : {"a", "b"}) {
        f.clear();
        O.NOTA = nota;
        ASSERT_EQ(0, f.add()) << f.errorText();
    }
    O.NOTA = "b cambiada";  // the record just added
    ASSERT_EQ(0, f.put()) << f.errorText();
    f.clear();
    O.CONTROL = "X";
    ASSERT_EQ(0, f.add()) << f.errorText();
    std::string notas;
    f.set();
    while (f.next() == 0) notas += O.NOTA.str() + ",";
    EXPECT_EQ("a,b cambiada,,", notas);
    f.set();
    ASSERT_EQ(0, f.next());
    O.CONTROL = "x";
    EXPECT_EQ(core::DupKeyErr, f.put());
    O.CONTROL = "Y";
    ASSERT_EQ(0, f.put()) << f.errorText();
    f.set();
    ASSERT_EQ(0, f.next());
    ASSERT_EQ(0, f.next());
    EXPECT_EQ("b cambiada", O.NOTA.str());
    ASSERT_EQ(0, f.remove()) << f.errorText();
    EXPECT_EQ(2, f.records());
    O.CONTROL = "y";
    ASSERT_EQ(0, f.get(0));
    EXPECT_EQ("a", O.NOTA.str());
}

// A text held by a case-sensitive unique key and by a case-insensitive key: each key keeps its own
// rule for uniqueness, look-ups and order.
TYPED_TEST_P(EngineFile, EachKeyComparesASharedTextByItsOwnCaseRule) {
    auto& f = this->opened(TCasos);
    auto& K = data::record(TCasos);
    int id = 0;
    for (const char* clave : {"abc", "ABC", "Abc", "abd"}) {
        f.clear();
        K.ID = ++id;
        K.CLAVE = clave;
        ASSERT_EQ(0, f.add()) << clave << ": " << f.errorText();
    }
    f.clear();
    K.ID = ++id;
    K.CLAVE = "abc";
    EXPECT_EQ(core::DupKeyErr, f.add());
    const auto order = [&](int key, bool backward) {
        std::string s;
        f.set(key);
        while ((backward ? f.previous() : f.next()) == 0) s += K.CLAVE.str() + ",";
        return s;
    };
    EXPECT_EQ("ABC,Abc,abc,abd,", order(1, false));
    EXPECT_EQ("abd,abc,Abc,ABC,", order(1, true));
    EXPECT_EQ("abc,ABC,Abc,abd,", order(2, false));
    K.CLAVE = "abc";
    ASSERT_EQ(0, f.get(1));
    EXPECT_EQ(1, K.ID.get());
    K.CLAVE = "ABC";
    ASSERT_EQ(0, f.get(1));
    EXPECT_EQ(2, K.ID.get());
    K.CLAVE = "aBC";
    EXPECT_EQ(core::NoRecErr, f.get(1));
    ASSERT_EQ(0, f.get(2));
    EXPECT_EQ(1, K.ID.get());
    // reading on from a position compares it by the key's rule
    K.CLAVE = "Abc";
    f.setFrom(1);
    ASSERT_EQ(0, f.next());
    EXPECT_EQ(3, K.ID.get());
    ASSERT_EQ(0, f.next());
    EXPECT_EQ(1, K.ID.get());
    K.CLAVE = "ABD";
    f.setFrom(2);
    ASSERT_EQ(0, f.next());
    EXPECT_EQ("abd", K.CLAVE.str());
}

TYPED_TEST_P(EngineFile, PutAndDeleteActOnTheRecordRead) {
    auto& f = this->opened(TPadre);
    this->addPadre("X1", "primero");
    this->addPadre("X2", "segundo");
    auto& P = data::record(TPadre);
    f.clear();
    P.CODIGO = "X1";
    ASSERT_EQ(0, f.get(0));
    P.CODIGO = "X9";  // the key itself changes
    P.NOMBRE = "cambiado";
    ASSERT_EQ(0, f.put()) << f.errorText();
    P.CODIGO = "X1";
    EXPECT_EQ(core::NoRecErr, f.get(0));
    P.CODIGO = "X9";
    ASSERT_EQ(0, f.get(0));
    EXPECT_EQ("cambiado", P.NOMBRE.str());
    ASSERT_EQ(0, f.remove());
    EXPECT_EQ(core::RecordNotAvailErr, f.put());
    EXPECT_EQ(1, f.records());
    // a put onto another record's key is a duplicate and changes nothing
    P.CODIGO = "X2";
    ASSERT_EQ(0, f.get(0));
    this->addPadre("X3");
    P.CODIGO = "X2";
    ASSERT_EQ(0, f.get(0));
    P.CODIGO = "x3";
    EXPECT_EQ(core::DupKeyErr, f.put());
}

TYPED_TEST_P(EngineFile, WritesDuringAScanNeitherLoseNorRepeatRecords) {
    auto& f = this->opened(TPadre);
    for (int i = 0; i < 60; ++i) this->addPadre("K" + std::to_string(100 + i));
    auto& P = data::record(TPadre);
    std::set<std::string> seen;
    int n = 0;
    f.set(0);
    while (f.next() == 0) {
        EXPECT_TRUE(seen.insert(P.CODIGO.str()).second) << P.CODIGO.str();
        if (n++ % 2 == 0) {
            ASSERT_EQ(0, f.remove());
        } else {
            P.NOMBRE = "visto";
            ASSERT_EQ(0, f.put());
        }
    }
    EXPECT_EQ(60u, seen.size());
    EXPECT_EQ(30, f.records());
}

TYPED_TEST_P(EngineFile, ARenamedTableReopensTheNewlyNamedTable) {
    auto& f = this->opened(TPadre);
    this->addPadre("EN-A");
    f.close();
    const auto& d = data::Catalogue::instance().get("TPadre");
    const std::string first = data::name("TPadre");
    this->session->setTableName(d, this->session->otherName(d));
    auto& g = this->opened(TPadre);
    EXPECT_EQ(0, g.records());
    EXPECT_NE(first, g.fileName());
    g.close();
    data::setName("TPadre", first);
    auto& h = this->opened(TPadre);
    EXPECT_EQ(1, h.records());
}

TYPED_TEST_P(EngineFile, ATableWithoutKeysIsReadInRecordOrder) {
    auto& f = this->opened(TSinClave);
    auto& S = data::record(TSinClave);
    for (int v : {30, 10, 20}) {
        f.clear();
        S.VALOR = v;
        ASSERT_EQ(0, f.add());
    }
    std::string order;
    f.set(-1);
    while (f.next() == 0) order += std::to_string(S.VALOR.get());
    EXPECT_EQ("301020", order);
    EXPECT_EQ(core::BadKeyErr, f.get(0));
}

TYPED_TEST_P(EngineFile, GroupsLeaveTheirMembersIntact) {
    auto& f = this->opened(TGrupos);
    auto& G = data::record(TGrupos);
    f.clear();
    G.ID = 7;
    G.BASE = *core::Decimal::parse("100.50");
    G.IVA = *core::Decimal::parse("16.08");
    G.OTRO = *core::Decimal::parse("-0.01");
    G.FIN = "fin";
    const data::Bytes written(f.record(), f.record() + f.size());
    ASSERT_EQ(0, f.add());
    f.clear();
    G.ID = 7;
    ASSERT_EQ(0, f.get(0));
    EXPECT_EQ(0, std::memcmp(written.data(), f.record(), f.size()));
}

TYPED_TEST_P(EngineFile, AnAliasIsASecondBufferOverTheSameTable) {
    auto& alias = data::file(ATPadre);
    ASSERT_EQ(0, data::Access(ATPadre).PrepareUse(2)) << alias.errorText();  // creates TPadre's table
    this->opened(TPadre);
    this->addPadre("AL1", "por la tabla");
    auto& A = data::record(ATPadre);
    A.CODIGO = "al1";
    ASSERT_EQ(0, alias.get(0)) << alias.errorText();
    EXPECT_EQ("por la tabla", A.NOMBRE.str());
    EXPECT_EQ("AL1", data::record(TPadre).CODIGO.str());  // each its own buffer
    A.NOMBRE = "por el alias";
    ASSERT_EQ(0, alias.put());
    auto& P = data::record(TPadre);
    P.CODIGO = "AL1";
    ASSERT_EQ(0, data::file(TPadre).get(0));
    EXPECT_EQ("por el alias", P.NOMBRE.str());
    // the table has the indexes of TPadre, not only the alias's key
    P.NOMBRE = "por el alias";
    EXPECT_EQ(0, data::file(TPadre).get(1));
}

// Case-insensitive keys sort as the shared server's Spanish collation does, on either database:
// letters first (case ignored, Ñ between N and O), accents only between texts of the same letters,
// signs before digits and digits before letters; texts equal but for case stay in the order added.
TYPED_TEST_P(EngineFile, CaseInsensitiveKeysSortAsTheSpanishCollation) {
    const std::vector<std::string> sorted = {"1-2",    "12",     "Ana",    "ana maria", "Anaconda", "ANAS",
                                             "Ánas",   "ANGEL",  "Ángel",  "AÑA",       "Añb",      "Arbol",
                                             "ÁRBOL1", "JOSE",   "jose",   "José",      "Josefa",   "Muller",
                                             "Müller", "Nube",   "NZ",     "ñame",      "Ñandú",    "Oso",
                                             "Zapato"};
    std::vector<std::string> added = sorted;
    std::rotate(added.begin(), added.begin() + 11, added.end());
    std::swap(added[1], added[9]);
    // "JOSE" before "jose", as expected
    const auto jose = std::find(added.begin(), added.end(), "JOSE");
    const auto lower = std::find(added.begin(), added.end(), "jose");
    if (jose > lower) std::iter_swap(jose, lower);
    auto& f = this->opened(TPadre);
    int n = 0;
    for (const auto& name : added) this->addPadre("C" + std::to_string(++n), name);
    std::vector<std::string> read;
    f.set(1);  // KEYTPA02, by name
    while (f.next() == 0) read.push_back(data::record(TPadre).NOMBRE.str());
    EXPECT_EQ(sorted, read);
    // and backwards, from a name on
    f.clear();
    data::record(TPadre).NOMBRE = "ñ";
    f.setFrom(1);
    ASSERT_EQ(0, f.next());
    EXPECT_EQ("ñame", data::record(TPadre).NOMBRE.str());
    ASSERT_EQ(0, f.previous());
    EXPECT_EQ("NZ", data::record(TPadre).NOMBRE.str());
}

REGISTER_TYPED_TEST_SUITE_P(EngineFile, CaseInsensitiveKeysSortAsTheSpanishCollation, AnAliasIsASecondBufferOverTheSameTable, KeepsEveryFieldTypeExactly, CaseInsensitiveKeyIgnoresCaseButNotAccents,
                            ReadsInKeyOrderBothWaysAcrossPages, DescendingComponentAndDuplicatesKeepAStableOrder,
                            SetFromValuesStartsAtThoseValues, OptionalKeyLeavesOutRecordsWithAnEmptyKey,
                            OptionalUniqueKeyRefusesOnlyRepeatedNonEmptyKeys,
                            RecordsWithAnEmptyOptionalKeyCanBeChangedAndDeleted,
                            EachKeyComparesASharedTextByItsOwnCaseRule,
                            PutAndDeleteActOnTheRecordRead, WritesDuringAScanNeitherLoseNorRepeatRecords,
                            ARenamedTableReopensTheNewlyNamedTable, ATableWithoutKeysIsReadInRecordOrder,
                            GroupsLeaveTheirMembersIntact);

}  // namespace datatest
