// The relation object on a real database: opening with related tables and counting, restricted,
// cascading and clearing updates and deletes over a parent, child and grandchild.
#pragma once

#include <set>

#include "platform/data/Connections.h"
#include "tests/platform/data/support/EngineFixture.h"
#include "tests/support/FaultyConnection.h"

namespace datatest {

template <typename B>
class EngineRelation : public EngineTest<B> {
protected:
    // Whether the database reads a statement's rows through an index (its plan has no full scan).
    // MariaDB plans the statement with `sample` for its values: a row that still exists, so that
    // the server does not see at once that it reads nothing.
    static bool usesAnIndex(const std::string& sql, const std::string& sample = "'1'") {
        auto& c = data::ownerConnection();
        if (c.dialect() == data::sql::Dialect::Sqlite) {
            auto st = c.prepare("EXPLAIN QUERY PLAN " + sql);
            bool scan = false;
            while (st->step()) {
                const std::string detail = st->columnText(3);
                scan = scan || detail.rfind("SCAN ", 0) == 0;
            }
            return !scan;
        }
        // MariaDB: the statement with sample values; an index it may read (the optimizer may still
        // prefer reading a table of a few rows whole)
        std::string text = sql;
        const auto limit = text.rfind("LIMIT ?");
        if (limit != std::string::npos) text.replace(limit, 7, "LIMIT 1");
        for (auto at = text.find('?'); at != std::string::npos; at = text.find('?', at + sample.size())) {
            text.replace(at, 1, sample);
        }
        auto st = c.prepare("EXPLAIN " + text);
        bool indexed = true;
        while (st->step()) {
            const std::string possible = st->columnText(4);
            indexed = indexed && !possible.empty();
        }
        return indexed;
    }
    // P1 with two children (each with two grandchildren), P2 with one child.
    void family() {
        this->opened(TPadre);
        this->opened(THijo);
        this->opened(TNieto);
        this->opened(TRestringe);
        this->addPadre("P1", "uno");
        this->addPadre("P2", "dos");
        for (int l : {1, 2}) {
            this->addHijo("P1", l);
            this->addNieto("P1", l, "S" + std::to_string(l) + "a");
            this->addNieto("P1", l, "S" + std::to_string(l) + "b");
        }
        this->addHijo("P2", 1);
        this->addNieto("P2", 1, "Z");
        for (auto* f : {&data::file(TPadre), &data::file(THijo), &data::file(TNieto), &data::file(TRestringe)}) {
            f->close();
        }
    }
    // Rows of a table whose first field (the parent code) is `code`.
    template <typename Rec>
    int rowsOf(const data::Table<Rec>& t, const std::string& code) {
        auto& f = this->opened(t);
        int n = 0;
        f.set(-1);
        while (f.next() == 0) {
            if (data::fieldText(f.decl().field(1), f.record()) == code) ++n;
        }
        return n;
    }
    void readParent(const std::string& code) {
        auto& P = data::record(TPadre);
        P.CODIGO = code;
        ASSERT_EQ(0, data::Access(TPadre).FetchQuiet(0));
    }
};
TYPED_TEST_SUITE_P(EngineRelation);

TYPED_TEST_P(EngineRelation, OpeningOpensTheRelatedTablesOnceEach) {
    auto& R = data::Relate(TPadre);
    ASSERT_EQ(0, R.Open());
    EXPECT_TRUE(R.relationsRegistered());
    EXPECT_TRUE(data::Access(TPadre).isOpenForReal());
    EXPECT_EQ(1, data::Access(THijo).openCount());
    EXPECT_FALSE(data::Access(THijo).isOpenForReal());  // opened for real on first use
    EXPECT_EQ(1, data::Access(TRestringe).openCount());
    EXPECT_EQ(0, data::Access(TNieto).openCount());  // the child's relations are not followed
    // the child reaches its parent back through the plain relation, which the pass stamp stops
    ASSERT_EQ(0, data::Relate(THijo).Open());
    EXPECT_EQ(2, data::Access(TPadre).openCount());
    EXPECT_EQ(2, data::Access(THijo).openCount());
    EXPECT_EQ(1, data::Access(TNieto).openCount());
    data::Relate(THijo).Close();
    R.Close();
    for (const char* t : {"TPadre", "THijo", "TNieto", "TRestringe"}) {
        EXPECT_EQ(0, data::accessFor(t)->openCount()) << t;
    }
}

TYPED_TEST_P(EngineRelation, CloseClosesExactlyWhatItsOpenOpened) {
    auto& other = data::Access(THijo);
    other.Open();  // another window holds the child open
    auto& R = data::Relate(TPadre);
    ASSERT_EQ(0, R.Open());
    EXPECT_EQ(2, other.openCount());
    R.Close();
    EXPECT_EQ(1, other.openCount());
    EXPECT_EQ(0, data::Access(TRestringe).openCount());
    other.Close();
}

TYPED_TEST_P(EngineRelation, OpenRelatedOpensTheWholeGraph) {
    auto& R = data::Relate(TPadre);
    R.SetOpenRelated();
    ASSERT_EQ(0, R.Open());
    EXPECT_EQ(1, data::Access(TNieto).openCount());
    EXPECT_TRUE(data::Relate(THijo).relationsRegistered());
    R.Close();
    EXPECT_EQ(0, data::Access(TNieto).openCount());
    EXPECT_EQ(0, data::Access(THijo).openCount());
}

TYPED_TEST_P(EngineRelation, ARestrictedDeleteShowsItsMessageAndDeletesNothing) {
    this->family();
    auto& f = this->opened(TRestringe);
    data::record(TRestringe).PADRE = "P1";
    ASSERT_EQ(0, f.add());
    f.close();
    this->readParent("P1");
    EXPECT_EQ(5, data::Relate(TPadre).Delete(false));
    ASSERT_EQ(1u, this->messages->shown.size());
    EXPECT_EQ("No se puede borrar", this->messages->shown[0].caption);
    EXPECT_EQ(1, this->rowsOf(TPadre, "P1"));
    EXPECT_EQ(2, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(4, this->rowsOf(TNieto, "P1"));
}

TYPED_TEST_P(EngineRelation, ACascadingDeleteReachesTheGrandchildren) {
    this->family();
    this->readParent("P1");
    ASSERT_EQ(0, data::Relate(TPadre).Delete(false)) << this->messages->last();
    EXPECT_EQ(0, this->rowsOf(TPadre, "P1"));
    EXPECT_EQ(0, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(0, this->rowsOf(TNieto, "P1"));
    EXPECT_EQ(1, this->rowsOf(THijo, "P2"));
    EXPECT_EQ(1, this->rowsOf(TNieto, "P2"));
    EXPECT_EQ(0, data::Access(THijo).openCount());
}

TYPED_TEST_P(EngineRelation, ACascadingUpdateCarriesTheNewCodeDown) {
    this->family();
    this->readParent("P1");
    data::record(TPadre).CODIGO = "P9";
    ASSERT_EQ(0, data::Relate(TPadre).Update()) << this->messages->last();
    EXPECT_EQ(0, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(2, this->rowsOf(THijo, "P9"));
    EXPECT_EQ(4, this->rowsOf(TNieto, "P9"));
    EXPECT_EQ(1, this->rowsOf(TPadre, "P9"));
    EXPECT_EQ(1, this->rowsOf(THijo, "P2"));
}

TYPED_TEST_P(EngineRelation, AChangeOfLetterCaseOnlyIsNotCarried) {
    this->family();
    this->readParent("P1");
    data::record(TPadre).CODIGO = "p1";
    ASSERT_EQ(0, data::Relate(TPadre).Update());
    EXPECT_EQ(1, this->rowsOf(TPadre, "p1"));
    EXPECT_EQ(2, this->rowsOf(THijo, "P1"));
}

TYPED_TEST_P(EngineRelation, ARestrictedUpdateResetsTheLinkFields) {
    this->family();
    auto& f = this->opened(TRestringe);
    data::record(TRestringe).PADRE = "P2";
    ASSERT_EQ(0, f.add());
    f.close();
    this->readParent("P2");
    auto& P = data::record(TPadre);
    P.CODIGO = "P7";
    P.NOMBRE = "otro nombre";
    EXPECT_EQ(5, data::Relate(TPadre).Update());
    EXPECT_EQ("No se puede modificar", this->messages->shown.at(0).caption);
    EXPECT_EQ("P2", P.CODIGO.str());
    EXPECT_EQ(1, this->rowsOf(TPadre, "P2"));
    EXPECT_EQ(0, this->rowsOf(TPadre, "P7"));
    EXPECT_EQ(1, this->rowsOf(THijo, "P2"));
}

TYPED_TEST_P(EngineRelation, AnsweringNoToTheConfirmationDeletesNothing) {
    this->family();
    this->readParent("P2");
    this->messages->answers = {2};
    EXPECT_EQ(5, data::Relate(TPadre).Delete(true));
    EXPECT_EQ("Confirmar borrado", this->messages->shown.at(0).caption);
    EXPECT_EQ(1, this->rowsOf(TPadre, "P2"));
    EXPECT_EQ(1, this->rowsOf(THijo, "P2"));
}

TYPED_TEST_P(EngineRelation, AFailedCascadeLeavesEverythingAsItWas) {
    this->family();
    this->opened(THijo);
    this->addHijo("P8", 1);  // a child without parent: P1's first child cannot become P8's
    data::file(THijo).close();
    this->readParent("P1");
    data::record(TPadre).CODIGO = "P8";
    EXPECT_EQ(5, data::Relate(TPadre).Update());
    EXPECT_EQ(core::DupKeyErr, core::errors().lastErrorCode());
    ASSERT_EQ(1u, this->messages->shown.size()) << "the failure is said";
    EXPECT_EQ("Clave duplicada", this->messages->shown[0].caption);
    EXPECT_NE(this->messages->shown[0].text.find(data::Access(THijo).messageName()), std::string::npos)
        << "the table whose write failed: " << this->messages->shown[0].text;
    EXPECT_EQ("P8", data::record(TPadre).CODIGO.str());  // the change stays in the buffer
    EXPECT_EQ(1, this->rowsOf(TPadre, "P1"));
    EXPECT_EQ(0, this->rowsOf(TPadre, "P8"));
    EXPECT_EQ(2, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(4, this->rowsOf(TNieto, "P1"));
    EXPECT_EQ(1, this->rowsOf(THijo, "P8"));
    // once the obstacle is gone the same update goes through
    auto& h = this->opened(THijo);
    data::record(THijo).PADRE = "P8";
    data::record(THijo).LINEA = 1;
    ASSERT_EQ(0, h.get(0));
    ASSERT_EQ(0, h.remove());
    this->readParent("P1");
    data::record(TPadre).CODIGO = "P8";
    EXPECT_EQ(0, data::Relate(TPadre).Update()) << this->messages->last();
    EXPECT_EQ(2, this->rowsOf(THijo, "P8"));
}

TYPED_TEST_P(EngineRelation, ARelationUpdateChecksTheFieldRulesAsTheAccessObjectDoes) {
    this->family();
    std::vector<core::Message> viaAccess;
    for (bool relation : {false, true}) {
        SCOPED_TRACE(relation ? "relation object" : "access object");
        this->messages->shown.clear();
        this->readParent("P1");
        auto& P = data::record(TPadre);
        P.LIMITE = 81;      // out of its range 2 .. 80
        P.CODIGO = "P5";  // and a new code, which must not reach the children either
        EXPECT_EQ(5, relation ? data::Relate(TPadre).Update() : data::Access(TPadre).Update());
        ASSERT_EQ(1u, this->messages->shown.size());
        EXPECT_EQ("Valor fuera de rango", this->messages->shown[0].caption);
        EXPECT_EQ("El valor de TPA:LIMITE debe estar en el rango 2 .. 80.", this->messages->shown[0].text);
        EXPECT_EQ(1, this->rowsOf(TPadre, "P1"));
        EXPECT_EQ(0, this->rowsOf(TPadre, "P5"));
        EXPECT_EQ(2, this->rowsOf(THijo, "P1"));
    }
}

// A link on part of a child's key (a line's parent code, where the line is identified by code and
// number) may reach another line's rows: restrict still holds on it, cascade does not act through it.
TYPED_TEST_P(EngineRelation, RestrictHoldsThroughALinkOnPartOfTheKey) {
    this->family();
    auto& n = this->opened(TNota);
    data::record(TNota).PADRE = "P1";
    data::record(TNota).TEXTO = "nota";
    ASSERT_EQ(0, n.add());
    n.close();
    auto& H = data::record(THijo);
    const auto readLine = [&](const char* padre, int linea) {
        data::file(THijo).clear();
        H.PADRE = padre;
        H.LINEA = static_cast<std::int16_t>(linea);
        ASSERT_EQ(0, data::Access(THijo).FetchQuiet(0));
    };
    readLine("P1", 1);
    EXPECT_EQ(5, data::Relate(THijo).Delete(false));
    ASSERT_EQ(1u, this->messages->shown.size());
    EXPECT_EQ("No se puede borrar", this->messages->shown[0].caption);
    EXPECT_EQ(2, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(4, this->rowsOf(TNieto, "P1"));
    // nor can the parent whose cascade reaches those lines
    this->messages->shown.clear();
    this->readParent("P1");
    EXPECT_EQ(5, data::Relate(TPadre).Delete(false));
    EXPECT_EQ("No se puede borrar", this->messages->shown.at(0).caption);
    EXPECT_EQ(1, this->rowsOf(TPadre, "P1"));
    EXPECT_EQ(2, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(4, this->rowsOf(TNieto, "P1"));
    // a line moved to another parent takes its serials (a full link) but not the note
    this->messages->shown.clear();
    readLine("P1", 2);
    H.PADRE = "P2";
    EXPECT_EQ(0, data::Relate(THijo).Update()) << this->messages->last();
    EXPECT_EQ(3, this->rowsOf(TNieto, "P2"));
    EXPECT_EQ(1, this->rowsOf(TNota, "P1"));
    EXPECT_EQ(0, this->rowsOf(TNota, "P2"));
    // without the note the parent goes, with its lines
    auto& nf = this->opened(TNota);
    data::record(TNota).PADRE = "P1";
    ASSERT_EQ(0, nf.get(0));
    ASSERT_EQ(0, nf.remove());
    nf.close();
    this->readParent("P1");
    EXPECT_EQ(0, data::Relate(TPadre).Delete(false)) << this->messages->last();
    EXPECT_EQ(0, this->rowsOf(THijo, "P1"));
}

// The children of a delete are read through their keys, an optional unique key's partial index
// included, never by reading a whole table.
TYPED_TEST_P(EngineRelation, CascadesReadTheChildrenThroughTheirKeys) {
    this->family();
    auto& o = this->opened(TOpcional);
    auto& O = data::record(TOpcional);
    for (const auto& [control, serie] : std::vector<std::pair<const char*, int>>{{"P1", 1}, {"p1", 2}, {"P2", 1}, {"", 0}}) {
        o.clear();
        O.CONTROL = control;
        O.SERIE = static_cast<std::int16_t>(serie);
        ASSERT_EQ(0, o.add()) << o.errorText();
    }
    o.close();
    std::vector<std::string> statements;
    data::sql::setStatementTrace([&](std::string_view sql) { statements.emplace_back(sql); });
    this->readParent("P1");
    const int rc = data::Relate(TPadre).Delete(false);
    data::sql::setStatementTrace(nullptr);
    ASSERT_EQ(0, rc) << this->messages->last();
    EXPECT_EQ(0, this->rowsOf(TOpcional, "P1"));
    EXPECT_EQ(0, this->rowsOf(TOpcional, "p1"));  // the key ignores case
    EXPECT_EQ(1, this->rowsOf(TOpcional, "P2"));
    EXPECT_EQ(1, this->rowsOf(TOpcional, ""));  // not in the key: no child of anyone
    EXPECT_EQ(0, this->rowsOf(TNieto, "P1"));
    int checked = 0;
    for (const auto& sql : statements) {
        if (sql.rfind("SELECT", 0) != 0 && sql.rfind("DELETE", 0) != 0) continue;
        for (const auto* t : {&THijo.decl(), &TNieto.decl(), &TOpcional.decl(), &TRestringe.decl(), &TNota.decl()}) {
            if (sql.find(this->session->tableName(*t) + (TypeParam::kind == Backend::Sqlite ? "\"" : "`")) == std::string::npos) {
                continue;
            }
            ++checked;
            EXPECT_TRUE(this->usesAnIndex(sql, "'2'")) << sql;  // row 2: P2, still there
        }
    }
    EXPECT_GE(checked, 5);
}

// A cascade delete tells the database what it reaches instead of reading it: a document of 300
// lines, each with a serial, costs the statements and rows read of a document of 3 lines.
TYPED_TEST_P(EngineRelation, ACascadeDeleteCostsAsMuchForManyChildrenAsForFew) {
    testsupport::Faults faults;  // counts what the database is asked
    this->opened(TPadre);
    this->opened(THijo);
    this->opened(TNieto);
    // W goes first: the tables the walk reaches are made and opened on the first delete
    for (const auto& [code, lines] : std::vector<std::pair<std::string, int>>{{"W", 1}, {"M3", 3}, {"M300", 300}, {"K", 1}}) {
        this->addPadre(code);
        for (int l = 1; l <= lines; ++l) {
            this->addHijo(code, l);
            this->addNieto(code, l, "S" + std::to_string(l));
        }
    }
    std::vector<long> cost;
    for (const char* code : {"W", "M3", "M300"}) {
        this->readParent(code);
        const long before = faults.statementsRun();
        ASSERT_EQ(0, data::Relate(TPadre).Delete(false)) << this->messages->last();
        cost.push_back(faults.statementsRun() - before);
        EXPECT_EQ(0, this->rowsOf(THijo, code));
        EXPECT_EQ(0, this->rowsOf(TNieto, code));
    }
    EXPECT_EQ(cost[1], cost[2]) << "3 lines against 300";
    EXPECT_EQ(1, this->rowsOf(THijo, "K"));
    EXPECT_EQ(1, this->rowsOf(TNieto, "K"));
}

// The children of many parents at once (a document's lines, whose texts hang from each line by
// document and line) are read through the child's key even when it is an optional key of several
// fields: a partial index the database must be able to use for every parent of the set.
TYPED_TEST_P(EngineRelation, TheChildrenOfManyParentsAreReadThroughAnOptionalKeyOfSeveralFields) {
    auto& o = this->opened(TOpcional);
    auto& O = data::record(TOpcional);
    for (int serie = 1; serie <= 40; ++serie) {
        o.clear();
        O.CONTROL = serie % 2 ? "DOC" : "doc";
        O.SERIE = static_cast<std::int16_t>(serie);
        ASSERT_EQ(0, o.add()) << o.errorText();
    }
    const data::TableDecl& d = o.decl();
    const std::vector<int> fields{d.fieldNumber("CONTROL"), d.fieldNumber("SERIE")};
    std::vector<data::Bytes> parents;
    for (int serie : {3, 4, 5, 17, 30, 99}) {
        data::Bytes img(d.recordSize);
        data::clearRecord(d, img.data());
        data::setFieldText(d.field(fields[0]), img.data(), "Doc");
        data::setFieldDecimal(d.field(fields[1]), img.data(), core::Decimal::fromUnits(serie, 0));
        parents.push_back(std::move(img));
    }
    std::vector<const unsigned char*> values;
    for (const auto& p : parents) values.push_back(p.data());
    std::vector<std::string> statements;
    data::sql::setStatementTrace([&](std::string_view sql) { statements.emplace_back(sql); });
    const auto rows = o.driver()->linked(o.decl().keyIndex("KEYTOP01"), fields, values, 0);
    data::sql::setStatementTrace(nullptr);
    std::set<int> series;
    for (const auto& r : rows) series.insert(static_cast<int>(data::fieldDecimal(d.field(fields[1]), r.record.data()).toInt()));
    EXPECT_EQ((std::set<int>{3, 4, 5, 17, 30}), series);
    ASSERT_FALSE(statements.empty());
    for (const auto& sql : statements) EXPECT_TRUE(this->usesAnIndex(sql)) << sql;
}

// The tables a delete reaches are made, when missing, before its transaction (on MariaDB making a
// table inside one would end it).
TYPED_TEST_P(EngineRelation, ADeleteReachesChildTablesNotMadeYet) {
    this->opened(TPadre);
    this->addPadre("P1");
    data::file(TPadre).close();
    this->readParent("P1");
    EXPECT_EQ(0, data::Relate(TPadre).Delete(false)) << this->messages->last();
    EXPECT_TRUE(this->messages->shown.empty()) << this->messages->last();
    EXPECT_EQ(0, this->rowsOf(TPadre, "P1"));
    EXPECT_EQ(0, this->rowsOf(THijo, "P1"));
}

// A caller that deletes inside a transaction of its own prepares the delete before beginning it:
// the child tables not made yet are made then, so that what the caller wrote before the delete is
// undone with it (on MariaDB, making a table commits the transaction under way).
TYPED_TEST_P(EngineRelation, APreparedDeleteInsideTheCallersTransactionIsUndoneWhole) {
    this->opened(TPadre);
    this->addPadre("P1");
    data::File& f = data::file(TPadre);
    f.close();
    auto& R = data::Relate(TPadre);
    ASSERT_EQ(0, R.Open());
    ASSERT_EQ(0, R.PrepareDelete()) << this->messages->last();
    ASSERT_EQ(0, f.logout()) << f.errorText();
    this->addPadre("P2");
    this->readParent("P1");
    EXPECT_EQ(0, R.Delete(false)) << this->messages->last();
    EXPECT_EQ(0, f.rollback()) << f.errorText();
    R.Close();
    EXPECT_EQ(1, this->rowsOf(TPadre, "P1")) << "the delete undone";
    EXPECT_EQ(0, this->rowsOf(TPadre, "P2")) << "written before the delete, undone with it";
    EXPECT_TRUE(this->messages->shown.empty()) << this->messages->last();
}

// A commit the database refuses (a full disk) is a failed write like any other: the delete and the
// update leave every table as it was, the user is told, and the next write goes through.
TYPED_TEST_P(EngineRelation, ARefusedCommitChangesNothingAndIsReported) {
    this->family();
    testsupport::Faults faults;
    this->readParent("P1");
    faults.refuseCommits(1);
    EXPECT_EQ(5, data::Relate(TPadre).Delete(false));
    EXPECT_EQ(1, faults.commitsRefused());
    ASSERT_EQ(1u, this->messages->shown.size());  // "¿Desea intentarlo de nuevo?" answered with its default, No
    EXPECT_EQ("Error al borrar", this->messages->shown[0].caption);
    EXPECT_NE(this->messages->shown[0].text.find("database or disk is full"), std::string::npos)
        << this->messages->shown[0].text;
    EXPECT_EQ(1, this->rowsOf(TPadre, "P1"));
    EXPECT_EQ(2, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(4, this->rowsOf(TNieto, "P1"));

    this->messages->shown.clear();
    this->readParent("P1");
    data::record(TPadre).CODIGO = "P7";
    faults.refuseCommits(1);
    EXPECT_EQ(5, data::Relate(TPadre).Update());
    EXPECT_EQ(2, faults.commitsRefused());
    ASSERT_EQ(1u, this->messages->shown.size());
    EXPECT_EQ("Error al modificar", this->messages->shown[0].caption);
    EXPECT_EQ("P7", data::record(TPadre).CODIGO.str());  // the change stays in the buffer
    EXPECT_EQ(1, this->rowsOf(TPadre, "P1"));
    EXPECT_EQ(0, this->rowsOf(TPadre, "P7"));
    EXPECT_EQ(2, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(0, this->rowsOf(THijo, "P7"));

    // the same delete once the database accepts it again
    this->messages->shown.clear();
    this->readParent("P1");
    EXPECT_EQ(0, data::Relate(TPadre).Delete(false)) << this->messages->last();
    EXPECT_EQ(0, this->rowsOf(TPadre, "P1"));
    EXPECT_EQ(0, this->rowsOf(THijo, "P1"));
    EXPECT_EQ(0, this->rowsOf(TNieto, "P1"));
    EXPECT_EQ(1, this->rowsOf(THijo, "P2"));
}

REGISTER_TYPED_TEST_SUITE_P(EngineRelation, ACascadeDeleteCostsAsMuchForManyChildrenAsForFew, ADeleteReachesChildTablesNotMadeYet,
                            APreparedDeleteInsideTheCallersTransactionIsUndoneWhole,
                            TheChildrenOfManyParentsAreReadThroughAnOptionalKeyOfSeveralFields,
                            ARefusedCommitChangesNothingAndIsReported,
                            ARelationUpdateChecksTheFieldRulesAsTheAccessObjectDoes,
                            RestrictHoldsThroughALinkOnPartOfTheKey, CascadesReadTheChildrenThroughTheirKeys,
                            AFailedCascadeLeavesEverythingAsItWas, OpeningOpensTheRelatedTablesOnceEach, CloseClosesExactlyWhatItsOpenOpened,
                            OpenRelatedOpensTheWholeGraph, ARestrictedDeleteShowsItsMessageAndDeletesNothing,
                            ACascadingDeleteReachesTheGrandchildren, ACascadingUpdateCarriesTheNewCodeDown,
                            AChangeOfLetterCaseOnlyIsNotCarried, ARestrictedUpdateResetsTheLinkFields,
                            AnsweringNoToTheConfirmationDeletesNothing);

}  // namespace datatest
