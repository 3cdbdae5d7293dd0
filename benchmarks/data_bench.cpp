// The data engine against bare prepared statements on the same tables, on SQLite and, when
// TEL_TEST_ODBC_* name a server, on MariaDB. Prints the engine's time as a multiple of the bare
// statements' in one run, each side the best of several repetitions run in turn (engine, bare,
// engine, bare ...: one-time figures swing twofold on a shared machine; TEL_BENCH_REPS sets how many,
// 5 by default, 3 for the 200,000 lines):
//   - 200,000 document lines inserted (in one transaction) and read back in key order;
//   - a catalogue with case-insensitive and optional keys (the costly kinds), inserted and read by name;
//   - a document of 5,000 and of 20,000 lines deleted through its relation (lines and their extended
//     texts cascade) against bare indexed DELETEs of its texts, lines and header (goal: within 3x,
//     growing linearly);
//   - a browse's first page and a locator jump in a non-primary order over 1,000,000 catalogue rows
//     against a bare indexed SELECT ... LIMIT (goal: within 3x), also by a key whose first field has
//     few values;
//   - a browse paged through all 1,000,000 rows as a list reads them, with the process's memory
//     before, during and at its peak (goal: flat, under 100 MB above the start);
//   - four stations auto-numbering at once (goal: no failure).
// Never run by the tests: ./benchmarks/data_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "platform/data/ConnectionSettings.h"
#include "platform/data/Connections.h"
#include "platform/data/Dictionary.h"
#include "platform/data/Naming.h"
#include "platform/data/View.h"
#include "platform/data/CaseKey.h"
#include "platform/core/Text1252.h"
#include "platform/services/TableBrowseSource.h"

// a document line as the documents family keeps them: codes, amounts, dates, texts
#define BENCHLINES_FIELDS(F)                                                                             \
    F(CSTRING, CONTROL, 20) F(STRING, FECHORA, 20) F(CSTRING, CODPRO, 16) F(CSTRING, DESCRIP, 61)        \
    F(DECIMAL, CANTIDAD, 17, 3) F(DECIMAL, PRECIO, 17, 2) F(DECIMAL, IMPPOR, 7, 2) F(DECIMAL, TOTAL, 17, 2) \
    F(LONG, FECHA) F(LONG, HORA) F(BYTE, TIPREG) F(CSTRING, CODDEP, 16) F(CSTRING, CODVEN, 16)            \
    F(CSTRING, NOTA, 101)
TEL_RECORD(BenchLines, BENCHLINES_FIELDS)
TEL_LAYOUT(BenchLines, BENCHLINES_FIELDS)

// a catalogue as the commercial catalogues keep them: every key case-insensitive and optional, one
// of them unique and mostly empty, one led by a field of few values
#define BENCHCAT_FIELDS(F)                                                                                 \
    F(CSTRING, CODIGO, 16) F(CSTRING, NOMBRE, 61) F(CSTRING, GRUPO, 11) F(BYTE, TIPO) F(DECIMAL, PRECIO, 17, 2) \
    F(CSTRING, REFERENCIA, 21) F(CSTRING, NOTA, 61)
TEL_RECORD(BenchCat, BENCHCAT_FIELDS)
TEL_LAYOUT(BenchCat, BENCHCAT_FIELDS)

// a document, its lines (by a unique optional key, as the documents family keys them) and the lines'
// extended texts
#define BENCHDOC_FIELDS(F) F(CSTRING, CONTROL, 20) F(CSTRING, CODIGO, 16) F(LONG, FECHA)
#define BENCHDOCLINE_FIELDS(F)                                                                      \
    F(CSTRING, CONTROL, 20) F(LONG, LINEA) F(CSTRING, CODPRO, 16) F(DECIMAL, CANTIDAD, 17, 3) \
    F(DECIMAL, PRECIO, 17, 2) F(CSTRING, DESCRIP, 61)
#define BENCHLINETEXT_FIELDS(F) F(CSTRING, CONTROL, 20) F(LONG, LINEA) F(CSTRING, TEXTO, 101)
TEL_RECORD(BenchDoc, BENCHDOC_FIELDS)
TEL_LAYOUT(BenchDoc, BENCHDOC_FIELDS)
TEL_RECORD(BenchDocLine, BENCHDOCLINE_FIELDS)
TEL_LAYOUT(BenchDocLine, BENCHDOCLINE_FIELDS)
TEL_RECORD(BenchLineText, BENCHLINETEXT_FIELDS)
TEL_LAYOUT(BenchLineText, BENCHLINETEXT_FIELDS)

