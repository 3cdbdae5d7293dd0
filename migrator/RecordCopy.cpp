// The copy of one legacy record into its SQL twin's record buffer, block or field by field.
#include "migrator/RecordCopy.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/PasswordExpiry.h"
#include "dictionary/Security.h"
#include "migrator/PasswordHash.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text1252.h"
#include "platform/data/Record.h"

namespace trevaldo {
namespace {

using data::FieldDecl;
using data::FieldType;

bool isText(FieldType t) {
    return t == FieldType::String || t == FieldType::CString;
}
bool isInteger(FieldType t) {
    return t == FieldType::Byte || t == FieldType::Short || t == FieldType::Long || t == FieldType::ULong;
}

// The fields of the users table that hold a password or a secret answer.
bool isSecret(std::string_view name) {
    return name == "CLAVE" || name == "CLAVEANTERIOR" || name == "ACCRES";
}

// The text of a STRING (all its bytes, blanks included) or of a CSTRING (up to its terminator,
// never more than its width less one).
std::string_view readText(const unsigned char* record, const FieldDecl& f) {
    const char* p = reinterpret_cast<const char*>(record + f.offset);
    if (f.type == FieldType::String) return {p, f.size};
    const void* z = std::memchr(p, 0, f.size);
    const std::size_t n = z ? static_cast<std::size_t>(static_cast<const char*>(z) - p) : f.size - 1;
    return {p, std::min<std::size_t>(n, f.size - 1)};
}

void writeText(unsigned char* record, const FieldDecl& f, std::string_view text) {
    char* p = reinterpret_cast<char*>(record + f.offset);
    if (f.type == FieldType::String) {
        const std::size_t n = std::min<std::size_t>(text.size(), f.size);
        std::memcpy(p, text.data(), n);
        std::memset(p + n, ' ', f.size - n);
    } else {
        const std::size_t n = std::min<std::size_t>(text.size(), f.size - 1);
        std::memcpy(p, text.data(), n);
        std::memset(p + n, 0, f.size - n);
    }
}

long long readInteger(const unsigned char* record, const FieldDecl& f) {
    const unsigned char* p = record + f.offset;
    switch (f.type) {
    case FieldType::Byte: return p[0];
    case FieldType::Short: return data::detail::loadLE<std::int16_t>(p);
    case FieldType::Long: return data::detail::loadLE<std::int32_t>(p);
    default: return data::detail::loadLE<std::uint32_t>(p);
    }
}

bool writeInteger(unsigned char* record, const FieldDecl& f, long long v) {
    unsigned char* p = record + f.offset;
    auto fits = [v](auto lo, auto hi) { return v >= static_cast<long long>(lo) && v <= static_cast<long long>(hi); };
    switch (f.type) {
    case FieldType::Byte:
        if (!fits(0, 255)) return false;
        p[0] = static_cast<unsigned char>(v);
        return true;
    case FieldType::Short:
        if (!fits(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max())) return false;
        data::detail::storeLE(p, static_cast<std::int16_t>(v));
        return true;
    case FieldType::Long:
        if (!fits(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())) return false;
        data::detail::storeLE(p, static_cast<std::int32_t>(v));
        return true;
    default:
        if (!fits(0, std::numeric_limits<std::uint32_t>::max())) return false;
        data::detail::storeLE(p, static_cast<std::uint32_t>(v));
        return true;
    }
}

}  // namespace

RecordCopy RecordCopy::build(const data::TableDecl& legacy, const data::TableDecl& sql, const CopyStep& step) {
    RecordCopy c;
    c.size_ = sql.recordSize;
    // A block copy needs the very same layout; where the dictionary's two layouts differ the copy
    // pairs the fields by name instead, which gives the same record without reading past either.
    if (step.kind == CopyKind::WholeRecord && !step.hashesPasswords && data::sameLayout(legacy, sql)) {
        c.block_ = true;
        return c;
    }
    for (const FieldDecl& to : sql.fields) {
        if (to.type == FieldType::Group) continue;  // its members are copied one by one
        if (to.type == FieldType::String) c.blanks_.emplace_back(to.offset, to.size);
        const std::string label = sql.prefix + ":" + to.name;
        const int n = legacy.fieldNumber(to.name);
        if (n == 0) {
            c.problems_.push_back(label + ": no field of that name in " + legacy.label);
            continue;
        }
        const FieldDecl& from = legacy.field(n);
        Op op;
        if (step.hashesPasswords && isSecret(to.name) && isText(from.type) && isText(to.type)) {
            if (to.size < PasswordHashLength + (to.type == FieldType::CString ? 1u : 0u)) {
                c.problems_.push_back(label + ": too narrow for a password hash");
                continue;
            }
            op = Op::Password;
        } else if (isText(from.type) && isText(to.type)) {
            op = (from.type == to.type && from.size == to.size && to.type == FieldType::String) ? Op::Bytes : Op::Text;
        } else if (from.type == to.type && from.size == to.size && from.digits == to.digits &&
                   from.places == to.places) {
            op = Op::Bytes;
        } else if (isInteger(from.type) && isInteger(to.type)) {
            op = Op::Integer;
        } else if (from.type == FieldType::Decimal && to.type == FieldType::Decimal) {
            op = Op::Decimal;
        } else {
            c.problems_.push_back(label + ": " + data::fieldTypeName(from.type) + " cannot be copied into " +
                                  data::fieldTypeName(to.type));
            continue;
        }
        // Neighbouring byte copies in both records become one.
        if (op == Op::Bytes && !c.ops_.empty() && c.ops_.back().op == Op::Bytes) {
            FieldOp& last = c.ops_.back();
            if (last.from.offset + last.from.size == from.offset && last.to.offset + last.to.size == to.offset) {
                last.from.size += from.size;
                last.to.size += to.size;
                continue;
            }
        }
        c.ops_.push_back({op, from, to, label});
    }
    // The suite's own users table: its record is the one the sign-ins read.
    if (step.hashesPasswords && sql.label == SecUsuML.label && sql.recordSize == sizeof(SecUsuML_Record)) {
        const int code = legacy.fieldNumber("CODUSER"), password = legacy.fieldNumber("CLAVE"),
                  answer = legacy.fieldNumber("ACCRES");
        if (code && password && answer && isText(legacy.field(code).type) && isText(legacy.field(password).type) &&
            isText(legacy.field(answer).type)) {
            c.users_ = true;
            c.userCode_ = legacy.field(code);
            c.userPassword_ = legacy.field(password);
            c.userAnswer_ = legacy.field(answer);
        }
    }
    for (const GuardedField& g : step.guards) {
        const int n = sql.fieldNumber(g.field);
        if (n == 0 || sql.field(n).type != FieldType::Byte) {
            c.problems_.push_back(sql.prefix + ":" + std::string(g.field) + ": no BYTE field to guard");
            continue;
        }
        c.guards_.push_back({sql.field(n).offset, g});
    }
    return c;
}

bool RecordCopy::apply(const unsigned char* legacy, unsigned char* sql, std::string& reason) const {
    if (block_) {
        std::memcpy(sql, legacy, size_);
        return true;
    }
    // Cleared as the runtime clears a record: zeros, and blanks in the fixed-length texts.
    std::memset(sql, 0, size_);
    for (const auto& [offset, size] : blanks_) std::memset(sql + offset, ' ', size);

    for (const FieldOp& f : ops_) {
        switch (f.op) {
        case Op::Bytes:
            std::memcpy(sql + f.to.offset, legacy + f.from.offset, f.to.size);
            break;
        case Op::Text:
            writeText(sql, f.to, readText(legacy, f.from));
            break;
        case Op::Integer:
            if (!writeInteger(sql, f.to, readInteger(legacy, f.from))) {
                reason = "El valor de " + f.label + " no cabe en el campo";
                return false;
            }
            break;
        case Op::Decimal: {
            const core::Decimal v = core::Decimal::fromPacked(legacy + f.from.offset, f.from.digits, f.from.places);
            if (!v.toPacked(sql + f.to.offset, f.to.digits, f.to.places)) {
                reason = "El valor " + v.toString() + " de " + f.label + " no cabe en el campo";
                return false;
            }
            break;
        }
        case Op::Password: {
            const std::string_view clear = readText(legacy, f.from);
            writeText(sql, f.to, core::clip(clear).empty() ? std::string() : hashPassword(clear));
            break;
        }
        }
    }
    for (const Guard& g : guards_)
        if (!g.rule.allows(sql[g.offset])) sql[g.offset] = g.rule.fallback;
    // What is published lets nobody in: the user signs in once with it, to set a password of its own.
    if (publishedSecrets(legacy).any()) common::expirePublishedPassword(*reinterpret_cast<SecUsuML_Record*>(sql));
    return true;
}

RecordCopy::Published RecordCopy::publishedSecrets(const unsigned char* legacy) const {
    Published p;
    if (!users_ || !common::isDemonstrationUser(readText(legacy, userCode_))) return p;
    p.password = common::isPublishedPassword(readText(legacy, userPassword_));
    p.answer = common::isPublishedPassword(readText(legacy, userAnswer_));
    return p;
}

bool RecordCopy::holdsHash(std::uint32_t offset) const {
    return std::any_of(ops_.begin(), ops_.end(), [&](const FieldOp& f) { return f.op == Op::Password && f.to.offset == offset; });
}

bool RecordCopy::sameSecrets(const unsigned char* legacy, const unsigned char* stored) const {
    for (const FieldOp& f : ops_) {
        if (f.op != Op::Password) continue;
        const std::string_view clear = readText(legacy, f.from);
        const std::string_view hash = core::clip(readText(stored, f.to));
        if (core::clip(clear).empty() ? !hash.empty() : !passwordMatches(clear, hash)) return false;
    }
    return true;
}

}  // namespace trevaldo
