// Checks shared by the tests of the catalogue's families: a family declared alone, a table's stated
// shape (prefix, physical name, record size, field and key counts and its TopSpeed twin), its
// relations, the consistency of its initial values with its own list and range rules, and the rules
// at work on a thread's record buffer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/Families.h"
#include "platform/data/Declaration.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Record.h"

namespace family_check {

// The suite's whole catalogue.
inline const data::Catalogue& cat() { return dict::catalogue(); }

// A family's tables alone in a catalogue of their own, declared once for the test suite:
//   using MedicationTables = family_check::FamilyTables<dict::registerMedication>;
template <void (*Register)(data::Catalogue&)>
class FamilyTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Register(cat()); }
    static data::Catalogue& cat() {
        static data::Catalogue c;
        return c;
    }
    static const data::TableDecl& table(const char* label) { return cat().get(label); }
    static const data::KeyDecl& key(const char* label, const char* name) {
        const auto& t = table(label);
        return t.keys.at(static_cast<std::size_t>(t.keyIndex(name)));
    }
    // The rule on a field; null when it has none.
    static const data::RuleDecl* rule(const char* label, const char* field) {
        const auto& t = table(label);
        return t.ruleFor(t.fieldNumber(field));
    }
    // The family declares without a fault: `tables` tables, twins included.
    static void expectDeclaredAlone(std::size_t tables) {
        EXPECT_TRUE(cat().problems().empty()) << cat().problems().front();
        EXPECT_EQ(cat().tables().size(), tables);
    }
};

// What a family states of one table and its TopSpeed twin. A null or empty twin: the table has
// none; a null or empty twin file: no program names the twin's file; fields 0: the count is not
// stated; twinSize 0: the twin's record is as large as the SQL one.
struct Shape {
    const char* label;
    const char* prefix;
    const char* sqlName;
    std::uint32_t size;
    std::size_t keys;
    const char* twin;
    const char* twinPrefix;
    const char* twinFile;
    std::size_t fields = 0;  // entries, groups included
    unsigned nameCapacity = 126;
    unsigned twinNameCapacity = 126;
    std::uint32_t twinSize = 0;
};

// The table as stated; its twin has the table's fields, keys and initial values and every rule
// but the look-ups, and no relations.
inline void expectShape(const data::Catalogue& cat, const Shape& s) {
    SCOPED_TRACE(s.label);
    const data::TableDecl* t = cat.find(s.label);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->label, s.label);
    EXPECT_EQ(t->prefix, s.prefix);
    EXPECT_EQ(t->driver, data::Driver::Sql);
    EXPECT_EQ(t->physicalName, s.sqlName);
    EXPECT_EQ(t->recordSize, s.size);
    if (s.fields) {
        EXPECT_EQ(t->fields.size(), s.fields);
    }
    EXPECT_EQ(t->keys.size(), s.keys);
    EXPECT_EQ(t->nameCapacity, s.nameCapacity);
    if (!s.twin || !*s.twin) {
        for (const auto& other : cat.tables()) EXPECT_NE(other->twinOf, s.label) << other->label;
        return;
    }
    const data::TableDecl* w = cat.find(s.twin);
    ASSERT_NE(w, nullptr) << s.twin;
    EXPECT_EQ(w->label, s.twin);
    EXPECT_EQ(w->prefix, s.twinPrefix);
    EXPECT_EQ(w->driver, data::Driver::TopSpeed);
    EXPECT_EQ(w->twinOf, s.label);
    EXPECT_EQ(w->physicalName, s.twinFile ? s.twinFile : "");
    EXPECT_EQ(w->fields.size(), t->fields.size());
    EXPECT_EQ(w->recordSize, s.twinSize ? s.twinSize : s.size);
    EXPECT_EQ(w->keys.size(), s.keys);
    EXPECT_EQ(w->nameCapacity, s.twinNameCapacity);
    EXPECT_EQ(w->initialValues.size(), t->initialValues.size());
    const auto lookUps = std::count_if(t->rules.begin(), t->rules.end(),
                                       [](const data::RuleDecl& r) { return r.kind == data::RuleKind::Exists; });
    EXPECT_EQ(w->rules.size(), t->rules.size() - static_cast<std::size_t>(lookUps));
    EXPECT_TRUE(w->relations.empty());
}

