// How one legacy record becomes one SQL record in a table copy: a block copy where the two
// layouts are the same, or a copy field by field, pairing each SQL field with the legacy field of
// the same name after the prefix, converting by type, keeping guarded code fields within their
// allowed codes and storing user passwords hashed. Built once per copy, applied to every record.
// The users table's copy also gives the demonstration user that still holds the published password
// or secret answer the treatment of a new installation's seeded user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "migrator/CopySteps.h"
#include "platform/data/Declaration.h"

namespace trevaldo {

class RecordCopy {
public:
    // The copy of `legacy` records into `sql` records as `step` describes it. Every SQL field
    // that has no legacy namesake, or whose type cannot take the legacy value, is listed in
    // problems(); such a field is left cleared.
    static RecordCopy build(const data::TableDecl& legacy, const data::TableDecl& sql, const CopyStep& step);

    // Fills the SQL record from the legacy record. A field-by-field copy clears the SQL record
    // first, so nothing of the record copied before can remain in it. Returns false, with the
    // reason, when a value cannot be stored in its SQL field (a decimal too wide for it).
    bool apply(const unsigned char* legacy, unsigned char* sql, std::string& reason) const;

    // What of the published demonstration password a legacy user record still holds, read in the
    // clear before hashing: its password, its secret answer, or both. Only the users table's copy
    // looks, and only at the demonstration user; such a record is stored with its password run out
    // and no secret question or answer (common::expirePublishedPassword).
    struct Published {
        bool password = false, answer = false;
        bool any() const { return password || answer; }
    };
    Published publishedSecrets(const unsigned char* legacy) const;

    bool isBlockCopy() const { return block_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Whether the SQL field at `offset` holds a stored password hash (it differs at every copy).
    bool holdsHash(std::uint32_t offset) const;
    // Whether the password hashes of `stored` (an SQL record) are those of the clear values of
    // `legacy`; true when the copy hashes nothing.
    bool sameSecrets(const unsigned char* legacy, const unsigned char* stored) const;

private:
    enum class Op : std::uint8_t { Bytes, Text, Integer, Decimal, Password };
    struct FieldOp {
        Op op;
        data::FieldDecl from, to;
        std::string label;  // the SQL field's label, for messages
    };
    struct Guard {
        std::uint32_t offset;
        GuardedField rule;
    };

    bool block_ = false;
    std::uint32_t size_ = 0;  // SQL record size
    std::vector<std::pair<std::uint32_t, std::uint32_t>> blanks_;  // STRING fields: offset, size
    std::vector<FieldOp> ops_;
    std::vector<Guard> guards_;
    std::vector<std::string> problems_;
    // The users table's copy: the legacy fields that tell the demonstration user and its secrets.
    bool users_ = false;
    data::FieldDecl userCode_, userPassword_, userAnswer_;
};

}  // namespace trevaldo
