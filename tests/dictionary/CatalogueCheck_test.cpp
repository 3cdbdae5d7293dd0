// Self-check of the whole catalogue: every declaration is sound on its own (layout, keys, rules) and
// against the others (twins match their SQL tables, relations and look-ups name what exists).
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "dictionary/Families.h"
#include "platform/data/Declaration.h"

namespace {

using data::Catalogue;
using data::FieldType;
using data::TableDecl;

// The catalogue holds 140 logical tables once every family is declared; until then, references to
// tables not yet declared are listed but do not fail.
constexpr std::size_t kLogicalTables = 140;

// Counts the tables that are neither a twin nor an alias, so a SQL table and its TopSpeed twin
// count once and an alias adds nothing; this is the number compared against kLogicalTables.
std::size_t sqlTableCount(const Catalogue& c) {
    std::size_t n = 0;
    for (const auto& t : c.tables()) {
        if (!t->isTwin() && t->aliasOf.empty()) ++n;
    }
    return n;
}

bool complete(const Catalogue& c) { return sqlTableCount(c) >= kLogicalTables; }

// Upper-cases ASCII letters only; any other byte, including each byte of an accented letter in
// UTF-8, passes unchanged, so "SerHH_tps" becomes "SERHH_TPS" while "ñ" stays as it is. The checks
// below use it to compare labels, prefixes and key names without regard to ASCII case.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool isText(FieldType t) { return t == FieldType::String || t == FieldType::CString; }
// Everything that is neither text nor a group counts as a number, so a Byte linked to a Decimal is
// of the same kind for the link check.
bool isNumber(FieldType t) { return !isText(t) && t != FieldType::Group; }

// Collects faults of one kind and reports them together, so one run shows the whole list.
struct Faults {
    std::vector<std::string> list;
    void add(std::string s) { list.push_back(std::move(s)); }
    std::string text() const {
        std::ostringstream os;
        for (const auto& s : list) os << "  " << s << "\n";
        return os.str();
    }
};

class CatalogueCheck : public ::testing::Test {
protected:
    const Catalogue& cat = dict::catalogue();