inline void expectShapes(const data::Catalogue& cat, const std::vector<Shape>& shapes) {
    for (const auto& s : shapes) expectShape(cat, s);
}

// A look-up rule: `field` of `table` must be found in `other` by its key `key`; `text` names the
// field in the message.
struct LookUp {
    const char* table;
    const char* field;
    const char* other;
    const char* key;
    const char* text;
};

inline void expectLookUps(const data::Catalogue& cat, const std::vector<LookUp>& lookUps) {
    for (const auto& l : lookUps) {
        SCOPED_TRACE(std::string(l.table) + ":" + l.field);
        const data::TableDecl& t = cat.get(l.table);
        const data::RuleDecl* r = t.ruleFor(t.fieldNumber(l.field));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, data::RuleKind::Exists);
        EXPECT_EQ(r->otherTable, l.other);
        EXPECT_EQ(r->otherKey, l.key);
        EXPECT_EQ(r->fieldText, l.text);
    }
}

using Links = std::vector<std::pair<std::string, std::string>>;

// One relation as the catalogue lists it: keyed ("parent of", with the child's key) or plain ("child
// of", key null).
struct Rel {
    const char* other;
    const char* key;
    Links links;
    data::RelMode update = data::RelMode::None;
    data::RelMode del = data::RelMode::None;
};

inline Rel childOf(const char* parent) { return {parent, nullptr, {}}; }

// A table's relations of the suite's catalogue, in registration order.
inline void expectRelations(const char* label, const std::vector<Rel>& expected) {
    SCOPED_TRACE(label);
    const data::TableDecl& t = cat().get(label);
    ASSERT_EQ(t.relations.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("relation " + std::to_string(i + 1));
        const auto& r = t.relations[i];
        const auto& e = expected[i];
        EXPECT_EQ(r.other, e.other);
        EXPECT_EQ(r.keyed, e.key != nullptr);
        if (!e.key) continue;
        EXPECT_EQ(r.otherKey, e.key);
        EXPECT_EQ(r.links, e.links);
        EXPECT_EQ(r.update, e.update);
        EXPECT_EQ(r.del, e.del);
    }
}

// One keyed relation by its place among its table's relations: `parent` is the parent of `child`,
// read through the child's key `key`, with the update and delete modes stated.
struct KeyedRelation {
    const char* parent;
    std::size_t index;
    const char* child;
    const char* key;
    data::RelMode update, del;
};

inline void expectKeyedRelations(const data::Catalogue& cat, const std::vector<KeyedRelation>& relations) {
    for (const auto& e : relations) {
        SCOPED_TRACE(std::string(e.parent) + " -> " + e.child);
        const auto& r = cat.get(e.parent).relations.at(e.index);
        EXPECT_TRUE(r.keyed);
        EXPECT_EQ(r.other, e.child);
        EXPECT_EQ(r.otherKey, e.key);
        EXPECT_EQ(r.update, e.update);
        EXPECT_EQ(r.del, e.del);
    }
}

// Names of a key's component fields, descending ones with a leading '-'.
inline std::vector<std::string> components(const data::TableDecl& t, const char* key) {
    std::vector<std::string> out;
    const int i = t.keyIndex(key);
    if (i < 0) return out;
    for (const auto& c : t.keys[static_cast<std::size_t>(i)].components) {
        out.push_back((c.descending ? "-" : "") + t.field(c.field).name);
    }
    return out;
}

// The initial value of a field as declared, "<none>" when the field has none.
inline std::string initialValue(const data::TableDecl& t, const std::string& field) {
    const int n = t.fieldNumber(field);
    for (const auto& v : t.initialValues) {
        if (v.field == n) return v.text;
    }
    return "<none>";
}

// A primed record must pass the table's own rules on every field that gets an initial value.
inline void expectInitialValuesPassRules(const data::TableDecl& t) {
    for (const auto& v : t.initialValues) {
        const auto* r = t.ruleFor(v.field);
        if (!r) continue;
        SCOPED_TRACE(t.fieldLabel(v.field) + " = " + v.text);
        if (r->kind == data::RuleKind::List) {
            EXPECT_NE(r->listText.find("]" + v.text + "["), std::string::npos) << r->listText;
        } else if (r->kind == data::RuleKind::Range) {
            const double x = std::strtod(v.text.c_str(), nullptr);
            EXPECT_TRUE(r->low <= x && x <= r->high) << r->shown;
        }
    }
}