#define BENCHNUM_FIELDS(F) F(LONG, NUMERO) F(CSTRING, TEXTO, 21)
TEL_RECORD(BenchNum, BENCHNUM_FIELDS)
TEL_LAYOUT(BenchNum, BENCHNUM_FIELDS)

namespace {

constexpr int kRows = 200000;
constexpr int kBatch = 1000;

void declare(data::Catalogue& c) {
    data::TableDecl d;
    d.label = "BenchLines";
    d.prefix = "BEN";
    d.fields = BenchLines_layout();
    d.recordSize = data::finishLayout(d.fields, sizeof(BenchLines_Record), c.problems(), d.label);
    data::TableBuilder t(d);
    t.sql("BENCHLINES");
    t.key("KEYBEN01").primary().on({"CONTROL", "FECHORA"});
    t.key("KEYBEN02").dup().on({"CODPRO"});
    t.key("KEYBEN03").dup().on({"FECHA", "CONTROL"});
    c.add(std::move(d));

    const auto table = [&](const char* label, const char* prefix, std::vector<data::FieldDecl> fields,
                           std::size_t size) {
        data::TableDecl x;
        x.label = label;
        x.prefix = prefix;
        x.fields = std::move(fields);
        x.recordSize = data::finishLayout(x.fields, size, c.problems(), x.label);
        return x;
    };
    auto cat = table("BenchCat", "BCA", BenchCat_layout(), sizeof(BenchCat_Record));
    data::TableBuilder ct(cat);
    ct.sql("BENCHCAT");
    ct.key("KEYBCA01").primary().nocase().opt().on({"CODIGO"});
    ct.key("KEYBCA02").dup().nocase().opt().on({"NOMBRE"});
    ct.key("KEYBCA03").dup().nocase().opt().on({"GRUPO", "NOMBRE"});
    ct.key("KEYBCA04").nocase().opt().on({"REFERENCIA"});
    c.add(std::move(cat));

    auto doc = table("BenchDoc", "BDO", BenchDoc_layout(), sizeof(BenchDoc_Record));
    data::TableBuilder dt(doc);
    dt.sql("BENCHDOC");
    dt.key("KEYBDO01").primary().nocase().opt().on({"CONTROL"});
    dt.parentOf("BenchDocLine", "KEYBDL01", {{"CONTROL", "CONTROL"}}, data::RelMode::Cascade, data::RelMode::Cascade);
    c.add(std::move(doc));
    auto line = table("BenchDocLine", "BDL", BenchDocLine_layout(), sizeof(BenchDocLine_Record));
    data::TableBuilder lt(line);
    lt.sql("BENCHDOCLINE");
    lt.key("KEYBDL01").primary().nocase().opt().on({"CONTROL", "LINEA"});
    lt.key("KEYBDL02").dup().nocase().opt().on({"CODPRO"});
    lt.childOf("BenchDoc");
    lt.parentOf("BenchLineText", "KEYBLT01", {{"CONTROL", "CONTROL"}, {"LINEA", "LINEA"}}, data::RelMode::Cascade,
                data::RelMode::Cascade);
    c.add(std::move(line));
    auto text = table("BenchLineText", "BLT", BenchLineText_layout(), sizeof(BenchLineText_Record));
    data::TableBuilder tt(text);
    tt.sql("BENCHLINETEXT");
    tt.key("KEYBLT01").primary().nocase().opt().on({"CONTROL", "LINEA"});
    tt.childOf("BenchDocLine");
    c.add(std::move(text));

    auto num = table("BenchNum", "BNU", BenchNum_layout(), sizeof(BenchNum_Record));
    data::TableBuilder nt(num);
    nt.sql("BENCHNUM");
    nt.key("KEYBNU01").primary().autoinc().on({"NUMERO"});
    c.add(std::move(num));
}

void fill(BenchLines_Record& r, int i) {
    r.CONTROL = "D" + std::to_string(1000000 + i / 5);
    r.FECHORA = "2024-01-01 10:00:" + std::to_string(10 + i % 5);
    r.CODPRO = "P" + std::to_string(i % 977);
    r.DESCRIP = "Artículo de prueba número " + std::to_string(i % 977);
    r.CANTIDAD = core::Decimal::fromUnits(1000 + i % 50, 3);
    r.PRECIO = core::Decimal::fromUnits(12345 + i, 2);
    r.IMPPOR = core::Decimal::fromUnits(1600, 2);
    r.TOTAL = core::Decimal::fromUnits(98765 + i, 2);
    r.FECHA = 80000 + i % 365;
    r.HORA = 3600000 + i;
    r.TIPREG = 1;
    r.CODDEP = "DEP01";
    r.CODVEN = "V" + std::to_string(i % 13);
    r.NOTA = "";
}

struct Target {
    const char* name;
    data::ConnectionSettings settings;
    std::string table;
    std::string tag;  // added to every table's name on a shared server
};

std::map<std::string, double> gSeconds;  // the best time of each measure

// Keeps the best (shortest) time of a measure.
void keep(const std::string& measure, double seconds) {
    auto [it, added] = gSeconds.emplace(measure, seconds);
    if (!added) it->second = std::min(it->second, seconds);
}

int repetitions(int fallback) {
    const char* r = std::getenv("TEL_BENCH_REPS");
    const int n = r ? std::atoi(r) : 0;
    return n > 0 ? n : fallback;
}

// The process's memory in use now and at its peak since the last reset, in MB (Linux).
double memoryMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024.0;
    }
    return 0;
}
double residentMb() { return memoryMb("VmRSS:"); }
double peakMb() { return memoryMb("VmHWM:"); }
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void useTarget(const Target& t) {
    data::clearNames();
    data::setOwner(data::connectionString(t.settings));
    data::setName("BenchLines", t.settings.database + "." + t.table);
    for (const char* label : {"BenchCat", "BenchDoc", "BenchDocLine", "BenchLineText", "BenchNum"}) {
        data::setName(label, t.settings.database + "." + data::Catalogue::instance().get(label).physicalName + t.tag);
    }
}

