// Records a copy cannot tell apart by their keys: an SQL table's unique keys leave out the records
// whose key fields are all empty, so the database refuses no second copy of such a record (a zone
// with a blank code, a geographic entity without a name), and a table without a unique key refuses
// none at all. The rows of the table that are so are read when the copy opens it, and each such
// legacy record is compared whole with them, so that a record copied by an earlier run is counted as
// already present instead of added again, and each row answers for one record.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "migrator/RecordCopy.h"
#include "platform/data/File.h"

namespace trevaldo {

class CopiedRows {
public:
    // Reads the rows of the open SQL table `sql` that its keys cannot tell apart (none when every
    // record has a key the database keeps unique). False, with the reason, when they cannot be read.
    bool load(data::File& sql, const RecordCopy& copy, std::string& why);

    // Whether the keys cannot tell the SQL record `record` apart from another.
    bool indistinct(const unsigned char* record) const;
    // Whether a row equal to `record` (the SQL record copied from `legacy`) is there: it is then
    // taken, so that it answers for no other record.
    bool take(const unsigned char* record, const unsigned char* legacy);

private:
    // The record's fields as text, the password hashes left out.
    std::string identity(const unsigned char* record) const;

    const data::TableDecl* decl_ = nullptr;
    const RecordCopy* copy_ = nullptr;
    bool everyRecordKeyed_ = true;  // a unique key the database keeps for every record
    std::vector<const data::KeyDecl*> uniqueKeys_;
    std::unordered_map<std::string, std::vector<data::Bytes>> rows_;  // by identity
};

}  // namespace trevaldo
