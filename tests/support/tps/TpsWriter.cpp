// Writing a whole single-table TopSpeed file for tests: every tree record built and sorted,
// cut into leaves, internal levels above them, one block range, the header, and optional
// encryption of every 64-byte block.
#include "tests/support/tps/TpsWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "platform/data/tps/Cipher.h"
#include "platform/data/tps/Definition.h"
#include "platform/data/tps/Page.h"
#include "platform/data/tps/PageTree.h"
#include "platform/data/tps/Source.h"
#include "tests/support/tps/KeyEncoding.h"
#include "tests/support/tps/PageBuilder.h"

namespace data::tps::testing {

namespace {

TreeRecord makeRecord(Bytes key, BytesView payload = {}) {
    TreeRecord r;
    r.keyLength = static_cast<std::uint16_t>(key.size());
    r.bytes = std::move(key);
    r.bytes.append(payload);
    if (r.bytes.size() > 0xFFFF) throw std::invalid_argument("a record longer than 65535 bytes");
    return r;
}

// The character tables record: a zero byte, two identity tables, a case table swapping ASCII
// letters, a class table (1 upper, 2 lower, 4 digit) and 128 zeros.
Bytes localePayload() {
    Bytes b(1, '\0');
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<char>(i));
    for (int i = 0; i < 256; ++i) {
        char c = 0;
        if (i >= 'A' && i <= 'Z') c = static_cast<char>(i + 32);
        if (i >= 'a' && i <= 'z') c = static_cast<char>(i - 32);
        b.push_back(c);
    }
    for (int i = 0; i < 256; ++i) {
        char c = 0;
        if (i >= 'A' && i <= 'Z') c = 1;
        if (i >= 'a' && i <= 'z') c = 2;
        if (i >= '0' && i <= '9') c = 4;
        b.push_back(c);
    }
    b.append(128, '\0');
    return b;
}

Bytes metadataPayload(std::uint32_t count) {
    Bytes b;
    putLe32(b, count);
    putLe32(b, 0);
    return b;
}

std::vector<TreeRecord> tableRecords(const TableDef& def, const std::vector<std::vector<unsigned char>>& rows,
                                     const WriterOptions& o, const std::vector<MemoValue>& memos) {
    const std::uint32_t table = o.tableNumber;
    auto recordNumber = [&](std::size_t row) { return table + 1 + static_cast<std::uint32_t>(row) * o.numberStep; };
    std::vector<TreeRecord> recs;
    recs.push_back(TreeRecord{});  // the empty record that starts every tree

    auto listed = [](const std::vector<std::size_t>& v, std::size_t i) { return std::find(v.begin(), v.end(), i) != v.end(); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != def.recordLength)
            throw std::invalid_argument("row " + std::to_string(i) + " is not " + std::to_string(def.recordLength) +
                                        " bytes");
        if (listed(o.dropDataOf, i)) continue;
        std::size_t numbered = i;
        for (const auto& [row, other] : o.dataNumberedAs)
            if (row == i) numbered = other;
        recs.push_back(makeRecord(dataRowKey(table, recordNumber(numbered)),
                                  BytesView(reinterpret_cast<const char*>(rows[i].data()), rows[i].size())));
    }
    std::vector<std::uint32_t> keyCounts(def.keys.size(), 0);
    for (std::size_t k = 0; k < def.keys.size(); ++k) {
        const KeyDef& key = def.keys[k];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (key.optional && keyIsBlank(def, key, rows[i].data())) continue;  // left out of an optional key
            if (listed(o.dropKeysOf, i)) continue;
            Bytes entry = tablePrefix(table, static_cast<unsigned char>(k));
            entry += encodeKeyValue(def, key, rows[i].data());
            std::size_t named = i;
            for (const auto& [row, other] : o.entryNamesRow)
                if (row == i) named = other;
            Bytes number;
            putBe32(number, recordNumber(named));
            // Keys with duplicates sort equal values by record number; unique keys carry it after.
            if (key.unique)
                recs.push_back(makeRecord(entry, number));
            else
                recs.push_back(makeRecord(entry + number));
            ++keyCounts[k];
        }
        Bytes meta = tablePrefix(table, KindMetadata);
        meta.push_back(static_cast<char>(k));
        recs.push_back(makeRecord(meta, metadataPayload(keyCounts[k])));
    }
    Bytes meta = tablePrefix(table, KindMetadata);
    meta.push_back(static_cast<char>(KindData));
    recs.push_back(makeRecord(meta, metadataPayload(static_cast<std::uint32_t>(rows.size()))));

    const Bytes blob = encodeDefinition(def);
    for (std::size_t part = 0, at = 0; at < blob.size() || part == 0; ++part, at += 512) {
        Bytes key = tablePrefix(table, KindDefinition);
        putLe16(key, static_cast<std::uint32_t>(part));
        recs.push_back(makeRecord(key, BytesView(blob).substr(std::min(at, blob.size()), 512)));
    }
    if (o.localeRecord) {
        Bytes key = tablePrefix(table, KindLocale);
        key.push_back('\x01');
        recs.push_back(makeRecord(key, localePayload()));
    }
    for (const MemoValue& m : memos) {
        if (m.row >= rows.size() || m.memo < 0 || static_cast<std::size_t>(m.memo) >= def.memos.size())
            throw std::invalid_argument("memo of a row or memo that does not exist");
        if (m.value.empty()) continue;  // an empty memo has no records
        const bool blob = def.memos[static_cast<std::size_t>(m.memo)].blob();
        Bytes value;
        if (blob) putLe32(value, static_cast<std::uint32_t>(m.value.size()));
        value += m.value;
        const std::size_t chunk = blob ? 10240 : 256;
        std::size_t at = 0;
        for (std::uint32_t seq = 0; at < value.size(); ++seq) {
            // A blob's first chunk carries its length besides a full chunk of data.
            const std::size_t take = std::min(value.size() - at, chunk + (blob && seq == 0 ? 4 : 0));
            Bytes key = tablePrefix(table, KindMemo);
            putBe32(key, recordNumber(m.row));
            key.push_back(static_cast<char>(m.memo));
            putBe16(key, seq);
            recs.push_back(makeRecord(key, BytesView(value).substr(at, take)));
            at += take;
        }
    }
    if (!o.dropTableName) {
        Bytes nameKey(1, static_cast<char>(KindTableName));
        nameKey += o.tableName;
        Bytes number;
        putBe32(number, table);
        recs.push_back(makeRecord(nameKey, number));
    }

    std::stable_sort(recs.begin(), recs.end(),
                     [](const TreeRecord& a, const TreeRecord& b) { return a.key() < b.key(); });
    for (std::size_t i = 1; i < recs.size(); ++i)
        if (recs[i].key() == recs[i - 1].key() && o.dataNumberedAs.empty())  // asked for: a damaged file
            throw std::invalid_argument("two records with the same key (a unique key repeats a value)");
    return recs;
}

