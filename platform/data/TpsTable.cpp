// The TopSpeed twins through the engine: a legacy file opened read-only by the TopSpeed reader, its
// layout checked against the twin's declaration, its records read in the order of the file's own
// keys. Twins are never created or written; a write reports access denied.
#include <algorithm>
#include <cstring>

#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/File.h"
#include "platform/data/Naming.h"
#include "platform/data/Record.h"
#include "platform/data/tps/TpsFile.h"

namespace data {

namespace {

// Puts the declaration's fields in the form the TopSpeed layout check compares. There is one entry
// per declared field, in declaration order, carrying its name, type code, offset, size, digits and
// places.
std::vector<tps::ExpectedField> expectedFields(const TableDecl& d) {
    std::vector<tps::ExpectedField> out;
    for (const auto& f : d.fields) {
        tps::ExpectedField e;
        e.name = f.name;
        e.type = static_cast<std::uint8_t>(f.type);
        e.offset = f.offset;
        e.size = f.size;
        e.digits = f.digits;
        e.places = f.places;
        out.push_back(std::move(e));
    }
    return out;
}

// Raises a TopSpeed failure as a driver error with the same code. The detail is appended after ":
// " only when it is present, so text T with detail D gives "T: D", and text T alone gives "T".
[[noreturn]] void fail(const tps::TpsError& e) {
    throw DriverError(e.code, e.detail.empty() ? e.text : e.text + ": " + e.detail);
}

class TpsTable;

// Reads the file in a key's order, applying the scan's start and range to each record.
class TpsCursor final : public TableCursor {
public:
    // The position and range images are copied at the declared record size, so the caller's
    // buffers need not outlive the constructor. passedRow_ starts false only for an After start,
    // which makes judge skip records until the row named by rowid has gone by.
    TpsCursor(const TableDecl& d, std::unique_ptr<tps::RecordCursor> c, const ScanRequest& s)
        : decl_(d), cursor_(std::move(c)), spec_(s) {
        if (s.position) position_.assign(s.position, s.position + d.recordSize);
        if (s.range) range_.assign(s.range, s.range + d.recordSize);
        passedRow_ = s.start != ScanStart::After;
    }
    // Pulls file records until one is taken. A stop verdict ends the scan at once instead of
    // reading on. A record longer than the declaration is cut to recordSize. An error kept by the
    // file cursor is thrown only once its records run out.
    bool next(unsigned char* rec, std::int64_t& rowid) override {
        std::vector<unsigned char> r;
        while (cursor_->next(r)) {
            const auto id = static_cast<std::int64_t>(cursor_->recordNumber());
            const int verdict = judge(r.data(), id);
            if (verdict < 0) continue;
            if (verdict > 0) return false;
            std::memcpy(rec, r.data(), std::min<std::size_t>(r.size(), decl_.recordSize));
            rowid = id;
            return true;
        }
        if (cursor_->error()) fail(cursor_->error());
        return false;
    }

private:
    // -1 skip, 0 take, 1 stop
    int judge(const unsigned char* rec, std::int64_t id) {
        // In record order there is no key to compare, and only After skips anything: every record
        // up to and including the one whose id is spec_.rowid. If that id never appears, every
        // record is skipped.
        if (spec_.key < 0) {
            if (spec_.start == ScanStart::After && !passedRow_) {
                passedRow_ = id == spec_.rowid;
                return -1;
            }
            return 0;
        }
        const KeyDecl& k = decl_.keys[static_cast<std::size_t>(spec_.key)];
        // A record with an empty value in an optional key is always skipped under that key.
        if (k.optional && keyEmpty(decl_, k, rec)) return -1;
        // Only the first rangeComponents components are compared, capped at the key's length, and
        // a descending component flips the sign. Below the range is skipped, above it stops the
        // scan. For example, with an ascending first component ranged on 5, records with 3 are
        // skipped, 5 is taken and 7 stops.
        for (int i = 0; i < spec_.rangeComponents && i < static_cast<int>(k.components.size()); ++i) {
            const auto& c = k.components[static_cast<std::size_t>(i)];
            int cmp = compareField(decl_.field(c.field), rec, range_.data(), k.nocase);
            if (c.descending) cmp = -cmp;
            if (cmp < 0) return -1;
            if (cmp > 0) return 1;
        }
        // AtOrAfter skips each record whose whole key sorts before position_. It never stops the
        // scan itself; only the range check above does.
        if (spec_.start == ScanStart::AtOrAfter) {
            return compareKey(decl_, k, rec, position_.data()) < 0 ? -1 : 0;
        }
        // After skips keys before the position and, among equal keys, every row up to and
        // including the one with spec_.rowid. The first greater key ends the skipping even if that
        // row never appeared.
        if (spec_.start == ScanStart::After && !passedRow_) {
            const int cmp = compareKey(decl_, k, rec, position_.data());
            if (cmp < 0) return -1;
            if (cmp == 0) {
                passedRow_ = id == spec_.rowid;
                return -1;
            }
            passedRow_ = true;
        }
        return 0;
    }

