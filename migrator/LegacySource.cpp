// Reading a copy's legacy records from its TopSpeed file, and naming in the log what the file
// could not give.
#include "migrator/LegacySource.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Text1252.h"
#include "platform/data/Record.h"

namespace trevaldo {

namespace tps = data::tps;

namespace {

// The legacy file of a twin: its physical name is the folder and the file's name ("/datos\CFZONA.TPS",
// either separator), the file found whatever the case of its name.
std::optional<std::filesystem::path> legacyFile(const data::File& twin, tps::TpsError& err) {
    const std::string name = twin.fileName();
    const auto cut = name.find_last_of("\\/");
    const std::filesystem::path folder = cut == std::string::npos ? std::string(".") : name.substr(0, cut);
    const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
    auto path = tps::findFile(folder, file);
    if (!path) err = tps::makeError(tps::ErrNoFile, "no se encuentra " + file + " en " + folder.string());
    return path;
}

// Opens the legacy file; when it cannot be opened because a page where its table is described is
// damaged, `onPages` gets the records its pages show.
std::unique_ptr<tps::TpsFile> openLegacy(const data::File& twin, tps::TpsError& err,
                                         std::optional<std::uint64_t>* onPages = nullptr) {
    const auto path = legacyFile(twin, err);
    if (!path) return nullptr;
    auto file = tps::TpsFile::open(*path, "", err);
    if (!file && onPages && err.code == tps::ErrBadFile) {
        tps::TpsError header;
        *onPages = tps::TpsFile::recordsOnPages(*path, header);
    }
    return file;
}

std::string errorOf(const tps::TpsError& e) {
    return e.detail.empty() ? e.text : e.text + ": " + e.detail;
}

}  // namespace

LegacySource::LegacySource(CopyReport& report, data::File& twin, const CopyStep& step)
    : report_(report), twin_(twin), step_(step) {
    key_ = step.sortKey.empty() ? -1 : twin.decl().keyIndex(step.sortKey);
}

bool LegacySource::open(std::string& why) {
    tps::TpsError err;
    std::optional<std::uint64_t> onPages;
    file_ = openLegacy(twin_, err, &onPages);
    if (!file_) {
        why = errorOf(err);
        unreadable_ = onPages.has_value();
        count_ = onPages.value_or(0);
        return false;
    }
    table_ = file_->table("");
    if (!table_) {
        why = "the file holds no table";
        return false;
    }
    if (key_ >= 0) {
        fileKey_ = table_->keyIndex(twin_.decl().keys[static_cast<std::size_t>(key_)].name);
        if (fileKey_ < 0) {
            why = "the file has no key " + std::string(step_.sortKey);
            return false;
        }
    }
    count_ = file_->recordCount(*table_);
    return true;
}

bool LegacySource::first() {
    loaded_ = 0;
    cursor_ = file_ ? file_->scan(*table_, fileKey_, tps::OnDamage::Skip) : nullptr;
    return cursor_ && read();
}

bool LegacySource::next() {
    return cursor_ && read();
}

bool LegacySource::read() {
    const bool got = cursor_->next(record_);
    for (const tps::Damage& d : cursor_->takeDamage()) damaged(d);
    if (got) {
        std::memcpy(twin_.record(), record_.data(), std::min<std::size_t>(record_.size(), twin_.size()));
        ++loaded_;
        return true;
    }
    if (const tps::TpsError& e = cursor_->error()) {
        // A file that cannot be read further: the message names it, the records not read are
        // counted, and the run goes on.
        core::errors().setErrorCode(e.code, e.text, e.detail);
        core::errors().ThrowFile(core::Msg::RetrievalError, twin_.fileName());
        report_.stopped(CopyState::ReadStopped, "error de lectura de " + twin_.fileName() + " después de " +
                                                    std::to_string(loaded_) + " registros: " + errorOf(e));
    }
    return false;
}

void LegacySource::damaged(const tps::Damage& d) {
    if (!told_) {  // the first damage of the file is shown; all of it is logged
        told_ = true;
        core::errors().setErrorCode(d.error.code, d.error.text, d.error.detail);
        core::errors().ThrowFile(core::Msg::RetrievalError, twin_.fileName());
    }
    const std::string reason = errorOf(d.error);
    const int key = twinKey(d.key);
    const std::string keyName = key >= 0 ? twin_.decl().keys[static_cast<std::size_t>(key)].name : std::string();
    auto name = [&](const tps::LostRecord& r) {
        if (r.record.size() < twin_.size()) return "registro " + std::to_string(r.number) + " del archivo";
        return describeRecord(twin_.decl(), key, r.record.data());
    };
    switch (d.kind) {
    case tps::Damage::Kind::KeyStopped:
        report_.note("índice dañado (" + keyName + "): " + reason + "; los registros que faltan se leen en el orden del archivo");
        break;
    case tps::Damage::Kind::EntryRepeated:
        for (const tps::LostRecord& r : d.records)
            report_.note("la clave " + keyName + " nombra otra vez " + name(r) + " (" + reason +
                         "); el registro que le falta se lee en el orden del archivo");
        break;
    case tps::Damage::Kind::RecordsLost:
        if (d.records.empty())
            report_.note("no se pudieron leer los registros " + std::to_string(d.fromNumber) + " a " +
                         std::to_string(d.toNumber) + " del archivo: " + reason);
        for (const tps::LostRecord& r : d.records) report_.unreadable(name(r), reason);
        break;
    }
}

int LegacySource::twinKey(int fileKey) const {
    if (!table_ || fileKey < 0 || static_cast<std::size_t>(fileKey) >= table_->keys.size()) return -1;
    return twin_.decl().keyIndex(tps::shortNameOf(table_->keys[static_cast<std::size_t>(fileKey)].name));
}

std::string LegacySource::describe(const unsigned char* record) const {
    return describeRecord(twin_.decl(), key_, record);
}

std::string LegacySource::firstNotTaken(std::uint64_t taken) {
    if (!cursor_) return {};
    if (loaded_ <= taken) {
        // Past the record in the buffer; damage met on the way was not part of the copy.
        const bool got = cursor_->next(record_);
        cursor_->takeDamage();
        if (!got) return {};
    }
    return describe(record_.data());
}

std::string describeRecord(const data::TableDecl& d, int key, const unsigned char* rec) {
    std::vector<int> fields;
    if (key >= 0) {
        for (const auto& c : d.keys[static_cast<std::size_t>(key)].components) fields.push_back(c.field);
    } else {
        for (int f = 1; f <= static_cast<int>(d.fields.size()) && fields.size() < 3; ++f)
            if (d.field(f).type != data::FieldType::Group) fields.push_back(f);
    }
    std::string out;
    for (int f : fields) {
        if (!out.empty()) out += ", ";
        out += d.fieldLabel(f) + "=" + core::toUtf8(data::fieldText(d.field(f), rec));
    }
    return out;
}

std::optional<std::uint64_t> legacyRecords(const data::File& twin, std::string& why) {
    tps::TpsError err;
    std::optional<std::uint64_t> onPages;
    const auto file = openLegacy(twin, err, &onPages);
    const tps::TableDef* table = file ? file->table("") : nullptr;
    if (!table) {
        why = file ? "the file holds no table" : errorOf(err);
        return onPages;
    }
    return file->recordCount(*table);
}

}  // namespace trevaldo