struct Level {
    std::vector<std::vector<TreeRecord>> pages;  // records of each page
    std::vector<std::vector<std::uint32_t>> children;
};

}  // namespace

std::string buildFile(const TableDef& def, const std::vector<std::vector<unsigned char>>& rows,
                      const WriterOptions& o, const std::vector<MemoValue>& memos) {
    std::vector<TreeRecord> recs = tableRecords(def, rows, o, memos);

    // Leaves of about pageBytes each, a record never split.
    std::vector<std::vector<TreeRecord>> leaves(1);
    std::size_t used = 0;
    for (TreeRecord& r : recs) {
        const TreeRecord* prev = leaves.back().empty() ? nullptr : &leaves.back().back();
        std::size_t size = streamedSize(prev, r);
        if (prev && used + size > o.pageBytes) {
            leaves.emplace_back();
            used = 0;
            size = streamedSize(nullptr, r);
        }
        used += size;
        leaves.back().push_back(std::move(r));
    }

    // Pages are laid out from unit 0 upward as they are built: the leaves, then each internal
    // level; the last page built is the root.
    Bytes body;
    auto place = [&](std::uint8_t level, const std::vector<std::uint32_t>& children,
                     const std::vector<TreeRecord>& records) {
        const std::uint32_t ref = static_cast<std::uint32_t>(body.size() / PageUnit);
        Bytes page = buildPage(pageOffset(ref), level, children, records, o.compress);
        const std::size_t units = (page.size() + PageUnit - 1) / PageUnit;
        page.resize(units * PageUnit, '\xB0');  // the driver fills the slack with 0xB0
        body += page;
        return ref;
    };

    std::vector<std::uint32_t> refs;
    std::vector<Bytes> firstKeys;
    for (const auto& leaf : leaves) {
        refs.push_back(place(0, {}, leaf));
        firstKeys.emplace_back(leaf.front().key());
    }
    std::uint8_t level = 0;
    while (refs.size() > 1) {
        ++level;
        std::vector<std::uint32_t> upRefs;
        std::vector<Bytes> upKeys;
        for (std::size_t i = 0; i < refs.size();) {
            // Children and their separators: the first separator is empty, the others the key of
            // the first record below that child.
            std::vector<std::uint32_t> children;
            std::vector<TreeRecord> seps;
            std::size_t size = 0;
            const std::size_t first = i;
            while (i < refs.size()) {
                TreeRecord sep = makeRecord(i == first ? Bytes() : firstKeys[i]);
                const std::size_t add = 4 + streamedSize(seps.empty() ? nullptr : &seps.back(), sep);
                if (!children.empty() && size + add > o.pageBytes) break;
                size += add;
                children.push_back(refs[i]);
                seps.push_back(std::move(sep));
                ++i;
            }
            if (children.size() == 1 && refs.size() > 1 && i < refs.size())
                throw std::invalid_argument("keys too long for internal pages");
            upRefs.push_back(place(level, children, seps));
            upKeys.push_back(firstKeys[first]);
        }
        refs = std::move(upRefs);
        firstKeys = std::move(upKeys);
    }

    const std::uint32_t units = static_cast<std::uint32_t>(body.size() / PageUnit);
    const std::uint64_t length = HeaderSize + body.size();
    if (length > 0xFFFFFFFFu) throw std::invalid_argument("file too large");
    Bytes header;
    putLe32(header, 0);
    putLe16(header, HeaderSize);
    putLe32(header, static_cast<std::uint32_t>(length));
    putLe32(header, static_cast<std::uint32_t>(length));
    header.append(Magic, sizeof Magic);
    putLe16(header, 0);
    // last issued id: the last row's number
    const auto rowCount = static_cast<std::uint32_t>(rows.size());
    putBe32(header, o.tableNumber + (rowCount == 0 ? 0 : 1 + (rowCount - 1) * o.numberStep));
    putLe32(header, o.changeCount);
    putLe32(header, refs.front());  // root
    // One block range [0, units) in slot min(units, 59); the slots before it 0/0, after it units/units.
    const std::uint32_t slot = std::min<std::uint32_t>(units, BlockRangeCount - 1);
    for (std::uint32_t i = 0; i < BlockRangeCount; ++i) putLe32(header, i < slot ? 0 : (i == slot ? 0 : units));
    for (std::uint32_t i = 0; i < BlockRangeCount; ++i) putLe32(header, i < slot ? 0 : units);
    header.resize(HeaderSize, '\0');

    std::string file = header + body;
    if (!o.password.empty()) {
        const Cipher cipher(o.password);
        cipher.encrypt(reinterpret_cast<unsigned char*>(file.data()), file.size());
    }
    return file;
}

