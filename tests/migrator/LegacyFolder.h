// Legacy data folders for the migration tests: writes the TopSpeed file of a twin of the
// dictionary, with the layout and keys the twin declares, from typed records.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/Declaration.h"

namespace trevaldo::testing {

class LegacyFolder {
public:
    explicit LegacyFolder(std::filesystem::path dir);
    // The size the writer aims its pages at. Smaller pages keep a page of a large file whose keys
    // repeat (many lines of one transaction type) within what a page may hold once expanded.
    void pageBytes(std::size_t n) { pageBytes_ = n; }
    const std::filesystem::path& path() const { return dir_; }

    // Writes the twin's file ("CFZONA.TPS") with `rows`, each a record image of the twin; the rows
    // in `lostRows` are damaged: their keys name them but their data is missing; the entries of
    // row `first` of `misnamed` name the record of row `second` (a damaged record number).
    void writeRows(std::string_view twinLabel, const std::vector<std::vector<unsigned char>>& rows,
                   const std::vector<std::size_t>& lostRows = {},
                   const std::vector<std::pair<std::size_t, std::size_t>>& misnamed = {});
    template <class Rec>
    void write(const data::Table<Rec>& twin, const std::vector<Rec>& rows, const std::vector<std::size_t>& lostRows = {},
               const std::vector<std::pair<std::size_t, std::size_t>>& misnamed = {}) {
        std::vector<std::vector<unsigned char>> raw;
        for (const Rec& r : rows) {
            const auto* p = reinterpret_cast<const unsigned char*>(&r);
            raw.emplace_back(p, p + sizeof(Rec));
        }
        writeRows(twin.label, raw, lostRows, misnamed);
    }
    // Writes an empty file for every legacy table of the run that has no file yet.
    void completeWithEmptyFiles();
    // Overwrites with zeros, as a bad disk block would, the `nth` page (from 0) of the twin's file
    // that holds its records (`key` empty) or the entries of its key `key` (name after the prefix).
    // Returns the records of the twin the page held (record images; none for an index page).
    std::vector<std::vector<unsigned char>> damagePage(std::string_view twinLabel, std::string_view key, std::size_t nth);
    // The same for an index page of the file's tree, the `nth` of those just above the pages that
    // hold the twin's records or the entries of its key: the pages below it are no longer reached.
    // Returns the records of the twin its pages held.
    std::vector<std::vector<unsigned char>> damageIndexPage(std::string_view twinLabel, std::string_view key,
                                                            std::size_t nth);
    // The same for the root page of the twin's file: nothing of it is reached from its header.
    void damageRootPage(std::string_view twinLabel);
    // The file of a twin in this folder.
    std::filesystem::path fileOf(std::string_view twinLabel) const;

private:
    // Overwrites a page of the twin's file with `damage` (from the file's bytes and the prefix of
    // the twin's records or key entries to the records the page held); the twin's records of them.
    std::vector<std::vector<unsigned char>> damageWith(
        std::string_view twinLabel, std::string_view key,
        const std::function<std::vector<std::string>(std::string&, std::string_view)>& damage);

    std::filesystem::path dir_;
    std::size_t pageBytes_ = 4000;
};

// A zero-filled record with its STRING fields blank, as a cleared record of the twin.
template <class Rec>
Rec cleared(const data::Table<Rec>& t) {
    Rec r{};
    for (const auto& f : t.decl().fields)
        if (f.type == data::FieldType::String) std::fill_n(reinterpret_cast<char*>(&r) + f.offset, f.size, ' ');
    return r;
}

}  // namespace trevaldo::testing
