// A table declaration as data: label, prefix, driver, physical name, the record layout, keys,
// initial values, field rules and relations. The catalogue of the suite (dictionary/) is a list of
// these; the file manager, relation manager and drivers are driven by them and know no table.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/FieldTypes.h"

namespace data {

enum class Driver : std::uint8_t { Sql, TopSpeed };

// One entry of the record layout. Entries are numbered from 1 in declaration order; a GROUP is an
// entry of its own before its members, spanning the bytes of the members that follow it.
struct FieldDecl {
    std::string name;  // after the prefix: "CODZON"
    FieldType type = FieldType::Byte;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;  // bytes
    int digits = 0;          // DECIMAL only
    int places = 0;          // DECIMAL only
};

struct KeyComponent {
    int field = 0;  // field number, 1-based
    bool descending = false;
};

struct KeyDecl {
    std::string name;       // after the prefix: "KEYZON01"
    std::string indexName;  // the name attribute handed to the driver ("KeyZON01"); may be empty
    bool primary = false;
    bool duplicates = false;
    bool nocase = false;
    bool optional = false;
    bool autoNumber = false;
    std::string description;  // "Por Código"; the key's label when the declaration gives none
    std::vector<KeyComponent> components;
};

enum class RuleKind : std::uint8_t { List, Range, Exists };

// A field rule (at most one per field). The texts are those shown by the error manager:
// fieldText as %Field (empty: the field's label, "PAR:LNGOBS01"), shown as %Message.
struct RuleDecl {
    int field = 0;
    RuleKind kind = RuleKind::List;
    std::string fieldText;
    std::string shown;
    std::string listText;  // List: "]1[]2[]3["
    double low = 0, high = 0;  // Range, both included
    std::string otherTable;    // Exists: the table looked up ...
    std::string otherKey;      // ... by this key (name after the prefix) ...
    std::string otherField;    // ... through this field of the other table
};

enum class RelMode : std::uint8_t { None = 0, Clear = 1, Restrict = 2, Cascade = 3 };

// A keyed relation makes this table the parent of `other`, whose linked records are read through
// `otherKey`; a plain relation (keyed = false) only opens and closes the tables together.
struct RelationDecl {
    bool keyed = false;
    std::string other;
    RelMode update = RelMode::None;
    RelMode del = RelMode::None;
    std::string otherKey;  // name after the prefix
    std::vector<std::pair<std::string, std::string>> links;  // this field name, other field name
};

// An initial value set by PrimeFields: a number for numeric fields, a text for strings.
struct InitialValue {
    int field = 0;
    std::string text;  // the value as text ("0", "@n-17.2"); numbers are parsed by field type
};

struct TableDecl {
    std::string label;   // "Zonas", "Zonas_Tps"
    std::string prefix;  // "ZON"
    std::string family;  // "Catalogues"
    Driver driver = Driver::Sql;
    std::string physicalName;  // the name the programs give it: "CFZONA", "CFZONA.TPS"; empty when none
    // What the people using the programs call it ("zonas", "zones"): messages name the table by it.
    std::string title, englishTitle;
    unsigned nameCapacity = 126;  // size of the name variable (a CSTRING)
    std::vector<FieldDecl> fields;
    std::uint32_t recordSize = 0;
    std::vector<KeyDecl> keys;
    std::vector<InitialValue> initialValues;
    std::vector<RuleDecl> rules;
    std::vector<RelationDecl> relations;
    std::string twinOf;   // a TopSpeed twin: the label of its SQL table
    std::string aliasOf;  // a second buffer over another table (ASECUSUML over SecUsuML)

    // Problems the builder found (unknown field names ...): gathered by the catalogue once added.
    std::vector<std::string> pendingProblems;
    std::shared_ptr<std::vector<std::string>> problemSink;

