// Reads over damaged files: a read that stops at damage ends with its error after the records
// before it; one that goes past damage reads every record it can, each once, and reports what it
// went past, naming lost records by the index entries that point to them. Damage: a data page, a
// page of index entries or an internal page of the tree overwritten, an entry naming a record the
// file does not hold, and an entry whose record number names another record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <unistd.h>

#include "platform/core/Decimal.h"
#include "platform/core/Text1252.h"
#include "platform/data/tps/TpsFile.h"
#include "tests/platform/data/tps/TpsTestSupport.h"
#include "tests/support/tps/KeyEncoding.h"
#include "tests/support/tps/TpsWriter.h"

using namespace data::tps;
namespace tw = data::tps::testing;

namespace {

// Rows numbered from 2: row i has ID `ids[i]` (a shuffled permutation) and a name that repeats.
struct Table {
    TableDef def = tw::TableDefBuilder("DMG")
                       .field("ID", type::Long, 4)
                       .field("NOMBRE", type::String, 12)
                       .field("RELLENO", type::String, 60)
                       .key({"KEYID", {"ID"}, true})
                       .key({"KEYNOM", {"NOMBRE"}, false, true, true})
                       .build();
    std::vector<std::int32_t> ids;
    std::vector<std::vector<unsigned char>> rows;