bool writeFile(const std::filesystem::path& file, const TableDef& def,
               const std::vector<std::vector<unsigned char>>& rows, const WriterOptions& options,
               const std::vector<MemoValue>& memos, std::string* error) {
    std::string bytes;
    try {
        bytes = buildFile(def, rows, options, memos);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::vector<Bytes> damageLeaf(std::string& file, BytesView prefix, std::size_t nth) {
    if (file.size() < HeaderSize) throw std::invalid_argument("not a TopSpeed file");
    const auto source = Source::fromMemory(file);
    PageTree tree;
    TpsError err;
    if (!tree.load(*source, le32(bytesOf(file) + 0x1C), err)) throw std::invalid_argument(err.detail);
    std::size_t met = 0;
    for (const PageTree::Leaf& leaf : tree.leaves()) {
        Page page;
        if (!Page::load(*source, leaf.ref, 0, page, err)) throw std::invalid_argument(err.detail);
        std::vector<Bytes> records;
        bool holds = false;
        for (std::size_t i = 0; i < page.size(); ++i) {
            records.emplace_back(page.record(i));
            holds = holds || page.key(i).substr(0, prefix.size()) == prefix;
        }
        if (!holds || met++ < nth) continue;
        const std::size_t at = pageOffset(leaf.ref);
        std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(at), page.header.stored, '\0');
        return records;
    }
    throw std::invalid_argument("no such leaf page");
}

std::vector<Bytes> damageIndexPage(std::string& file, BytesView prefix, std::size_t nth) {
    if (file.size() < HeaderSize) throw std::invalid_argument("not a TopSpeed file");
    const auto source = Source::fromMemory(file);
    TpsError err;
    // The pages just above the leaves, in key order, with their leaves' records.
    struct Lowest {
        std::uint32_t ref = 0;
        std::uint16_t stored = 0;
        std::vector<Bytes> records;
    };
    std::vector<Lowest> lowest;
    std::vector<std::uint32_t> stack{le32(bytesOf(file) + 0x1C)};
    while (!stack.empty()) {
        const std::uint32_t ref = stack.back();
        stack.pop_back();
        Page page;
        if (!Page::load(*source, ref, -1, page, err)) throw std::invalid_argument(err.detail);
        if (page.header.level > 1) {
            for (std::size_t i = page.children.size(); i-- > 0;) stack.push_back(page.children[i]);
            continue;
        }
        if (page.header.level == 0) continue;  // the root is the only leaf
        Lowest l{ref, page.header.stored, {}};
        for (const std::uint32_t child : page.children) {
            Page leaf;
            if (!Page::load(*source, child, 0, leaf, err)) throw std::invalid_argument(err.detail);
            for (std::size_t i = 0; i < leaf.size(); ++i) l.records.emplace_back(leaf.record(i));
        }
        lowest.push_back(std::move(l));
    }
    std::size_t met = 0;
    for (Lowest& l : lowest) {
        const bool holds = std::any_of(l.records.begin(), l.records.end(),
                                       [&](const Bytes& r) { return BytesView(r).substr(0, prefix.size()) == prefix; });
        if (!holds || met++ < nth) continue;
        std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(pageOffset(l.ref)), l.stored, '\0');
        return std::move(l.records);
    }
    throw std::invalid_argument("no such index page");
}

void damageRootPage(std::string& file) {
    if (file.size() < HeaderSize) throw std::invalid_argument("not a TopSpeed file");
    const std::uint64_t at = pageOffset(le32(bytesOf(file) + 0x1C));
    if (at + PageHeaderSize > file.size()) throw std::invalid_argument("the root lies beyond the end of the file");
    std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(at), le16(bytesOf(file) + at + 4), '\0');
}

}  // namespace data::tps::testing
