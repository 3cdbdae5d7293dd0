// What an import file is (the fingerprint of its content, under which the database's ledger keeps
// what its imports committed) and which stock lines the imports into a database wrote, so that an
// import of another file holding the same stock lines asks first: its stock would be added again.
// The fingerprints of the stock lines are kept in a file of the program folder per database (a
// hash of the database's driver, server, port and name; never a credential), and so are, from
// imports by earlier versions, the serials counted into stock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sefrandel {

class ImportHistory {
public:
    // `iniFile`: the program's INI file, beside which the fingerprints are kept; `database`: what
    // names the database the tables live in.
    ImportHistory(const std::filesystem::path& iniFile, std::string database);

    // The fingerprint of a file's content (16 hexadecimal digits); empty when it cannot be read.
    static std::string contentKey(const std::filesystem::path& importFile);

    // The fingerprints of what the imports into this database stored for good (stock lines
    // written; serials counted into stock by earlier versions).
    std::unordered_set<std::uint64_t> storedBefore() const;
    // Adds fingerprints to them (the file appended to, never through a symbolic link): empty, or
    // why the file could not be written.
    std::string rememberStored(const std::vector<std::uint64_t>& fingerprints) const;
    const std::filesystem::path& storedFile() const { return stored_; }

    // The database of the current connection: driver, server, port and database name.
    static std::string currentDatabase();
    // A 64-bit fingerprint of a text (never 0).
    static std::uint64_t fingerprint(std::string_view text);

private:
    std::filesystem::path stored_;
};

}  // namespace sefrandel