std::string tableOf(const Target& t, const char* label) {
    return data::Catalogue::instance().get(label).physicalName + t.tag;
}

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

data::sql::Connection& connectionOf(const char* label) {
    return data::threadConnection(data::resolveSqlTarget(data::owner(), data::name(label)));
}

void dropTables(const Target& t) {
    data::DctKill();
    auto& c = connectionOf("BenchCat");
    for (const char* label : {"BenchCat", "BenchDoc", "BenchDocLine", "BenchLineText", "BenchNum"}) {
        c.exec("DROP TABLE IF EXISTS " + data::sql::quote(c.dialect(), tableOf(t, label)));
    }
    data::closeThreadConnections();
}

// A text in a key as the bare statements compare it, on both databases: its case key, against the
// case key column the database keeps of it.
std::string keyed(const std::string& utf8) { return data::caseKey(core::fromUtf8Lossy(utf8)); }
std::string keyColumn(data::sql::Connection& c, const char* column) {
    return data::sql::quote(c.dialect(), std::string("TELCK_") + column);
}
// What the bare inserts write beside a keyed text, as the engine does: its case key and the text.
std::string stored(const std::string& utf8) { return data::storedCaseKey(core::fromUtf8Lossy(utf8)); }

// --- a catalogue with case-insensitive and optional keys

const char* const kWords[] = {"Ñandú", "árbol", "Zapato", "manzana", "Óleo", "jabón", "Cepillo", "ÉTER",
                              "nube",  "oso",   "Queso",  "uva",     "Limón", "kiwi",  "Bolsa",   "ñame"};

void fillCat(BenchCat_Record& r, int i) {
    r.CODIGO = "P" + std::to_string(1000000 + i);
    r.NOMBRE = std::string(kWords[(i * 7) % 16]) + " " + kWords[(i / 16) % 16] + " " + std::to_string(i % 997);
    r.GRUPO = "G" + std::to_string(i % 5);
    r.TIPO = static_cast<std::uint8_t>(i % 3);
    r.PRECIO = core::Decimal::fromUnits(1000 + i, 2);
    r.REFERENCIA = i % 10 == 0 ? "R" + std::to_string(i) : "";
    r.NOTA = "";
}


void dropTable(const Target& t) {
    data::DctKill();
    const auto target = data::resolveSqlTarget(data::owner(), data::name("BenchLines"));
    auto c = t.settings.driver.empty() ? data::sql::openSqlite(target.connection)
                                       : data::sql::openOdbc(target.connection);
    c->exec("DROP TABLE IF EXISTS " + data::sql::quote(c->dialect(), t.table));
}

// --- 200,000 document lines

void engineInsert(const Target& t) {
    useTarget(t);
    dropTable(t);
    data::DctInit();
    auto& A = data::Access(BenchLines);
    auto& R = data::record(BenchLines);
    data::Relate(BenchLines).Open();
    const auto start = std::chrono::steady_clock::now();
    A.file().logout();
    for (int i = 0; i < kRows; ++i) {
        A.file().clear();
        fill(R, i);
        if (A.InsertQuiet() != 0) throw std::runtime_error("insert failed");
    }
    A.file().commit();
    keep(std::string(t.name) + " insert engine", since(start));
    data::Relate(BenchLines).Close();
}