    // Field number (1-based) of a name after the prefix, case-insensitive; 0 when absent.
    int fieldNumber(std::string_view name) const;
    const FieldDecl& field(int number) const { return fields.at(static_cast<std::size_t>(number - 1)); }
    std::string fieldLabel(int number) const { return prefix + ":" + field(number).name; }
    // Key index (0-based) by name after the prefix (or full label); -1 when absent.
    int keyIndex(std::string_view name) const;
    const KeyDecl* primaryKey() const;
    const RuleDecl* ruleFor(int field) const;
    bool isTwin() const { return driver == Driver::TopSpeed; }
};

// ---------------------------------------------------------------------------------------------
// Builder used by the family files of the catalogue. Field names are given after the prefix and
// resolved to numbers; a name that does not exist is a programming error caught by the catalogue
// self-check (the builder records it and Catalogue::problems() lists it).

class TableBuilder;

class KeyBuilder {
public:
    KeyBuilder(TableBuilder& t, std::size_t index) : t_(t), index_(index) {}
    KeyBuilder& name(std::string indexName);
    KeyBuilder& primary();
    KeyBuilder& dup();
    KeyBuilder& nocase();
    KeyBuilder& opt();
    KeyBuilder& autoinc();
    KeyBuilder& desc(std::string description);
    // Components in order; a leading '-' marks a descending component ("-FECHA").
    KeyBuilder& on(std::initializer_list<std::string_view> fields);

private:
    KeyDecl& key();
    TableBuilder& t_;
    std::size_t index_;
};

class TableBuilder {
public:
    explicit TableBuilder(TableDecl& d) : d_(d) {}
    TableDecl& decl() { return d_; }

    TableBuilder& family(std::string f);
    TableBuilder& sql(std::string physicalName);  // SQL table name without database
    TableBuilder& file(std::string fileName);     // TopSpeed file name ("CFZONA.TPS")
    TableBuilder& nameCapacity(unsigned n);
    TableBuilder& aliasOf(std::string label);

    KeyBuilder key(std::string name);

    TableBuilder& init(std::string_view field, long long value);
    TableBuilder& init(std::string_view field, const char* text);

    // list: the allowed values as they appear in the field ("1", "2", "@n-12"); shown as %Message
    TableBuilder& list(std::string_view field, std::initializer_list<std::string_view> values,
                       std::string fieldText, std::string shown);
    TableBuilder& range(std::string_view field, double low, double high, std::string fieldText,
                        std::string shown);
    // exists: `field` must be found in `otherTable` by `otherKey` through its field `otherField`
    TableBuilder& exists(std::string_view field, std::string otherTable, std::string otherKey,
                         std::string otherField, std::string fieldText);

    // parent of `child` by the child's key; links are {this field, child field}
    TableBuilder& parentOf(std::string child, std::string childKey,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> links,
                           RelMode update, RelMode del);
    TableBuilder& childOf(std::string parent);

    void problem(std::string text);
    int resolve(std::string_view field);

private:
    TableDecl& d_;
};

// ---------------------------------------------------------------------------------------------
// The catalogue: every declaration of the suite, immutable once built.

class Catalogue {
public:
    // The suite's catalogue, built on first use by the registration function installed with
    // setCatalogueBuilder (the dictionary installs it; tests may install their own first).
    static const Catalogue& instance();
    static void setCatalogueBuilder(std::function<void(Catalogue&)> build);

    Catalogue() = default;
    TableDecl& add(TableDecl d);
    const TableDecl* find(std::string_view label) const;  // case-insensitive
    const TableDecl& get(std::string_view label) const;   // throws std::out_of_range
    const std::vector<std::unique_ptr<TableDecl>>& tables() const { return tables_; }
    // Declaration faults: layout mismatches, unknown names, duplicate labels. Empty when sound.
    std::vector<std::string>& problems() { return *problems_; }
    const std::vector<std::string>& problems() const { return *problems_; }