// Over a whole catalogue: every initial value of a field with a list rule is in that list. Returns
// how many such values there are.
inline int expectInitialValuesInTheirLists(const data::Catalogue& cat) {
    int checked = 0;
    for (const auto& t : cat.tables()) {
        for (const auto& v : t->initialValues) {
            const auto* r = t->ruleFor(v.field);
            if (!r || r->kind != data::RuleKind::List) continue;
            SCOPED_TRACE(t->fieldLabel(v.field));
            EXPECT_NE(r->listText.find("]" + v.text + "["), std::string::npos);
            ++checked;
        }
    }
    return checked;
}

// Builds the calling thread's table objects for a test and tears them down after it.
class ThreadTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dict::catalogue();
        data::DctInit();
    }
    void TearDown() override { data::DctKill(); }
};

// A table's access object and record buffer on this thread: sets a field from text and runs the
// field's rule without a message (0 valid, 5 broken), or primes a new record.
class RuleProbe {
public:
    explicit RuleProbe(std::string_view label) : access_(data::accessFor(label)) {
        if (!access_) ADD_FAILURE() << "no access object for " << label;
    }
    int check(const std::string& field, const std::string& value) {
        const int n = number(field);
        data::setFieldText(access_->decl().field(n), access_->file().record(), value);
        return access_->ValidateField(n);
    }
    int prime() { return access_->PrimeRecord(); }
    int validate(const std::string& field) { return access_->ValidateField(number(field)); }
    std::string text(const std::string& field) {
        return data::fieldText(access_->decl().field(number(field)), access_->file().record());
    }

private:
    int number(const std::string& field) {
        const int n = access_->decl().fieldNumber(field);
        EXPECT_NE(n, 0) << field;
        return n;
    }
    data::FileManager* access_;
};

// Writes one record that fills every field of a SQL table (text to its full width, numbers distinct
// per field, fields with a rule set to an allowed value), reads it back by its first key (in record
// order when it has none) and expects the same bytes. The calling fixture names and connects the
// tables (dicttest::SqliteTables).
inline void expectRoundTrip(std::string_view label) {
    SCOPED_TRACE(std::string(label));
    data::FileManager* fm = data::accessFor(label);
    ASSERT_NE(fm, nullptr);
    const data::TableDecl& d = fm->decl();
    unsigned char* rec = fm->file().record();
    ASSERT_EQ(fm->PrimeRecord(), 0);
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        const auto& f = d.fields[i];
        const int n = static_cast<int>(i + 1);
        std::string value;
        if (const auto* r = d.ruleFor(n)) {
            if (r->kind == data::RuleKind::List) {
                value = r->listText.substr(1, r->listText.find('[') - 1);
            } else if (r->kind == data::RuleKind::Range) {
                value = std::to_string(static_cast<long long>(r->low));
            }
        } else if (f.type == data::FieldType::Group) {
            continue;
        } else if (data::isTextField(f)) {
            const std::size_t width = f.type == data::FieldType::CString ? f.size - 1 : f.size;
            for (std::size_t c = 0; c < width; ++c) value += static_cast<char>('A' + (n + c) % 26);
        } else if (f.type == data::FieldType::Decimal) {
            value = f.digits - f.places >= 2 ? std::to_string(n % 90) : "0";
            if (f.places > 0) value += ".5";
        } else if (f.type == data::FieldType::Real) {
            value = std::to_string(n) + ".25";
        } else {
            value = std::to_string(n % 100 + 1);
        }
        data::setFieldText(f, rec, value);
    }
    ASSERT_EQ(fm->Insert(), 0);
    const data::Bytes written(rec, rec + d.recordSize);
    fm->file().clear();
    if (d.keys.empty()) {
        ASSERT_EQ(fm->SetOrder(-1), 0);
        ASSERT_EQ(fm->Next(), 0);
    } else {
        for (const auto& c : d.keys[0].components) {
            const auto& f = d.field(c.field);
            std::copy(written.begin() + f.offset, written.begin() + f.offset + f.size, rec + f.offset);
        }
        ASSERT_EQ(fm->FetchQuiet(0), 0);
    }
    const data::Bytes read(rec, rec + d.recordSize);
    EXPECT_TRUE(read == written);
}

}  // namespace family_check