    // Held by reference, so the declaration must outlive the cursor.
    const TableDecl& decl_;
    std::unique_ptr<tps::RecordCursor> cursor_;
    ScanRequest spec_;
    Bytes position_, range_;
    bool passedRow_ = true;
};

// A backward read: the records of the forward scan, handed out from the last.
class ReverseCursor final : public TableCursor {
public:
    explicit ReverseCursor(std::vector<std::pair<Bytes, std::int64_t>> rows) : rows_(std::move(rows)) {}
    bool next(unsigned char* rec, std::int64_t& rowid) override {
        if (rows_.empty()) return false;
        // The vector holds the forward order, so taking from its back hands out the last record
        // read first.
        std::memcpy(rec, rows_.back().first.data(), rows_.back().first.size());
        rowid = rows_.back().second;
        rows_.pop_back();
        return true;
    }

private:
    std::vector<std::pair<Bytes, std::int64_t>> rows_;
};

class TpsTable final : public TableDriver {
public:
    TpsTable(const TableDecl& d, std::unique_ptr<tps::TpsFile> f, const tps::TableDef& t)
        : decl_(d), file_(std::move(f)), table_(t) {
        for (const auto& k : d.keys) keyMap_.push_back(table_.keyIndex(k.name));
    }
    bool readOnly() const override { return true; }

    // Declaration keys are matched to the file's keys by name when the table is built. A declared
    // key the file lacks fails only when a scan asks for it.
    std::unique_ptr<TableCursor> scan(const ScanRequest& req) override {
        int fileKey = -1;
        if (req.key >= 0) {
            fileKey = keyMap_.at(static_cast<std::size_t>(req.key));
            if (fileKey < 0) {
                throw DriverError(core::BadKeyErr, "the file " + table_.name + " has no key " +
                                                       decl_.keys[static_cast<std::size_t>(req.key)].name);
            }
        }
        if (!req.backward) return std::make_unique<TpsCursor>(decl_, file_->scan(table_, fileKey), req);
        // reading backward: the forward order up to the position, handed out from its end
        ScanRequest forward = req;
        // The forward pass keeps the range but starts from the first record. The backward start is
        // applied below by cutting off the collected list.
        forward.backward = false;
        forward.start = ScanStart::First;
        TpsCursor all(decl_, file_->scan(table_, fileKey), forward);
        std::vector<std::pair<Bytes, std::int64_t>> rows;
        Bytes rec(decl_.recordSize);
        std::int64_t id = 0;
        const KeyDecl* k = req.key >= 0 ? &decl_.keys[static_cast<std::size_t>(req.key)] : nullptr;
        // Collects records until the one the backward read must not include. With a key, that is
        // the first key above the position, or for After the named row at an equal key. Without a
        // key, it is the row with id rowid. AtOrAfter therefore keeps every equal key. The whole
        // prefix is held in memory.
        while (all.next(rec.data(), id)) {
            if (req.start != ScanStart::First && req.position) {
                if (k) {
                    const int cmp = compareKey(decl_, *k, rec.data(), req.position);
                    if (cmp > 0 || (cmp == 0 && req.start == ScanStart::After && id == req.rowid)) break;
                } else if (id == req.rowid) {
                    break;
                }
            }
            rows.emplace_back(rec, id);
        }
        return std::make_unique<ReverseCursor>(std::move(rows));
    }

    // Treats all of the key's components in keyValues as the range, so the first record in key
    // order with equal components is returned. A key index outside the declaration throws from at.
    bool fetch(int key, const unsigned char* keyValues, unsigned char* rec, std::int64_t& rowid) override {
        ScanRequest s;
        s.key = key;
        s.rangeComponents = static_cast<int>(decl_.keys.at(static_cast<std::size_t>(key)).components.size());
        s.range = keyValues;
        return scan(s)->next(rec, rowid);
    }