    explicit Table(int n) {
        ids.resize(static_cast<std::size_t>(n));
        std::iota(ids.begin(), ids.end(), 1);
        std::mt19937 rng(9);
        std::shuffle(ids.begin(), ids.end(), rng);
        for (int i = 0; i < n; ++i) {
            std::vector<unsigned char> r(def.recordLength);
            tpstest::putLong(r, 0, ids[static_cast<std::size_t>(i)]);
            tpstest::putText(r, 4, 12, (i % 2 ? "Nombre " : "NOMBRE ") + std::to_string(i % 37));
            tpstest::putText(r, 16, 60, "relleno " + std::to_string(i));
            rows.push_back(r);
        }
    }
    std::string file(const tw::WriterOptions& o = small()) const { return tw::buildFile(def, rows, o); }
    static tw::WriterOptions small() {
        tw::WriterOptions o;
        o.pageBytes = 600;  // many pages
        return o;
    }
    // Row indexes in the order of a key, among `among`.
    std::vector<std::size_t> keyOrder(int key, const std::vector<std::size_t>& among) const {
        std::vector<std::size_t> v = among;
        std::stable_sort(v.begin(), v.end(), [&](std::size_t a, std::size_t b) {
            if (key == 0) return ids[a] < ids[b];
            return core::lower1252(tpstest::getText(rows[a], 4, 12)) < core::lower1252(tpstest::getText(rows[b], 4, 12));
        });
        return v;
    }
    std::vector<std::size_t> all() const {
        std::vector<std::size_t> v(rows.size());
        std::iota(v.begin(), v.end(), 0);
        return v;
    }
};

struct Outcome {
    std::vector<std::size_t> rows;  // row indexes in the order read
    TpsError error;
    std::vector<Damage> damage;
};

Outcome read(const std::string& bytes, int key, OnDamage on, std::size_t memory = DefaultKeyOrderMemory) {
    Outcome out;
    TpsError err;
    auto f = TpsFile::openBytes(bytes, "", err);
    EXPECT_TRUE(f) << err.detail;
    if (!f) return out;
    f->setKeyOrderMemory(memory);
    auto c = f->scan(*f->table(""), key, on);
    std::vector<unsigned char> rec;
    while (c->next(rec)) {
        out.rows.push_back(c->recordNumber() - 2);
        for (Damage& d : c->takeDamage()) out.damage.push_back(std::move(d));
        if (out.rows.size() > 100000) break;
    }
    for (Damage& d : c->takeDamage()) out.damage.push_back(std::move(d));
    out.error = c->error();
    return out;
}

// The record numbers of the data records among a page's records.
std::vector<std::uint32_t> dataNumbers(const std::vector<Bytes>& records) {
    std::vector<std::uint32_t> out;
    const Bytes prefix = tablePrefix(1, KindData);
    for (const Bytes& r : records)
        if (r.size() >= 9 && r.compare(0, prefix.size(), prefix) == 0) out.push_back(be32(bytesOf(r) + 5));
    return out;
}

// The report of a read in the order of `key` (-1: record order) that went past a damaged page of
// data records: exactly the records `lost` (numbers), named by the read's key, or the primary key in
// record order, each with its key's values.
void expectLostNamed(const Table& t, const Damage& d, int key, const std::vector<std::uint32_t>& lost) {
    EXPECT_EQ(d.kind, Damage::Kind::RecordsLost);
    EXPECT_EQ(d.error.code, ErrBadFile);
    EXPECT_NE(d.error.detail.find("page"), std::string::npos) << d.error.detail;
    EXPECT_EQ(d.key, key < 0 ? 0 : key);
    EXPECT_LE(d.fromNumber, lost.front());
    EXPECT_GE(d.toNumber, lost.back());
    std::set<std::uint32_t> named;
    for (const LostRecord& r : d.records) {
        named.insert(r.number);
        ASSERT_EQ(r.record.size(), t.def.recordLength);
        const std::vector<unsigned char>& row = t.rows[r.number - 2];
        if (d.key == 0)
            EXPECT_EQ(tpstest::getLong(r.record, 0), t.ids[r.number - 2]);
        else
            EXPECT_EQ(tpstest::getText(r.record, 4, 12), core::lower1252(tpstest::getText(row, 4, 12)));
    }
    EXPECT_EQ(named, std::set<std::uint32_t>(lost.begin(), lost.end()));
}

// One record per batch, a few dozen, a few thousand (on the larger tables: batches that only a read
// with the key's ranks holds, cut down when damage makes them be looked up; on the largest, four
// batches whose rows are set aside on disk when no damage is met), the whole table.
const std::size_t Memories[] = {1, 5000, 400000, DefaultKeyOrderMemory};
// A table of a few pages, one whose key-order reads take thousands of records per batch, and one
// that takes four such batches.
const int Sizes[] = {400, 10000, 20000};
// The memory settings a table of `size` rows is read with: all of them but on the largest table,
// where only the one that makes four batches of it.
std::vector<std::size_t> memoriesFor(int size) {
    if (size < 20000) return {std::begin(Memories), std::end(Memories)};
    return {400000};
}

// An entry whose record number is damaged so that it names another record: the record it names
// would come twice and the record it stood for never. A read that stops says so with error 46; one
// that goes past passes over the repeat, names it, and reads the displaced record in record order.
TEST(TpsSkipDamage, AnEntryNamingAnotherRecordIsCaughtEitherWay) {
    for (const int size : Sizes) {
        SCOPED_TRACE(std::to_string(size) + " rows");
        const Table t(size);
        tw::WriterOptions o = Table::small();
        o.entryNamesRow = {{3, 250}};  // row 3's entries name row 250 (record 252)
        const std::string bytes = t.file(o);
        for (const std::size_t memory : memoriesFor(size)) {
            for (int key = 0; key < 2; ++key) {
                SCOPED_TRACE("memory " + std::to_string(memory) + ", key " + std::to_string(key));
                const Outcome stopped = read(bytes, key, OnDamage::Stop, memory);
                EXPECT_EQ(stopped.error.code, ErrRebuildKey);
                EXPECT_NE(stopped.error.detail.find("record 252 a second time"), std::string::npos)
                    << stopped.error.detail;
                EXPECT_EQ(std::count(stopped.rows.begin(), stopped.rows.end(), 250u), 1);

                const Outcome past = read(bytes, key, OnDamage::Skip, memory);
                EXPECT_FALSE(past.error) << past.error.detail;
                // The entries as the file holds them (row 3's value naming record 252; the name key
                // orders equal names by record number), each record once; the displaced row after them.
                std::vector<std::pair<std::string, std::uint32_t>> entries;
                for (std::size_t i : t.all()) {
                    char id[12];
                    std::snprintf(id, sizeof id, "%011d", t.ids[i]);
                    entries.emplace_back(key == 0 ? std::string(id)
                                                  : core::lower1252(tpstest::getText(t.rows[i], 4, 12)),
                                         i == 3 ? 252u : static_cast<std::uint32_t>(i + 2));
                }
                std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
                    return a.first != b.first ? a.first < b.first : key == 1 && a.second < b.second;
                });
                std::vector<std::size_t> expected;
                for (const auto& e : entries)
                    if (std::find(expected.begin(), expected.end(), e.second - 2) == expected.end())
                        expected.push_back(e.second - 2);
                expected.push_back(3);  // the displaced record, in record order after the key's
                EXPECT_EQ(past.rows, expected);
                ASSERT_EQ(past.damage.size(), 1u);
                const Damage& d = past.damage[0];
                EXPECT_EQ(d.kind, Damage::Kind::EntryRepeated);
                EXPECT_EQ(d.error.code, ErrRebuildKey);
                EXPECT_EQ(d.key, key);
                ASSERT_EQ(d.records.size(), 1u);
                EXPECT_EQ(d.records[0].number, 252u);
                EXPECT_EQ(d.records[0].record, t.rows[250]);
            }
        }
    }
}

