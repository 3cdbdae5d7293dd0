// Which import files were already imported into which database, and what of them was stored for
// good that a second import must not store again. A second import adds none of the records whose
// keys exist, nor the documents imported before, but would add its stock lines again: the user is
// asked first when the same file, or a file with stock lines imported before, is imported again.
// Serials counted into stock by an earlier import are not counted again. The history of files is
// kept in the program's INI file, one key per file content and database (a hash of the file's
// bytes and of the database's driver, server, port and name; never a credential); the
// fingerprints of the stock lines and counted serials in a file of the program folder per
// database.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sefrandel {

class ImportHistory {
public:
    // `iniFile`: the program's INI file; `database`: what names the database the tables live in.
    ImportHistory(std::filesystem::path iniFile, std::string database);

    // The key of a file's content in this database; empty when the file cannot be read.
    std::string keyOf(const std::filesystem::path& importFile) const;
    // When the content under `key` was imported (as "dd/mm/yyyy"), if it was.
    std::optional<std::string> importedOn(const std::string& key) const;
    // Notes that the content under `key` was imported today; false when the INI file could not
    // be written.
    bool remember(const std::string& key) const;

    // The fingerprints of what the imports into this database stored for good (stock lines
    // written, serials counted into stock).
    std::unordered_set<std::uint64_t> storedBefore() const;
    // Adds fingerprints to them; false when the file could not be written.
    bool rememberStored(const std::vector<std::uint64_t>& fingerprints) const;
    const std::filesystem::path& storedFile() const { return stored_; }

    // The database of the current connection: driver, server, port and database name.
    static std::string currentDatabase();
    // A 64-bit fingerprint of a text (never 0).
    static std::uint64_t fingerprint(std::string_view text);

private:
    std::filesystem::path ini_;
    std::string database_;
    std::filesystem::path stored_;
};

}  // namespace sefrandel