void engineRead(const Target& t) {
    useTarget(t);
    data::DctKill();
    data::DctInit();
    auto& A = data::Access(BenchLines);
    data::Relate(BenchLines).Open();
    const auto start = std::chrono::steady_clock::now();
    int n = 0;
    A.SetOrder(0);
    while (A.Next() == 0) ++n;
    keep(std::string(t.name) + " read engine", since(start));
    if (n != kRows) throw std::runtime_error("rows missing");
    data::Relate(BenchLines).Close();
}

// The same work as bare prepared statements on the same table.
void bareInsert(const Target& t) {
    useTarget(t);
    dropTable(t);
    data::DctInit();
    data::Relate(BenchLines).Open();  // creates the table with its indexes
    data::Relate(BenchLines).Close();
    auto& c = data::threadConnection(data::resolveSqlTarget(data::owner(), data::name("BenchLines")));
    const bool maria = c.dialect() == data::sql::Dialect::MariaDb;
    auto st = c.prepare("INSERT INTO " + data::sql::quote(c.dialect(), t.table) +
                        " (CONTROL, FECHORA, CODPRO, DESCRIP, CANTIDAD, PRECIO, IMPPOR, TOTAL, FECHA, HORA, "
                        "TIPREG, CODDEP, CODVEN, NOTA) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    BenchLines_Record r;
    const auto start = std::chrono::steady_clock::now();
    c.begin();
    for (int i = 0; i < kRows; ++i) {
        fill(r, i);
        st->reset();
        st->bindText(1, r.CONTROL.str());
        st->bindText(2, r.FECHORA.str());
        st->bindText(3, r.CODPRO.str());
        st->bindText(4, r.DESCRIP.str());
        const auto dec = [&](int n, const core::Decimal& v, int places) {
            if (maria) {
                st->bindText(n, v.toString(places));
            } else {
                st->bindInt(n, static_cast<std::int64_t>(v.round(places).units()));
            }
        };
        dec(5, r.CANTIDAD.get(), 3);
        dec(6, r.PRECIO.get(), 2);
        dec(7, r.IMPPOR.get(), 2);
        dec(8, r.TOTAL.get(), 2);
        st->bindInt(9, r.FECHA.get());
        st->bindInt(10, r.HORA.get());
        st->bindInt(11, r.TIPREG.get());
        st->bindText(12, r.CODDEP.str());
        st->bindText(13, r.CODVEN.str());
        st->bindText(14, r.NOTA.str());
        st->execute();
    }
    c.commit();
    keep(std::string(t.name) + " insert bare", since(start));
}

void bareRead(const Target& t) {
    useTarget(t);
    auto& c = data::threadConnection(data::resolveSqlTarget(data::owner(), data::name("BenchLines")));
    auto st = c.prepare("SELECT CONTROL, FECHORA, CODPRO, DESCRIP, CANTIDAD, PRECIO, IMPPOR, TOTAL, FECHA, HORA, "
                        "TIPREG, CODDEP, CODVEN, NOTA FROM " +
                        data::sql::quote(c.dialect(), t.table) + " ORDER BY CONTROL, FECHORA");
    const auto start = std::chrono::steady_clock::now();
    int n = 0;
    std::size_t bytes = 0;
    while (st->step()) {
        for (int col = 0; col < 14; ++col) bytes += st->columnText(col).size();
        ++n;
    }
    benchmark::DoNotOptimize(bytes);
    keep(std::string(t.name) + " read bare", since(start));
    if (n != kRows) throw std::runtime_error("rows missing");
}

// Inserted and read back by the engine and by bare statements in turn.
void lines(benchmark::State& state, const Target* t) {
    for (auto _ : state) {
        try {
            for (int rep = 0; rep < repetitions(3); ++rep) {
                engineInsert(*t);
                engineRead(*t);
                bareInsert(*t);
                bareRead(*t);
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
    }
}

// --- the new measurements

// The bare insert of catalogue rows, writing what the engine writes (the stored case keys).
void bareInsertCat(const Target& t, int from, int rows) {
    auto& c = connectionOf("BenchCat");
    const bool sqlite = c.dialect() == data::sql::Dialect::Sqlite;
    std::string sql = "INSERT INTO " + data::sql::quote(c.dialect(), tableOf(t, "BenchCat")) +
                      " (CODIGO, NOMBRE, GRUPO, TIPO, PRECIO, REFERENCIA, NOTA";
    sql += ", TELCI_CODIGO, TELCI_NOMBRE, TELCI_GRUPO, TELCI_REFERENCIA) VALUES (?,?,?,?,?,?,?,?,?,?,?)";
    auto st = c.prepare(sql);
    BenchCat_Record r;
    c.begin();
    for (int i = from; i < from + rows; ++i) {
        fillCat(r, i);
        st->reset();
        st->bindText(1, r.CODIGO.str());
        st->bindText(2, r.NOMBRE.str());
        st->bindText(3, r.GRUPO.str());
        st->bindInt(4, r.TIPO.get());
        if (sqlite) {
            st->bindInt(5, static_cast<std::int64_t>(r.PRECIO.get().round(2).units()));
        } else {
            st->bindText(5, r.PRECIO.get().toString(2));
        }
        st->bindText(6, r.REFERENCIA.str());
        st->bindText(7, r.NOTA.str());
        st->bindText(8, stored(r.CODIGO.str()));
        st->bindText(9, stored(r.NOMBRE.str()));
        st->bindText(10, stored(r.GRUPO.str()));
        st->bindText(11, stored(r.REFERENCIA.str()));
        st->execute();
    }
    c.commit();
}

void catalogue(benchmark::State& state, const Target* t) {
    constexpr int kCat = 100000;
    for (auto _ : state) {
        for (int rep = 0; rep < repetitions(5); ++rep) {
            useTarget(*t);
            dropTables(*t);
            data::DctInit();
            auto& A = data::Access(BenchCat);
            auto& R = data::record(BenchCat);
            data::Relate(BenchCat).Open();
            auto start = std::chrono::steady_clock::now();
            A.file().logout();
            for (int i = 0; i < kCat; ++i) {
                A.file().clear();
                fillCat(R, i);
                if (A.InsertQuiet() != 0) state.SkipWithError("insert failed");
            }
            A.file().commit();
            keep(std::string(t->name) + " catalogue insert engine", since(start));
            start = std::chrono::steady_clock::now();
            int n = 0;
            A.SetOrder(1);
            while (A.Next() == 0) ++n;
            keep(std::string(t->name) + " catalogue read engine", since(start));
            if (n != kCat) state.SkipWithError("rows missing");
            data::Relate(BenchCat).Close();
            dropTables(*t);
            data::DctInit();
            data::Relate(BenchCat).Open();  // the table with its indexes
            data::Relate(BenchCat).Close();
            start = std::chrono::steady_clock::now();
            bareInsertCat(*t, 0, kCat);
            keep(std::string(t->name) + " catalogue insert bare", since(start));
            auto& c = connectionOf("BenchCat");
            auto st = c.prepare("SELECT CODIGO, NOMBRE, GRUPO, TIPO, PRECIO, REFERENCIA, NOTA FROM " +
                                data::sql::quote(c.dialect(), tableOf(*t, "BenchCat")) +
                                " WHERE NOT (NOMBRE = '') ORDER BY " + keyColumn(c, "NOMBRE") +
                                (c.dialect() == data::sql::Dialect::Sqlite ? ", rowid" : ", TELROWID"));
            start = std::chrono::steady_clock::now();
            n = 0;
            std::size_t bytes = 0;
            while (st->step()) {
                for (int col = 0; col < 7; ++col) bytes += st->columnText(col).size();
                ++n;
            }
            benchmark::DoNotOptimize(bytes);
            keep(std::string(t->name) + " catalogue read bare", since(start));
        }
    }
}

// A document of `lines` lines, each with an extended text, written by the engine.
void addDocument(int lines) {
    auto& D = data::file(BenchDoc);
    auto& L = data::file(BenchDocLine);
    auto& X = data::file(BenchLineText);
    for (auto* f : {&D, &L, &X}) {
        if (!f->isOpen() && f->open() == core::NoFileErr) {
            f->create();
            f->open();
        }
    }
    D.logout();
    D.clear();
    data::record(BenchDoc).CONTROL = "D-0001";
    data::record(BenchDoc).CODIGO = "CLI-01";
    D.add();
    for (int i = 1; i <= lines; ++i) {
        L.clear();
        auto& r = data::record(BenchDocLine);
        r.CONTROL = "D-0001";
        r.LINEA = i;
        r.CODPRO = "P" + std::to_string(i % 977);
        r.CANTIDAD = core::Decimal::fromUnits(1000, 3);
        r.PRECIO = core::Decimal::fromUnits(12345 + i, 2);
        r.DESCRIP = "Artículo número " + std::to_string(i);
        L.add();
        X.clear();
        data::record(BenchLineText).CONTROL = "D-0001";
        data::record(BenchLineText).LINEA = i;
        data::record(BenchLineText).TEXTO = "Texto ampliado de la línea " + std::to_string(i);
        X.add();
    }
    D.commit();
    for (auto* f : {&D, &L, &X}) f->close();
}

// A list paged through all its rows, a page at a time as a list reads them (each row put in the
// record buffer, the page's positions kept), with the process's memory: before, every quarter of
// the way, and at its peak. Twice: the first pass also fills the database's page cache (SQLite's
// is bounded by its setting), the second shows what the list itself keeps.
void browsePass(const Target& t, int rows) {
    constexpr int kPage = 20;
    for (int pass = 1; pass <= 2; ++pass) {
        services::TableBrowseSource source("BenchCat");
        source.setOrder(2);  // by name
        std::vector<std::string> positions;
        const auto collect = [&](const std::string& p) { positions.push_back(p); };
        const double before = residentMb();
        resetPeak();
        std::vector<double> quarters;
        int seen = 0;
        const auto start = std::chrono::steady_clock::now();
        positions.clear();
        seen += source.read(ui::BrowseStart::first(), true, kPage, collect);
        while (!positions.empty()) {
            const std::string last = positions.back();
            positions.clear();
            seen += source.read(ui::BrowseStart::after(last), true, kPage, collect);
            if (static_cast<int>(quarters.size()) < 4 && seen >= rows / 4 * (static_cast<int>(quarters.size()) + 1)) {
                quarters.push_back(residentMb());
            }
        }
        const std::string k = std::string(t.name) + " browse pass " + std::to_string(pass);
        gSeconds[k + " seconds"] = since(start);
        gSeconds[k + " rows"] = seen;
        gSeconds[k + " start MB"] = before;
        gSeconds[k + " peak MB"] = peakMb();
        for (std::size_t q = 0; q < quarters.size(); ++q) gSeconds[k + " quarter " + std::to_string(q + 1) + " MB"] = quarters[q];
    }
}

void cascade(benchmark::State& state, const Target* t, int lines) {
    const std::string n = std::string(t->name) + " cascade " + std::to_string(lines);
    for (auto _ : state) {
        for (int rep = 0; rep < repetitions(5); ++rep) {
            useTarget(*t);
            dropTables(*t);
            data::DctInit();
            addDocument(lines);
            auto& R = data::Relate(BenchDoc);
            data::record(BenchDoc).CONTROL = "D-0001";
            if (data::Access(BenchDoc).FetchQuiet(0) != 0) state.SkipWithError("document missing");
            auto start = std::chrono::steady_clock::now();
            if (R.Delete(false) != 0) state.SkipWithError("delete refused");
            keep(n + " engine", since(start));
            if (data::Access(BenchDocLine).file().records() != 0) state.SkipWithError("lines left");
            if (data::Access(BenchLineText).file().records() != 0) state.SkipWithError("texts left");
            // the same rows deleted by bare indexed statements, as an engineer who knows the tables
            // writes them: the texts, the lines and the header of the document by its code
            dropTables(*t);
            data::DctInit();
            addDocument(lines);
            auto& c = connectionOf("BenchDoc");
            const auto q = [&](const char* label) { return data::sql::quote(c.dialect(), tableOf(*t, label)); };
            auto texts = c.prepare("DELETE FROM " + q("BenchLineText") + " WHERE " + keyColumn(c, "CONTROL") + " = ?");
            auto del = c.prepare("DELETE FROM " + q("BenchDocLine") + " WHERE " + keyColumn(c, "CONTROL") + " = ?");
            auto head = c.prepare("DELETE FROM " + q("BenchDoc") + " WHERE " + keyColumn(c, "CONTROL") + " = ?");
            start = std::chrono::steady_clock::now();
            c.begin();
            for (auto* st : {texts.get(), del.get(), head.get()}) {
                st->bindText(1, keyed("D-0001"));
                st->execute();
            }
            c.commit();
            keep(n + " bare", since(start));
            data::DctKill();
        }
    }
}

// Pages of a browse over a large catalogue: the first page, and a locator jump, by a key.
void browse(benchmark::State& state, const Target* t) {
    constexpr int kBig = 1000000, kPage = 20, kRepeat = 50;
    for (auto _ : state) {
        useTarget(*t);
        dropTables(*t);
        data::DctInit();
        data::Relate(BenchCat).Open();
        data::Relate(BenchCat).Close();
        for (int from = 0; from < kBig; from += 100000) bareInsertCat(*t, from, 100000);
        auto& c = connectionOf("BenchCat");
        const bool sqlite = c.dialect() == data::sql::Dialect::Sqlite;
        const std::string table = data::sql::quote(c.dialect(), tableOf(*t, "BenchCat"));
        const std::string rowid = sqlite ? "rowid" : "TELROWID";
        const char* letters[] = {"B", "C", "J", "L", "M", "Ñ", "O", "Q", "U", "Z"};
        struct Order {
            const char* name;
            int key;
            bool grouped;  // led by the group, a field of few values
        };
        std::size_t got = 0;
        // a bare page read as any caller reads it: every column of every row
        const auto readAll = [&](data::sql::Statement& st) {
            while (st.step()) {
                for (int col = 0; col < 7; ++col) got += st.columnText(col).size();
            }
        };
        for (int rep = 0; rep < repetitions(5); ++rep) {
            for (const Order& o : {Order{"by name", 1, false}, Order{"by group and name", 2, true}}) {
                const std::string n = std::string(t->name) + " browse " + o.name;
                data::View view(data::Access(BenchCat));
                view.setOrder(o.key);
                auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < kRepeat; ++i) got += view.page(nullptr, kPage).size();
                keep(n + " first page engine", since(start) / kRepeat);
                start = std::chrono::steady_clock::now();
                for (int i = 0; i < kRepeat; ++i) {
                    data::file(BenchCat).clear();
                    data::record(BenchCat).GRUPO = "G3";
                    data::record(BenchCat).NOMBRE = letters[i % 10];
                    got += view.locate(data::file(BenchCat).record(), kPage).size();
                }
                keep(n + " locate engine", since(start) / kRepeat);
                // the statements an engineer writes: in the key's index order, from the place asked
                // on. By group and name that place is a group and a name, and the list goes on into
                // the next groups: SQLite enters its index at the pair (a row value); MariaDB, which
                // reads no index range for a row value, at the group, the name within it or
                // any later group (asked for the group alone and a name, it may read the whole group)
                const std::string order = o.grouped ? keyColumn(c, "GRUPO") + ", " + keyColumn(c, "NOMBRE") + ", " + rowid
                                                    : keyColumn(c, "NOMBRE") + ", " + rowid;
                const std::string cols = "SELECT CODIGO, NOMBRE, GRUPO, TIPO, PRECIO, REFERENCIA, NOTA FROM " + table;
                auto first = c.prepare(cols + " ORDER BY " + order + " LIMIT " + std::to_string(kPage));
                start = std::chrono::steady_clock::now();
                for (int i = 0; i < kRepeat; ++i) {
                    first->reset();
                    readAll(*first);
                }
                keep(n + " first page bare", since(start) / kRepeat);
                const std::string group = keyColumn(c, "GRUPO"), name = keyColumn(c, "NOMBRE");
                std::string from = name + " >= ?";
                if (o.grouped) {
                    from = sqlite ? "(" + group + ", " + name + ") >= (?, ?)"
                                  : "(" + group + " > ? OR (" + group + " = ? AND " + name + " >= ?))";
                }
                auto locate = c.prepare(cols + " WHERE " + from + " ORDER BY " + order + " LIMIT " + std::to_string(kPage));
                start = std::chrono::steady_clock::now();
                for (int i = 0; i < kRepeat; ++i) {
                    locate->reset();
                    int p = 1;
                    for (int g = 0; o.grouped && g < (sqlite ? 1 : 2); ++g) locate->bindText(p++, keyed("G3"));
                    locate->bindText(p, keyed(letters[i % 10]));
                    readAll(*locate);
                }
                keep(n + " locate bare", since(start) / kRepeat);
            }
        }
        benchmark::DoNotOptimize(got);
        browsePass(*t, kBig);
        data::DctKill();
    }
}

// Four stations numbering at once.
void numbering(benchmark::State& state, const Target* t) {
    constexpr int kStations = 4, kEach = 250;
    for (auto _ : state) {
        useTarget(*t);
        dropTables(*t);
        data::DctInit();
        data::Relate(BenchNum).Open();
        data::Relate(BenchNum).Close();
        std::atomic<int> failures{0};
        core::errors().setSink([](const core::Message& m) { return m.defaultButton; });
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> stations;
        for (int s = 0; s < kStations; ++s) {
            stations.emplace_back([&] {
                data::ThreadTables tables;
                data::Relate(BenchNum).Open();
                auto& A = data::Access(BenchNum);
                for (int i = 0; i < kEach; ++i) {
                    if (A.PrimeRecord() != 0 || A.Insert() != 0) ++failures;
                }
                data::Relate(BenchNum).Close();
            });
        }
        for (auto& th : stations) th.join();
        gSeconds[std::string(t->name) + " numbering seconds"] = since(start);
        gSeconds[std::string(t->name) + " numbering failures"] = failures.load();
        data::Relate(BenchNum).Open();
        gSeconds[std::string(t->name) + " numbering rows"] = static_cast<double>(data::Access(BenchNum).file().records());
        data::Relate(BenchNum).Close();
        core::errors().setSink(nullptr);
        data::DctKill();
    }
}

}  // namespace

int main(int argc, char** argv) {
    data::Catalogue::setCatalogueBuilder(&declare);
    const auto folder = std::filesystem::temp_directory_path() / ("tel-data-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<Target> targets;
    Target sqlite{"SQLite", {}, "BENCHLINES", ""};
    sqlite.settings.database = (folder / "bench.sqlite").string();
    targets.push_back(sqlite);
    if (const char* drv = std::getenv("TEL_TEST_ODBC_DRIVER")) {
        Target maria{"MariaDB", {}, "BENCHLINES_" + std::to_string(::getpid()), "_" + std::to_string(::getpid())};
        const auto env = [](const char* n) { return std::string(std::getenv(n) ? std::getenv(n) : ""); };
        maria.settings = {drv, env("TEL_TEST_ODBC_SERVER"), env("TEL_TEST_ODBC_DATABASE"), env("TEL_TEST_ODBC_USER"),
                          env("TEL_TEST_ODBC_PASSWORD"), env("TEL_TEST_ODBC_PORT")};
        targets.push_back(maria);
    }
    for (const auto& t : targets) {
        const std::string n = t.name;
        benchmark::RegisterBenchmark((n + "/lines").c_str(), lines, &t)->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((n + "/catalogue").c_str(), catalogue, &t)->Iterations(1)->Unit(benchmark::kMillisecond);
        for (int lines : {5000, 20000}) {
            benchmark::RegisterBenchmark((n + "/cascade/" + std::to_string(lines)).c_str(),
                                         [&t, lines](benchmark::State& s) { cascade(s, &t, lines); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((n + "/browse").c_str(), browse, &t)->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((n + "/numbering").c_str(), numbering, &t)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& t : targets) {
        for (const char* op : {"insert", "read", "catalogue insert", "catalogue read", "cascade 5000", "cascade 20000",
                               "browse by name first page", "browse by name locate",
                               "browse by group and name first page", "browse by group and name locate"}) {
            const std::string k = std::string(t.name) + " " + op;
            if (gSeconds.count(k + " engine") && gSeconds.count(k + " bare") && gSeconds[k + " bare"] > 0) {
                std::cout << k << ": engine " << gSeconds[k + " engine"] << " s, bare " << gSeconds[k + " bare"]
                          << " s, ratio " << gSeconds[k + " engine"] / gSeconds[k + " bare"] << " (best of each)\n";
            }
        }
        const std::string k = std::string(t.name);
        if (gSeconds.count(k + " cascade 5000 engine") && gSeconds.count(k + " cascade 20000 engine")) {
            std::cout << k << " cascade growth from 5,000 to 20,000 lines: "
                      << gSeconds[k + " cascade 20000 engine"] / gSeconds[k + " cascade 5000 engine"]
                      << "x (linear: 4x)\n";
        }
        for (int pass = 1; pass <= 2; ++pass) {
            const std::string b = k + " browse pass " + std::to_string(pass);
            if (!gSeconds.count(b + " seconds")) continue;
            std::cout << b << ": " << static_cast<long>(gSeconds[b + " rows"]) << " rows in " << gSeconds[b + " seconds"]
                      << " s; memory at the start " << gSeconds[b + " start MB"] << " MB, after each quarter";
            for (int q = 1; q <= 4; ++q) std::cout << " " << gSeconds[b + " quarter " + std::to_string(q) + " MB"];
            std::cout << " MB, peak " << gSeconds[b + " peak MB"] << " MB (" << gSeconds[b + " peak MB"] - gSeconds[b + " start MB"]
                      << " MB above the start; goal: flat, under 100)\n";
        }
        if (gSeconds.count(k + " numbering seconds")) {
            std::cout << k << " numbering: 4 stations, " << static_cast<long>(gSeconds[k + " numbering rows"]) << " rows in "
                      << gSeconds[k + " numbering seconds"] << " s, " << gSeconds[k + " numbering failures"]
                      << " failures\n";
        }
        try {
            useTarget(t);
            dropTable(t);
            data::DctInit();
            dropTables(t);
        } catch (const std::exception&) {
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