// A data record whose number is damaged so that it carries another record's number: the entries of
// its own number name a record the file does not hold, and the number it carries is held twice. A
// read that stops ends there with error 46; one that goes past names the record lost and reads
// every other record once. Neither hands out the record the file does not hold.
TEST(TpsSkipDamage, ADataRecordCarryingAnotherRecordsNumberIsNotReadUnderItsOwn) {
    for (const int size : Sizes) {
        SCOPED_TRACE(std::to_string(size) + " rows");
        const Table t(size);
        tw::WriterOptions o = Table::small();
        o.dataNumberedAs = {{3, 250}};  // row 3's data record carries record 252's number; none carries 5
        const std::string bytes = t.file(o);
        std::vector<std::size_t> kept = t.all();
        kept.erase(kept.begin() + 3);
        for (const std::size_t memory : memoriesFor(size)) {
            for (int key = 0; key < 2; ++key) {
                SCOPED_TRACE("memory " + std::to_string(memory) + ", key " + std::to_string(key));
                const Outcome stopped = read(bytes, key, OnDamage::Stop, memory);
                EXPECT_EQ(stopped.error.code, ErrRebuildKey);
                EXPECT_NE(stopped.error.detail.find("record 5,"), std::string::npos) << stopped.error.detail;
                EXPECT_EQ(std::count(stopped.rows.begin(), stopped.rows.end(), 3u), 0);

                const Outcome past = read(bytes, key, OnDamage::Skip, memory);
                EXPECT_FALSE(past.error) << past.error.detail;
                EXPECT_EQ(past.rows, t.keyOrder(key, kept));
                std::set<std::uint32_t> named;
                for (const Damage& d : past.damage)
                    for (const LostRecord& r : d.records) named.insert(r.number);
                EXPECT_EQ(named, std::set<std::uint32_t>{5});
            }
        }
    }
}

// A data page overwritten: stopping reads end with the page's error; reads going past give every
// other record once, in their order, and name the page's records by the entries pointing to them.
TEST(TpsSkipDamage, ADamagedDataPageIsPassedOverAndItsRecordsNamed) {
    for (const int size : Sizes) {
        SCOPED_TRACE(std::to_string(size) + " rows");
        const Table t(size);
        std::string bytes = t.file();
        const std::vector<std::uint32_t> lost = dataNumbers(tw::damageLeaf(bytes, tablePrefix(1, KindData), 3));
        ASSERT_GE(lost.size(), 2u);
        std::vector<std::size_t> kept;
        for (std::size_t i : t.all())
            if (std::find(lost.begin(), lost.end(), i + 2) == lost.end()) kept.push_back(i);

        for (const std::size_t memory : memoriesFor(size)) {
            for (int key = -1; key < 2; ++key) {
                SCOPED_TRACE("memory " + std::to_string(memory) + ", key " + std::to_string(key));
                const Outcome stopped = read(bytes, key, OnDamage::Stop, memory);
                EXPECT_EQ(stopped.error.code, ErrBadFile);
                EXPECT_LT(stopped.rows.size(), kept.size());

                const Outcome past = read(bytes, key, OnDamage::Skip, memory);
                EXPECT_FALSE(past.error) << past.error.detail;
                EXPECT_EQ(past.rows, key < 0 ? kept : t.keyOrder(key, kept));
                ASSERT_EQ(past.damage.size(), 1u);
                expectLostNamed(t, past.damage[0], key, lost);
            }
        }
    }
}