    // Walks the file in record order from the start on every call until the record number equals
    // rowid.
    bool fetchRow(std::int64_t rowid, unsigned char* rec) override {
        auto c = file_->scan(table_, -1);
        std::vector<unsigned char> r;
        while (c->next(r)) {
            if (static_cast<std::int64_t>(c->recordNumber()) == rowid) {
                std::memcpy(rec, r.data(), std::min<std::size_t>(r.size(), decl_.recordSize));
                return true;
            }
        }
        if (c->error()) fail(c->error());
        return false;
    }

    // The key argument is unused: records are read in record order and fields are compared as
    // stored, without a case rule. A record matches when all fields equal those of any one image.
    // With no fields, every record matches if any image is given; with no images, none does.
    std::vector<DriverRow> linked(int, const std::vector<int>& fields, const std::vector<const unsigned char*>& values,
                                  std::size_t limit) override {
        std::vector<DriverRow> out;
        auto c = file_->scan(table_, -1);
        std::vector<unsigned char> r;
        while (c->next(r)) {
            bool any = false;
            for (const unsigned char* v : values) {
                bool same = true;
                for (int f : fields) same = same && compareField(decl_.field(f), r.data(), v, false) == 0;
                any = any || same;
            }
            if (!any) continue;
            out.push_back({r, static_cast<std::int64_t>(c->recordNumber())});
            if (limit > 0 && out.size() >= limit) break;
        }
        if (c->error()) fail(c->error());
        return out;
    }

    // Every write throws NoAccessErr, in keeping with readOnly() returning true.
    std::int64_t insert(const unsigned char*) override { throw readOnlyError(); }
    void update(std::int64_t, const unsigned char*, const unsigned char*) override { throw readOnlyError(); }
    void remove(std::int64_t, const unsigned char*) override { throw readOnlyError(); }
    // Taken from the file's own record count for the table, not from a scan.
    std::int64_t count() override { return static_cast<std::int64_t>(file_->recordCount(table_)); }
    // Transactions do nothing, and supportsTransactions reports false.
    void begin() override {}
    void commit() override {}
    void rollback() override {}
    bool supportsTransactions() const override { return false; }

private:
    static DriverError readOnlyError() {
        return DriverError(core::NoAccessErr, "legacy TopSpeed files are only read");
    }
    const TableDecl& decl_;
    std::unique_ptr<tps::TpsFile> file_;
    const tps::TableDef& table_;
    // -1 where the file has no key with the declared key's name.
    std::vector<int> keyMap_;  // declaration key -> the file's key
};

}  // namespace

// Splits the clipped name at its last backslash or slash; without a folder part, the program
// folder is searched. The file is opened, its table under the empty name is taken, and its layout
// must agree with the declaration's fields and record size.
std::unique_ptr<TableDriver> openTopSpeed(const TableDecl& d, const std::string& physicalName) {
    // "folder\FILE.TPS" as the programs name it; the folder may use either separator
    const std::string name(core::clip(physicalName));
    const auto cut = name.find_last_of("\\/");
    const std::string folderText = cut == std::string::npos ? std::string() : name.substr(0, cut);
    const std::string fileName = cut == std::string::npos ? name : name.substr(cut + 1);
    std::filesystem::path folder = folderText.empty() ? programFolder() : std::filesystem::path(folderText);
    const auto path = tps::findFile(folder, fileName);
    if (!path) throw DriverError(core::NoFileErr, "no se encuentra " + fileName + " en " + folder.string());
    tps::TpsError err;
    auto file = tps::TpsFile::open(*path, "", err);
    if (!file) fail(err);
    const tps::TableDef* table = file->table("");
    if (!table) throw DriverError(core::BadFileErr, "the file " + path->string() + " holds no table");
    // A returned text describes how the layout differs and becomes the BadRecErr message. An empty
    // result lets the open go on.
    if (auto diff = tps::compareLayout(*table, expectedFields(d), d.recordSize)) {
        throw DriverError(core::BadRecErr, *diff);
    }
    const tps::TableDef& t = *table;
    return std::make_unique<TpsTable>(d, std::move(file), t);
}

}  // namespace data