    // A reference to a table not yet declared: a fault once the catalogue is complete, a note before.
    void missingTable(Faults& faults, std::vector<std::string>& pending, std::string text) {
        // Decided per call from the catalogue's current size, so the same dangling reference fails
        // a complete catalogue and is only listed by a partial one.
        if (complete(cat)) {
            faults.add(std::move(text));
        } else {
            pending.push_back(std::move(text));
        }
    }
    static void notePending(const std::vector<std::string>& pending) {
        if (pending.empty()) return;
        std::ostringstream os;
        os << pending.size() << " reference(s) to tables not yet declared:\n";
        for (const auto& p : pending) os << "  " << p << "\n";
        std::cout << os.str();
    }
};

TEST_F(CatalogueCheck, BuildsWithoutProblems) {
    Faults f;
    for (const auto& p : cat.problems()) f.add(p);
    EXPECT_TRUE(f.list.empty()) << f.text();
}

TEST_F(CatalogueCheck, LayoutsAreFieldsEndToEnd) {
    // Fields must sit end to end with no gap or overlap: each field's offset equals the sum of the
    // sizes before it, and the record size equals the total. For sizes 4, 10 and 6 the offsets
    // must be 0, 4 and 14 and the record size 20. Group fields are skipped entirely, neither
    // checked nor added to the sum.
    Faults f;
    for (const auto& t : cat.tables()) {
        std::uint32_t sum = 0;
        for (const auto& fd : t->fields) {
            if (fd.type == FieldType::Group) continue;
            if (fd.offset != sum) f.add(t->label + ":" + fd.name + " offset " + std::to_string(fd.offset));
            sum += fd.size;
            if (fd.size == 0) f.add(t->label + ":" + fd.name + " has no size");
            // A decimal takes digits / 2 + 1 bytes with integer division, so DECIMAL(7,2) needs 4
            // bytes and DECIMAL(8,2) needs 5; digits must lie between 1 and 31 and places may not
            // exceed digits.
            if (fd.type == FieldType::Decimal &&
                (fd.digits < 1 || fd.digits > 31 || fd.places > fd.digits ||
                 fd.size != static_cast<std::uint32_t>(fd.digits / 2 + 1))) {
                f.add(t->label + ":" + fd.name + " DECIMAL(" + std::to_string(fd.digits) + "," +
                      std::to_string(fd.places) + ") in " + std::to_string(fd.size) + " bytes");
            }
        }
        if (t->recordSize != sum) {
            f.add(t->label + " record size " + std::to_string(t->recordSize) + " != sum " + std::to_string(sum));
        }
        if (t->fields.empty()) f.add(t->label + " has no fields");
        if (t->label.empty() || t->prefix.empty()) f.add("table without label or prefix: " + t->label);
    }
    EXPECT_TRUE(f.list.empty()) << f.text();
}

TEST_F(CatalogueCheck, KeysNameRealFieldsAndAtMostOnePrimary) {
    // Per table: key names are unique ignoring ASCII case, there is at most one primary key, a
    // primary key never allows duplicates, every key has at least one component, an auto-numbered
    // key has exactly one, and each component names a real, non-group field.
    Faults f;
    for (const auto& t : cat.tables()) {
        int primaries = 0;
        std::set<std::string> names;
        for (const auto& k : t->keys) {
            // insert's second member is false when the upper-cased name is already in the set, so
            // KEY01 and key01 count as the same key.
            if (!names.insert(upper(k.name)).second) f.add(t->label + " key " + k.name + " declared twice");
            if (k.primary) ++primaries;
            if (k.primary && k.duplicates) f.add(t->label + " primary key " + k.name + " allows duplicates");
            if (k.components.empty()) f.add(t->label + " key " + k.name + " has no components");
            if (k.autoNumber && k.components.size() != 1) {
                f.add(t->label + " auto-numbered key " + k.name + " has " + std::to_string(k.components.size()) +
                      " components");
            }
            for (const auto& c : k.components) {
                // Field numbers are 1-based: a table of five fields accepts 1 to 5, and 0 or 6 are
                // faults. The else keeps t->field from being called with a number out of range.
                if (c.field < 1 || c.field > static_cast<int>(t->fields.size())) {
                    f.add(t->label + " key " + k.name + " component " + std::to_string(c.field));
                } else if (t->field(c.field).type == FieldType::Group) {
                    f.add(t->label + " key " + k.name + " on a group");
                }
            }
        }
        if (primaries > 1) f.add(t->label + " has " + std::to_string(primaries) + " primary keys");
    }
    EXPECT_TRUE(f.list.empty()) << f.text();
}

TEST_F(CatalogueCheck, LabelsAndPrefixesAreUnique) {
    // Both maps are keyed by the upper-cased text and emplace keeps the first entry, so the prefix
    // message names the table that claimed the prefix first. Twins are in cat.tables() too, so a
    // twin needs its own label and prefix.
    Faults f;
    std::map<std::string, std::string> labels, prefixes;
    for (const auto& t : cat.tables()) {
        const auto [li, lnew] = labels.emplace(upper(t->label), t->label);
        if (!lnew) f.add("label " + t->label + " used twice");
        const auto [pi, pnew] = prefixes.emplace(upper(t->prefix), t->label);
        if (!pnew) f.add("prefix " + t->prefix + " of " + t->label + " already used by " + pi->second);
        (void)li;
    }
    EXPECT_TRUE(f.list.empty()) << f.text();
}

TEST_F(CatalogueCheck, TwinsMatchTheirSqlTables) {
    // A twin must name its SQL table, that table must exist and not be a twin itself, and the twin
    // carries no relations and no look-up rules. Its fields are then compared by position, and
    // every key of the SQL table must be found on the twin, which may have extra keys of its own.
    Faults f;
    std::vector<std::string> pending;
    for (const auto& t : cat.tables()) {
        if (!t->isTwin()) continue;
        if (t->twinOf.empty()) {
            f.add(t->label + " is a TopSpeed declaration without its SQL table");
            continue;
        }
        const TableDecl* sql = cat.find(t->twinOf);
        if (!sql) {
            missingTable(f, pending, t->label + " twin of undeclared " + t->twinOf);
            continue;
        }
        if (sql->isTwin()) f.add(t->label + " twin of another twin " + sql->label);
        if (!t->relations.empty()) f.add(t->label + " twin with relations");
        for (const auto& r : t->rules) {
            if (r.kind == data::RuleKind::Exists) f.add(t->label + " twin with a look-up rule");
        }
        // With different field counts the positions no longer pair up, so the field and key
        // comparisons are skipped for this twin after the one fault.
        if (t->fields.size() != sql->fields.size()) {
            f.add(t->label + " has " + std::to_string(t->fields.size()) + " fields, " + sql->label + " " +
                  std::to_string(sql->fields.size()));
            continue;
        }
        for (std::size_t i = 0; i < t->fields.size(); ++i) {
            const auto& a = t->fields[i];
            const auto& b = sql->fields[i];
            // Two exceptions are matched on the upper-cased label but on the field name exactly as
            // written: FACTORCAMBIO of TIPOSMONEDA_TPS is compared by name and type only, and the
            // three secret fields of SECUSUML_TPS only need a String on the SQL side at least as
            // wide as the twin's.
            const bool widened = upper(t->label) == "TIPOSMONEDA_TPS" && a.name == "FACTORCAMBIO";
            // our users table keeps hashes of the secrets in wider text fields than the legacy file
            const bool hashed = upper(t->label) == "SECUSUML_TPS" &&
                                (a.name == "CLAVE" || a.name == "CLAVEANTERIOR" || a.name == "ACCRES");
            if (hashed) {
                if (upper(a.name) != upper(b.name) || b.type != FieldType::String || b.size < a.size) {
                    f.add(t->label + " secret field " + a.name + " not kept wider in " + sql->label);
                }
                continue;
            }
            if (upper(a.name) != upper(b.name) || a.type != b.type ||
                (!widened && (a.size != b.size || a.digits != b.digits || a.places != b.places))) {
                f.add(t->label + " field " + std::to_string(i + 1) + " " + a.name + " " +
                      data::fieldTypeName(a.type) + "(" + std::to_string(a.size) + ") vs " + b.name + " " +
                      data::fieldTypeName(b.type) + "(" + std::to_string(b.size) + ")");
            }
        }
        // every key of the SQL table is on the twin, with the same components
        for (const auto& k : sql->keys) {
            const int i = t->keyIndex(k.name);
            if (i < 0) {
                f.add(t->label + " lacks key " + k.name);
                continue;
            }
            const auto& tk = t->keys[static_cast<std::size_t>(i)];
            // Components match when both keys have the same count and, position by position, the
            // same field number and direction; the loop stops at the first difference.
            bool same = tk.components.size() == k.components.size();
            for (std::size_t c = 0; same && c < k.components.size(); ++c) {
                same = tk.components[c].field == k.components[c].field &&
                       tk.components[c].descending == k.components[c].descending;
            }
            if (!same) f.add(t->label + " key " + k.name + " differs from " + sql->label + "'s");
        }
    }
    notePending(pending);
    EXPECT_TRUE(f.list.empty()) << f.text();
}

TEST_F(CatalogueCheck, RelationsNameExistingTablesKeysAndCompatibleFields) {
    // Each relation's other table must exist and be a SQL table. A plain relation only has to
    // mirror a keyed relation of the other table that points back here. A keyed one must name an
    // existing key there, link existing fields of one kind, and be answered by a plain relation in
    // the other table, so each pair is checked from both ends.
    Faults f;
    std::vector<std::string> pending;
    for (const auto& t : cat.tables()) {
        for (const auto& r : t->relations) {
            const TableDecl* other = cat.find(r.other);
            if (!other) {
                missingTable(f, pending, t->label + " relation to undeclared " + r.other);
                continue;
            }
            if (other->isTwin()) f.add(t->label + " relation to twin " + other->label);
            if (!r.keyed) {
                // the reverse of a keyed relation of the other table
                bool found = false;
                for (const auto& o : other->relations) {
                    found = found || (o.keyed && upper(o.other) == upper(t->label));
                }
                if (!found) f.add(t->label + " child of " + other->label + " which has no keyed relation to it");
                continue;
            }
            if (other->keyIndex(r.otherKey) < 0) f.add(t->label + " relation by missing key " + r.other + ":" + r.otherKey);
            for (const auto& [mine, theirs] : r.links) {
                const int a = t->fieldNumber(mine);
                const int b = other->fieldNumber(theirs);
                // fieldNumber returns 0 for an unknown name, so both numbers are tested as truth
                // values before either field's type is read.
                if (!a) f.add(t->label + " link field " + mine + " missing");
                if (!b) f.add(t->label + " link to " + other->label + " field " + theirs + " missing");
                if (a && b) {
                    const auto ta = t->field(a).type, tb = other->field(b).type;
                    // the one link of a number to text: a contract's number (a LONG) as the
                    // affiliates and documents carry it, in text; the link compares by value
                    const bool contractNumber = upper(t->label) == "HCMCONTRATOS" && upper(mine) == "NROCONTRATO";
                    // Apart from that one field, a link must pair text with text or number with
                    // number; a Decimal with a Byte passes, a String with a Decimal does not.
                    if (!contractNumber && !((isText(ta) && isText(tb)) || (isNumber(ta) && isNumber(tb)))) {
                        f.add(t->label + ":" + mine + " linked to " + other->label + ":" + theirs +
                              " of another kind");
                    }
                }
            }
            bool reverse = false;
            for (const auto& o : other->relations) reverse = reverse || (!o.keyed && upper(o.other) == upper(t->label));
            if (!reverse) f.add(other->label + " lacks the plain reverse of " + t->label + "'s relation");
        }
    }
    notePending(pending);
    EXPECT_TRUE(f.list.empty()) << f.text();
}

TEST_F(CatalogueCheck, RulesNameExistingFields) {
    // Each rule must name a field in range, and no field may carry two rules. A list rule's text
    // must be at least two characters starting with ']', as in "]0[]1[]2[", and a range needs low
    // <= high, so 5 .. 5 passes. Only look-up rules go on to have their table, key and field
    // checked.
    Faults f;
    std::vector<std::string> pending;
    for (const auto& t : cat.tables()) {
        std::set<int> ruled;
        for (const auto& r : t->rules) {
            if (r.field < 1 || r.field > static_cast<int>(t->fields.size())) {
                f.add(t->label + " rule on field " + std::to_string(r.field));
                continue;
            }
            if (!ruled.insert(r.field).second) f.add(t->label + " two rules on " + t->field(r.field).name);
            if (r.kind == data::RuleKind::List && (r.listText.size() < 2 || r.listText.front() != ']')) {
                f.add(t->label + " list rule " + r.listText);
            }
            if (r.kind == data::RuleKind::Range && r.low > r.high) f.add(t->label + " range rule upside down");
            if (r.kind != data::RuleKind::Exists) continue;
            const TableDecl* other = cat.find(r.otherTable);
            if (!other) {
                missingTable(f, pending, t->label + " look-up in undeclared " + r.otherTable);
                continue;
            }
            if (other->keyIndex(r.otherKey) < 0) f.add(t->label + " look-up by missing key " + r.otherKey);
            if (!other->fieldNumber(r.otherField)) f.add(t->label + " look-up through missing " + r.otherField);
        }
        for (const auto& v : t->initialValues) {
            if (v.field < 1 || v.field > static_cast<int>(t->fields.size())) {
                f.add(t->label + " initial value on field " + std::to_string(v.field));
            }
        }
        if (!t->aliasOf.empty() && !cat.find(t->aliasOf)) {
            missingTable(f, pending, t->label + " alias of undeclared " + t->aliasOf);
        }
    }
    notePending(pending);
    EXPECT_TRUE(f.list.empty()) << f.text();
}

// Messages name a table by what the people using the programs call it, in Spanish and in English,
// never by its name in the database: every table has both names, and its twin has its SQL table's.
TEST_F(CatalogueCheck, EveryTableHasTheNamesThePeopleKnowItBy) {
    // Both titles must be filled, a title may not contain the physical name where the table has
    // one, and a twin's title must equal its SQL table's. A twin whose SQL table is not found is
    // passed over here; the twins test reports it.
    Faults f;
    for (const auto& t : cat.tables()) {
        if (t->title.empty() || t->englishTitle.empty()) f.add(t->label + " has no title");
        if (!t->physicalName.empty() && t->title.find(t->physicalName) != std::string::npos)
            f.add(t->label + " is titled by its physical name");
        if (t->isTwin())
            if (const TableDecl* sql = cat.find(t->twinOf); sql && sql->title != t->title)
                f.add(t->label + " is titled otherwise than " + sql->label);
    }
    EXPECT_TRUE(f.list.empty()) << f.text();
}

}  // namespace