// An index page overwritten: the key's order goes as far as its entries can be read, then the
// records not read yet follow in record order, each once.
TEST(TpsSkipDamage, ADamagedIndexPageGoesOnInRecordOrder) {
    for (const int size : Sizes) {
        SCOPED_TRACE(std::to_string(size) + " rows");
        const Table t(size);
        std::string bytes = t.file();
        const std::vector<Bytes> page = tw::damageLeaf(bytes, tablePrefix(1, 0), 2);
        // The smallest ID the damaged page held: every entry before it was read.
        std::int32_t firstLost = INT32_MAX;
        for (const Bytes& r : page) {
            if (r.size() < 9 || r.compare(0, 5, tablePrefix(1, 0)) != 0) continue;
            firstLost = std::min(firstLost, static_cast<std::int32_t>(be32(bytesOf(r) + 5) ^ 0x80000000u));
        }
        ASSERT_LT(firstLost, size);
        std::vector<std::size_t> before, after;
        for (std::size_t i : t.all()) (t.ids[i] < firstLost ? before : after).push_back(i);
        std::vector<std::size_t> expected = t.keyOrder(0, before);
        expected.insert(expected.end(), after.begin(), after.end());

        for (const std::size_t memory : memoriesFor(size)) {
            SCOPED_TRACE("memory " + std::to_string(memory));
            const Outcome stopped = read(bytes, 0, OnDamage::Stop, memory);
            EXPECT_EQ(stopped.error.code, ErrBadFile);
            EXPECT_EQ(stopped.rows, t.keyOrder(0, before));

            const Outcome past = read(bytes, 0, OnDamage::Skip, memory);
            EXPECT_FALSE(past.error) << past.error.detail;
            EXPECT_EQ(past.rows, expected);
            ASSERT_EQ(past.damage.size(), 1u);
            EXPECT_EQ(past.damage[0].kind, Damage::Kind::KeyStopped);
            EXPECT_EQ(past.damage[0].error.code, ErrBadFile);
            EXPECT_EQ(past.damage[0].key, 0);

            // The other key is whole: its order is unchanged.
            EXPECT_EQ(read(bytes, 1, OnDamage::Skip, memory).rows, t.keyOrder(1, t.all()));
        }
    }
}

