// Opening a TopSpeed file: header check (and decryption with the owner password), the page
// tree, the table names, definitions and record counts; memo values.
#include "platform/data/tps/TpsFile.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Text1252.h"
#include "platform/data/tps/Definition.h"
#include "platform/data/tps/PageTree.h"
#include "platform/data/tps/Source.h"

namespace data::tps {

RecordCursor::~RecordCursor() = default;

TpsFile::TpsFile() = default;
TpsFile::~TpsFile() = default;

std::unique_ptr<TpsFile> TpsFile::open(const std::filesystem::path& file, std::string_view password, TpsError& err) {
    err = {};
    auto src = Source::openFile(file, err);
    if (!src) return nullptr;
    auto f = openSource(std::move(src), password, err);
    if (!f && err.detail.find(file.filename().string()) == std::string::npos)
        err.detail = file.filename().string() + ": " + err.detail;
    return f;
}

std::unique_ptr<TpsFile> TpsFile::openBytes(std::string bytes, std::string_view password, TpsError& err) {
    err = {};
    return openSource(Source::fromMemory(std::move(bytes)), password, err);
}

std::unique_ptr<TpsFile> TpsFile::openSource(std::unique_ptr<Source> src, std::string_view password, TpsError& err) {
    std::unique_ptr<TpsFile> f(new TpsFile());
    f->src_ = std::move(src);
    if (!f->readHeader(password, err)) return nullptr;
    f->tree_ = std::make_unique<PageTree>();
    if (!f->tree_->load(*f->src_, f->rootRef_, err)) return nullptr;
    if (!f->readTables(err)) return nullptr;
    return f;
}

std::optional<std::uint64_t> TpsFile::recordsOnPages(const std::filesystem::path& file, TpsError& err) {
    err = {};
    std::unique_ptr<TpsFile> f(new TpsFile());
    f->src_ = Source::openFile(file, err);
    if (!f->src_ || !f->readHeader("", err)) return std::nullopt;
    const Source& src = *f->src_;
    // The live pages lie in the block ranges of the header; where those are not sound, anywhere.
    const std::uint64_t units = (src.size() - HeaderSize) / PageUnit;
    Bytes header;
    if (!src.read(0, HeaderSize, header, err)) return std::nullopt;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    for (int i = 0; i < BlockRangeCount; ++i) {
        const std::uint64_t start = le32(bytesOf(header) + 0x20 + 4 * i), end = le32(bytesOf(header) + 0x110 + 4 * i);
        if (start > end || end > units) {
            ranges.assign(1, {0, units});
            break;
        }
        if (start < end) ranges.emplace_back(start, end);
    }
    // The count each table keeps, and (table << 32 | record number) of every data record found.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> kept;
    std::vector<std::uint64_t> rows;
    Page page;
    TpsError pageError;
    for (const auto& [start, end] : ranges) {
        for (std::uint64_t unit = start; unit < end;) {
            const auto ref = static_cast<std::uint32_t>(unit);
            // A page that cannot be read here is no page: the search goes on at the next unit.
            if (!Page::load(src, ref, -1, page, pageError)) {
                ++unit;
                continue;
            }
            unit += (page.header.stored + PageUnit - 1) / PageUnit;
            if (page.header.level != 0) continue;
            for (std::size_t i = 0; i < page.size(); ++i) {
                const BytesView key = page.key(i), payload = page.payload(i);
                if (key.size() < 6 || static_cast<unsigned char>(key[0]) == KindTableName) continue;
                const std::uint32_t table = be32(bytesOf(key));
                const auto kind = static_cast<unsigned char>(key[4]);
                if (kind == KindData && key.size() == 9)
                    rows.push_back(std::uint64_t{table} << 32 | be32(bytesOf(key) + 5));
                else if (kind == KindMetadata && static_cast<unsigned char>(key[5]) == KindData && payload.size() >= 4)
                    kept.emplace_back(table, le32(bytesOf(payload)));
            }
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
               kept.end());
    std::uint64_t total = 0;
    for (const auto& k : kept) total += k.second;
    for (const std::uint64_t r : rows) {
        const auto table = static_cast<std::uint32_t>(r >> 32);
        if (!std::binary_search(kept.begin(), kept.end(), std::pair<std::uint32_t, std::uint64_t>{table, 0},
                                [](const auto& a, const auto& b) { return a.first < b.first; }))
            ++total;
    }
    return total;
}

namespace {
bool plainHeader(const unsigned char* h) {
    return le32(h) == 0 && std::memcmp(h + 0x0E, Magic, sizeof Magic) == 0;
}
}  // namespace

bool TpsFile::readHeader(std::string_view password, TpsError& err) {
    if (src_->size() < HeaderSize) {
        err = makeError(ErrBadFile, "the file is too short (" + std::to_string(src_->size()) +
                                        " bytes) to be a TopSpeed file");
        return false;
    }
    Bytes raw;
    if (!src_->read(0, HeaderSize, raw, err)) return false;
    if (!plainHeader(bytesOf(raw))) {
        if (password.empty()) {
            err = makeError(ErrBadFile, "not a TopSpeed file, or a file protected by an owner password that was not given");
            return false;
        }
        // The runtime holds the owner text in Windows-1252.
        const std::optional<std::string> cp = core::fromUtf8(password);
        Cipher cipher(cp ? std::string_view(*cp) : password);
        Bytes dec = raw;
        cipher.decrypt(reinterpret_cast<unsigned char*>(dec.data()), dec.size());
        if (!plainHeader(bytesOf(dec))) {
            err = makeError(ErrBadFile, "not a TopSpeed file, or the owner password is wrong");
            return false;
        }
        src_->setCipher(cipher);
        raw = std::move(dec);
    }
    const unsigned char* h = bytesOf(raw);
    if (le16(h + 4) != HeaderSize) {
        err = makeError(ErrBadFile, "unknown TopSpeed header (header size " + std::to_string(le16(h + 4)) + ")");
        return false;
    }
    const std::uint32_t declared = le32(h + 6);
    if (declared != 0 && declared > src_->size()) {
        err = makeError(ErrBadFile, "the file is cut off: " + std::to_string(src_->size()) + " bytes where its header says " +
                                        std::to_string(declared));
        return false;
    }
    lastId_ = be32(h + 0x14);
    rootRef_ = le32(h + 0x1C);
    return true;
}

bool TpsFile::readTables(TpsError& err) {
    // Table names: 0xFE, the name, then the table number as payload; they sort after every table.
    std::vector<std::pair<std::uint32_t, std::string>> names;
    {
        TreeRange range(*src_, *tree_, Bytes(1, static_cast<char>(KindTableName)));
        BytesView rec;
        std::size_t hl = 0;
        while (range.next(rec, hl, err)) {
            if (hl < 1 || rec.size() < hl + 4) {
                err = makeError(ErrBadFile, "damaged table name record");
                return false;
            }
            const std::uint32_t number = be32(bytesOf(rec) + hl);
            std::string name(rec.substr(1, hl - 1));
            if (std::none_of(names.begin(), names.end(), [&](const auto& n) { return n.first == number; }))
                names.emplace_back(number, std::move(name));
        }
        if (err) return false;
    }
    std::sort(names.begin(), names.end());
    if (!everyTableNamed(names, err)) return false;

    for (auto& [number, name] : names) {
        TableDef def;
        def.number = number;
        def.name = name;
        // Definition parts (part number little-endian in the key), joined in part order.
        std::vector<std::pair<std::uint16_t, Bytes>> parts;
        TreeRange range(*src_, *tree_, tablePrefix(number, KindDefinition));
        BytesView rec;
        std::size_t hl = 0;
        while (range.next(rec, hl, err)) {
            if (hl < 7) {
                err = makeError(ErrBadFile, "table " + name + ": damaged definition record");
                return false;
            }
            parts.emplace_back(le16(bytesOf(rec) + 5), Bytes(rec.substr(hl)));
        }
        if (err) return false;
        if (parts.empty()) {
            err = makeError(ErrBadFile, "table " + name + " has no definition");
            return false;
        }
        std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Bytes blob;
        for (auto& p : parts) blob += p.second;
        std::string why;
        if (!parseDefinition(blob, def, why)) {
            err = makeError(ErrBadFile, "table " + name + ": " + why);
            return false;
        }
        if (def.keys.size() >= KindData) {
            err = makeError(ErrBadFile, "table " + name + " declares too many keys");
            return false;
        }

        // The file's own count of records, else count them.
        std::optional<std::uint64_t> count;
        TreeRange meta(*src_, *tree_, tablePrefix(number, KindMetadata));
        while (meta.next(rec, hl, err)) {
            if (hl >= 6 && static_cast<unsigned char>(rec[5]) == KindData && rec.size() >= hl + 4)
                count = le32(bytesOf(rec) + hl);
        }
        if (err) return false;
        if (!count) {
            std::uint64_t n = 0;
            TreeRange rows(*src_, *tree_, tablePrefix(number, KindData));
            while (rows.next(rec, hl, err)) ++n;
            if (err) return false;
            count = n;
        }
        tables_.push_back(std::move(def));
        counts_.push_back(*count);
    }
    return true;
}

bool TpsFile::everyTableNamed(const std::vector<std::pair<std::uint32_t, std::string>>& names, TpsError& err) const {
    // A table is known by its name record. One whose definition is there without it lost its name:
    // opening the file without that table would leave its records unread, so the file is refused.
    // The tables' records come before the names, ordered by table number: one look per table. A
    // page that cannot be read is passed over: what it holds cannot be looked at, and a read of
    // the records there meets the damage in its place.
    TreeRange all(*src_, *tree_, Bytes());
    BytesView rec;
    std::size_t hl = 0;
    for (;;) {
        if (!all.next(rec, hl, err)) {
            const bool more = err && all.skipLeaf();
            err = {};
            if (!more) break;
            continue;
        }
        if (hl == 0) continue;  // the empty record that starts the tree
        if (static_cast<unsigned char>(rec[0]) == KindTableName) break;
        if (hl < 5) continue;
        const std::uint32_t number = be32(bytesOf(rec));
        const bool named = std::any_of(names.begin(), names.end(), [&](const auto& n) { return n.first == number; });
        if (!named) {
            TreeRange definition(*src_, *tree_, tablePrefix(number, KindDefinition));
            BytesView part;
            std::size_t partKey = 0;
            if (definition.next(part, partKey, err)) {
                err = makeError(ErrBadFile, "table " + std::to_string(number) +
                                                " has a definition but no name record (the file is damaged)");
                return false;
            }
            if (err) return false;
        }
        if (number == 0xFFFFFFFFu) break;
        Bytes following;
        putBe32(following, number + 1);
        all.seek(following);
    }
    return true;
}

std::vector<std::string> TpsFile::tableNames() const {
    std::vector<std::string> out;
    for (const TableDef& t : tables_) out.push_back(t.name);
    return out;
}

const TableDef* TpsFile::table(std::string_view name) const {
    if (name.empty()) return tables_.empty() ? nullptr : &tables_.front();
    for (const TableDef& t : tables_)
        if (core::compareNoCase1252(t.name, name) == 0) return &t;
    return nullptr;
}

std::uint64_t TpsFile::recordCount(const TableDef& t) const {
    for (std::size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].number == t.number) return counts_[i];
    return 0;
}

bool TpsFile::encrypted() const { return src_->encrypted(); }

std::string TpsFile::memo(const TableDef& t, std::uint32_t recordNumber, int memoIndex) const {
    TpsError ignored;
    return memo(t, recordNumber, memoIndex, ignored);
}

std::string TpsFile::memo(const TableDef& t, std::uint32_t recordNumber, int memoIndex, TpsError& err) const {
    err = {};
    if (memoIndex < 0 || static_cast<std::size_t>(memoIndex) >= t.memos.size()) return {};
    Bytes prefix = tablePrefix(t.number, KindMemo);
    putBe32(prefix, recordNumber);
    prefix.push_back(static_cast<char>(memoIndex));
    // Chunks are keyed by a big-endian sequence number from 0; a gap means the value is damaged.
    TreeRange range(*src_, *tree_, prefix);
    BytesView rec;
    std::size_t hl = 0;
    std::string value;
    unsigned expected = 0;
    const std::string where = "memo " + t.memos[static_cast<std::size_t>(memoIndex)].name + " of record " +
                              std::to_string(recordNumber);
    while (range.next(rec, hl, err)) {
        if (hl != 12 || be16(bytesOf(rec) + 10) != expected) {
            err = makeError(ErrBadFile, where + " is damaged (a part is missing)");
            return {};
        }
        ++expected;
        value.append(rec.substr(hl));
    }
    if (err) return {};
    if (t.memos[static_cast<std::size_t>(memoIndex)].blob() && !value.empty()) {
        // A blob starts with its length.
        if (value.size() < 4 || le32(bytesOf(value)) > value.size() - 4) {
            err = makeError(ErrBadFile, where + " is damaged (shorter than its length)");
            return {};
        }
        const std::uint32_t length = le32(bytesOf(value));
        value = value.substr(4, length);
    }
    return value;
}

}  // namespace data::tps
