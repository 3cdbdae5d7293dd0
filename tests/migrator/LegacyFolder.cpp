// Writing legacy TopSpeed files for the migration tests with the test writer.
#include "tests/migrator/LegacyFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "migrator/CopySteps.h"
#include "migrator/TableNames.h"
#include "tests/support/tps/TpsWriter.h"

namespace trevaldo::testing {

namespace tps = data::tps;

LegacyFolder::LegacyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
}

std::filesystem::path LegacyFolder::fileOf(std::string_view twinLabel) const {
    const data::TableDecl& twin = data::Catalogue::instance().get(twinLabel);
    const TableName* name = findTableName(twin.twinOf);
    if (!name) throw std::invalid_argument("no table name for " + twin.twinOf);
    return legacyFileName(dir_, name->name);
}

void LegacyFolder::writeRows(std::string_view twinLabel, const std::vector<std::vector<unsigned char>>& rows,
                             const std::vector<std::size_t>& lostRows,
                             const std::vector<std::pair<std::size_t, std::size_t>>& misnamed) {
    const data::TableDecl& d = data::Catalogue::instance().get(twinLabel);
    std::vector<tps::ExpectedField> fields;
    for (const auto& f : d.fields)
        fields.push_back({f.name, static_cast<std::uint8_t>(f.type), f.offset, f.size, f.digits,
                          f.places});
    std::vector<tps::testing::KeyLayout> keys;
    for (const auto& k : d.keys) {
        tps::testing::KeyLayout s;
        s.name = k.name;
        for (const auto& c : k.components) s.components.push_back((c.descending ? "-" : "") + d.field(c.field).name);
        s.primary = k.primary;
        s.dup = k.duplicates;
        s.nocase = k.nocase;
        s.opt = k.optional;
        keys.push_back(std::move(s));
    }
    const tps::TableDef def = tps::testing::makeTableDef(d.prefix, fields, d.recordSize, keys);
    std::string error;
    tps::testing::WriterOptions options;
    options.pageBytes = pageBytes_;
    options.dropDataOf = lostRows;
    options.entryNamesRow = misnamed;
    if (!tps::testing::writeFile(fileOf(twinLabel), def, rows, options, {}, &error))
        throw std::runtime_error("cannot write " + std::string(twinLabel) + ": " + error);
}

std::vector<std::vector<unsigned char>> LegacyFolder::damagePage(std::string_view twinLabel, std::string_view key,
                                                                std::size_t nth) {
    return damageWith(twinLabel, key, [&](std::string& bytes, std::string_view prefix) {
        return tps::testing::damageLeaf(bytes, prefix, nth);
    });
}

std::vector<std::vector<unsigned char>> LegacyFolder::damageIndexPage(std::string_view twinLabel, std::string_view key,
                                                                     std::size_t nth) {
    return damageWith(twinLabel, key, [&](std::string& bytes, std::string_view prefix) {
        return tps::testing::damageIndexPage(bytes, prefix, nth);
    });
}

void LegacyFolder::damageRootPage(std::string_view twinLabel) {
    damageWith(twinLabel, "", [](std::string& bytes, std::string_view) {
        tps::testing::damageRootPage(bytes);
        return std::vector<std::string>();
    });
}

std::vector<std::vector<unsigned char>> LegacyFolder::damageWith(
    std::string_view twinLabel, std::string_view key,
    const std::function<std::vector<std::string>(std::string&, std::string_view)>& damage) {
    const data::TableDecl& d = data::Catalogue::instance().get(twinLabel);
    const int k = key.empty() ? -1 : d.keyIndex(key);
    if (!key.empty() && k < 0) throw std::invalid_argument("no key " + std::string(key) + " in " + d.label);
    const std::filesystem::path file = fileOf(twinLabel);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The writer makes the twin table number 1 of its file.
    const tps::Bytes prefix = tps::tablePrefix(1, k < 0 ? tps::KindData : static_cast<unsigned char>(k));
    const tps::Bytes data = tps::tablePrefix(1, tps::KindData);
    std::vector<std::vector<unsigned char>> rows;
    for (const tps::Bytes& r : damage(bytes, prefix))
        if (r.size() == 9 + d.recordSize && r.compare(0, data.size(), data) == 0) rows.emplace_back(r.begin() + 9, r.end());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return rows;
}

void LegacyFolder::completeWithEmptyFiles() {
    for (const CopyStep& s : runSteps())
        if (!std::filesystem::exists(fileOf(s.legacy))) writeRows(s.legacy, {});
}

}  // namespace trevaldo::testing