// An internal page of the tree overwritten (the leaves below it intact but no longer reached): the
// file still opens, and a read meets the loss of everything below the page as it meets a damaged
// leaf's. Below it, the entries of a key: the key's order goes as far as its entries can be read and
// the records not read yet follow in record order, each once, while reads in record order and in the
// other key's order lose nothing; or data records: reads in every order give every other record once
// and name the lost ones by the entries that point to them.
TEST(TpsSkipDamage, ADamagedInternalPageIsGoneAroundLikeTheLeavesBelowIt) {
    for (const int size : {10000, 20000}) {
        SCOPED_TRACE(std::to_string(size) + " rows");
        const Table t(size);
        const struct {
            const char* below;
            unsigned char kind;  // of the records below the page
            std::size_t nth;     // among the pages above such records
        } cases[] = {{"the tree's first record and the first entries of key 0", 0, 0},
                     {"entries of key 0", 0, 1},
                     {"data records", KindData, 2}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.below);
            const bool dataBelow = c.kind == KindData;
            tw::WriterOptions o;
            o.pageBytes = 300;  // index pages over a few hundred entries each
            std::string bytes = t.file(o);
            const std::vector<Bytes> below = tw::damageIndexPage(bytes, tablePrefix(1, c.kind), c.nth);
            // No page reaches the entries of key 1, nor the records after the data records.
            for (const Bytes& r : below)
                ASSERT_TRUE(r.empty() || r.compare(0, 5, tablePrefix(1, 0)) == 0 ||
                            r.compare(0, 5, tablePrefix(1, KindData)) == 0);
            const std::vector<std::uint32_t> lost = dataNumbers(below);
            ASSERT_EQ(lost.empty(), !dataBelow);
            std::vector<std::size_t> kept;
            for (std::size_t i : t.all())
                if (std::find(lost.begin(), lost.end(), i + 2) == lost.end()) kept.push_back(i);
            // The smallest ID whose entry lay below the page: every entry before it is read.
            std::int32_t firstLost = INT32_MAX;
            for (const Bytes& r : below)
                if (r.size() >= 9 && r.compare(0, 5, tablePrefix(1, 0)) == 0)
                    firstLost = std::min(firstLost, static_cast<std::int32_t>(be32(bytesOf(r) + 5) ^ 0x80000000u));
            std::vector<std::size_t> before, after;
            for (std::size_t i : t.all()) (t.ids[i] < firstLost ? before : after).push_back(i);

            for (const std::size_t memory : memoriesFor(size)) {
                for (int key = -1; key < 2; ++key) {
                    SCOPED_TRACE("memory " + std::to_string(memory) + ", key " + std::to_string(key));
                    const bool keyStops = !dataBelow && key == 0;
                    const bool untouched = !dataBelow && key != 0;
                    const Outcome stopped = read(bytes, key, OnDamage::Stop, memory);
                    const Outcome past = read(bytes, key, OnDamage::Skip, memory);
                    EXPECT_FALSE(past.error) << past.error.detail;
                    if (untouched) {
                        EXPECT_FALSE(stopped.error) << stopped.error.detail;
                        EXPECT_EQ(past.rows, key < 0 ? t.all() : t.keyOrder(key, t.all()));
                        EXPECT_TRUE(past.damage.empty());
                        continue;
                    }
                    EXPECT_EQ(stopped.error.code, ErrBadFile);
                    ASSERT_EQ(past.damage.size(), 1u);
                    const Damage& d = past.damage[0];
                    if (keyStops) {
                        std::vector<std::size_t> expected = t.keyOrder(0, before);
                        expected.insert(expected.end(), after.begin(), after.end());
                        EXPECT_EQ(stopped.rows, t.keyOrder(0, before));
                        EXPECT_EQ(past.rows, expected);
                        EXPECT_EQ(d.kind, Damage::Kind::KeyStopped);
                        EXPECT_EQ(d.error.code, ErrBadFile);
                        EXPECT_NE(d.error.detail.find("page"), std::string::npos) << d.error.detail;
                        EXPECT_EQ(d.key, 0);
                        continue;
                    }
                    EXPECT_LT(stopped.rows.size(), kept.size());
                    EXPECT_EQ(past.rows, key < 0 ? kept : t.keyOrder(key, kept));
                    expectLostNamed(t, d, key, lost);
                }
            }
        }
    }
}