    // Copies a SQL declaration's keys, initial values and list and range rules into its twin, which
    // has its own fields (same names); called for each twin after its SQL table is declared.
    void makeTwin(TableDecl& twin, const TableDecl& sql);

private:
    std::vector<std::unique_ptr<TableDecl>> tables_;
    std::map<std::string, std::size_t> index_;  // upper-cased label -> position
    std::shared_ptr<std::vector<std::string>> problems_ = std::make_shared<std::vector<std::string>>();
};

// Layout helpers used by the declaration macros.
template <typename F>
FieldDecl fieldOf(const char* name, std::size_t offset) {
    FieldDecl f;
    f.name = name;
    f.type = F::kind;
    f.offset = static_cast<std::uint32_t>(offset);
    f.size = F::size;
    f.digits = F::digits;
    f.places = F::places;
    return f;
}
inline FieldDecl groupOf(const char* name, std::size_t size) {
    FieldDecl f;
    f.name = name;
    f.type = FieldType::Group;
    f.offset = UINT32_MAX;  // fixed up to the offset of its first member
    f.size = static_cast<std::uint32_t>(size);
    return f;
}
// Fixes group offsets and checks the layout; returns the record size.
std::uint32_t finishLayout(std::vector<FieldDecl>& fields, std::size_t structSize,
                           std::vector<std::string>& problems, const std::string& label);

// A typed handle on a table of the catalogue: `Zonas` is a Table<Zonas_Record>, so code reads
// `auto& ZON = data::record(Zonas); ZON.CODZON = "01";` with every field checked by the compiler.
template <typename Rec>
struct Table {
    using Record = Rec;
    const char* label;
    const TableDecl& decl() const { return Catalogue::instance().get(label); }
};

}  // namespace data

// ---------------------------------------------------------------------------------------------
// Declaration macros. A family file lists each layout once as an X-macro of entries
//   F(BYTE, MARCA)  F(SHORT, N)  F(LONG, FECHA)  F(ULONG, N)  F(REAL, X)
//   F(DECIMAL, MONTO, 17, 2)  F(STRING, CODIGO, 15)  F(CSTRING, NOMBRE, 61)  F(GROUP, GRUPO, 40)
// (a GROUP gives its byte size; its members are the entries that follow it within that size), then
//   TEL_RECORD(Zonas, ZONAS_FIELDS)          in the header: struct Zonas_Record + handle `Zonas`
//   TEL_LAYOUT(Zonas, ZONAS_FIELDS)          in the .cpp: std::vector<FieldDecl> Zonas_layout()

#define TEL_M_BYTE(n) ::data::Byte n;
#define TEL_M_SHORT(n) ::data::Short n;
#define TEL_M_LONG(n) ::data::Long n;
#define TEL_M_ULONG(n) ::data::ULong n;
#define TEL_M_REAL(n) ::data::Real n;
#define TEL_M_DECIMAL(n, d, p) ::data::Dec<d, p> n;
#define TEL_M_STRING(n, len) ::data::Str<len> n;
#define TEL_M_CSTRING(n, len) ::data::CStr<len> n;
#define TEL_M_GROUP(n, size)
#define TEL_MEMBER(type, ...) TEL_M_##type(__VA_ARGS__)

#define TEL_D_FIELD(R, n) out.push_back(::data::fieldOf<decltype(R::n)>(#n, offsetof(R, n)));
#define TEL_D_BYTE(R, n) TEL_D_FIELD(R, n)
#define TEL_D_SHORT(R, n) TEL_D_FIELD(R, n)
#define TEL_D_LONG(R, n) TEL_D_FIELD(R, n)
#define TEL_D_ULONG(R, n) TEL_D_FIELD(R, n)
#define TEL_D_REAL(R, n) TEL_D_FIELD(R, n)
#define TEL_D_DECIMAL(R, n, d, p) TEL_D_FIELD(R, n)
#define TEL_D_STRING(R, n, len) TEL_D_FIELD(R, n)
#define TEL_D_CSTRING(R, n, len) TEL_D_FIELD(R, n)
#define TEL_D_GROUP(R, n, size) out.push_back(::data::groupOf(#n, size));

#define TEL_RECORD(Label, FIELDS)                                                      \
    struct Label##_Record {                                                            \
        FIELDS(TEL_MEMBER)                                                             \
    };                                                                                 \
    static_assert(alignof(Label##_Record) == 1, "a record is its fields end to end"); \
    inline constexpr ::data::Table<Label##_Record> Label{#Label};                      \
    std::vector<::data::FieldDecl> Label##_layout();

#define TEL_LAYOUT(Label, FIELDS)                           \
    std::vector<::data::FieldDecl> Label##_layout() {       \
        using R = Label##_Record;                           \
        std::vector<::data::FieldDecl> out;                 \
        FIELDS(TEL_LAYOUT_ENTRY_)                           \
        return out;                                         \
    }
#define TEL_LAYOUT_ENTRY_(type, ...) TEL_D_##type(R, __VA_ARGS__)