// A damaged page where the tree says what tables the file holds (its root, or the index page above a
// table's definition and name): the file cannot be opened, but how many records it holds is still
// told from its pages. A file cut off has no such answer.
TEST(TpsSkipDamage, AFileWhoseTablesCannotBeReachedStillTellsItsRecordsFromItsPages) {
    const Table t(3000);
    tw::WriterOptions o;
    o.pageBytes = 300;
    const std::string good = t.file(o);
    const auto path = std::filesystem::temp_directory_path() / ("tps-pages-" + std::to_string(::getpid()) + ".tps");
    const struct {
        const char* damage;
        std::function<void(std::string&)> apply;
    } cases[] = {
        {"the root page", [](std::string& b) { tw::damageRootPage(b); }},
        {"the index page above the definition",
         [](std::string& b) { tw::damageIndexPage(b, tablePrefix(1, KindDefinition), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        std::string bytes = good;
        c.apply(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        TpsError err;
        EXPECT_FALSE(TpsFile::open(path, "", err));
        EXPECT_EQ(err.code, ErrBadFile);
        EXPECT_EQ(TpsFile::recordsOnPages(path, err), std::optional<std::uint64_t>(3000)) << err.detail;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);
    TpsError err;
    EXPECT_EQ(TpsFile::recordsOnPages(path, err), std::nullopt);
    EXPECT_EQ(err.code, ErrBadFile);
    std::filesystem::remove(path);
}

// An entry naming a record that the file does not hold: named by its entry and passed over.
TEST(TpsSkipDamage, AnEntryForAMissingRecordIsNamedAndPassedOver) {
    for (const int size : {300, 10000, 20000}) {
        SCOPED_TRACE(std::to_string(size) + " rows");
        const Table t(size);
        tw::WriterOptions o = Table::small();
        o.dropDataOf = {17, 200};
        const std::string bytes = t.file(o);
        std::vector<std::size_t> kept = t.all();
        kept.erase(std::remove_if(kept.begin(), kept.end(), [](std::size_t i) { return i == 17 || i == 200; }),
                   kept.end());
        for (const std::size_t memory : memoriesFor(size)) {
            SCOPED_TRACE("memory " + std::to_string(memory));
            const Outcome past = read(bytes, 0, OnDamage::Skip, memory);
            EXPECT_FALSE(past.error) << past.error.detail;
            EXPECT_EQ(past.rows, t.keyOrder(0, kept));
            std::map<std::uint32_t, std::int32_t> named;
            for (const Damage& d : past.damage) {
                EXPECT_EQ(d.kind, Damage::Kind::RecordsLost);
                EXPECT_EQ(d.error.code, ErrRebuildKey);
                for (const LostRecord& r : d.records) named[r.number] = tpstest::getLong(r.record, 0);
            }
            EXPECT_EQ(named, (std::map<std::uint32_t, std::int32_t>{{19, t.ids[17]}, {202, t.ids[200]}}));
        }
    }
}

// Key values come back from an entry as the fields they were made from: signed numbers, reals and
// decimals of either sign, descending components, texts (a case-insensitive key's in small letters).
TEST(TpsSkipDamage, KeyValuesDecodeToTheirFields) {
    const TableDef def = tw::TableDefBuilder("KV")
                             .field("L", type::Long, 4)
                             .field("S", type::Short, 2)
                             .field("B", type::Byte, 1)
                             .field("R", type::Real, 8)
                             .field("D", type::Decimal, 5, 2)
                             .field("T", type::String, 6)
                             .field("C", type::CString, 8)
                             .key({"K1", {"L", "-S", "B", "R", "D"}, true})
                             .key({"K2", {"T", "-C"}, false, true, true})
                             .build();
    for (const int sign : {1, -1}) {
        std::vector<unsigned char> rec(def.recordLength, 0);
        tpstest::putLong(rec, 0, sign * 123456);
        tpstest::putShort(rec, 4, static_cast<std::int16_t>(sign * 321));
        rec[6] = 200;
        const double real = sign * 2.75;
        std::memcpy(rec.data() + 7, &real, 8);
        core::Decimal::parse(sign > 0 ? "1234.56" : "-1234.56")->toPacked(rec.data() + 15, 9, 2);
        tpstest::putText(rec, 20, 6, "AbC");
        std::memcpy(rec.data() + 26, "CA\xD1" "a\0\0\0\0", 8);  // "CAÑa" in Windows-1252
        for (std::size_t k = 0; k < def.keys.size(); ++k) {
            std::vector<unsigned char> back(def.recordLength, 0);
            ASSERT_TRUE(decodeKeyValue(def, def.keys[k], tw::encodeKeyValue(def, def.keys[k], rec.data()), back));
            if (k == 0) {
                EXPECT_TRUE(std::equal(rec.begin(), rec.begin() + 20, back.begin())) << sign;
            } else {
                EXPECT_EQ(tpstest::getText(back, 20, 6), "abc");
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.data() + 26)), "ca\xF1" "a");
            }
        }
        std::vector<unsigned char> shortRecord(4, 0);
        EXPECT_FALSE(decodeKeyValue(def, def.keys[0], Bytes(3, '\0'), shortRecord));
    }
}

}  // namespace
