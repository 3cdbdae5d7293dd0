// Adding and writing back the records of an import, in batches.
#include "importer/TableWrites.h"

#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"

namespace sefrandel {
namespace {

// The first field rule the record breaks, with the rule's own message; empty when it breaks none.
std::string brokenRule(data::FileManager& access) {
    core::ErrorManager& errors = access.errors();
    const bool wasSilent = errors.isSilent();
    errors.silent(true);
    std::string message;
    const int fields = static_cast<int>(access.decl().fields.size());
    for (int f = 1; f <= fields; ++f) {
        if (access.ValidateField(f) != core::Benign) {
            access.ValidateFieldReport(f);  // silent: only keeps the rule's message
            message = errors.lastMessage();
            if (message.empty()) message = access.decl().fieldLabel(f);
            break;
        }
    }
    errors.silent(wasSilent);
    return message;
}

WriteResult write(data::FileManager& access, bool add) {
    WriteResult r;
    if (const int level = access.PrepareUse(data::UseTypeUses); level != core::Benign) {
        r.reason = "no se pudo abrir la tabla " + access.messageName();
        return r;
    }
    if (add) {
        if (std::string rule = brokenRule(access); !rule.empty()) {
            r.why = NotWritten::Rule;
            r.reason = std::move(rule);
            return r;
        }
    }
    data::File& file = access.file();
    const int rc = add ? file.add() : file.put();
    r.code = rc;
    if (rc == 0) {
        r.written = true;
        return r;
    }
    if (rc == core::DupKeyErr) {
        r.why = NotWritten::Present;
        return r;
    }
    r.why = NotWritten::Database;
    r.reason = core::errorText(rc);
    if (!file.errorText().empty()) r.reason += ": " + file.errorText();
    return r;
}

}  // namespace

Found fetchRecord(data::FileManager& access, const char* key, std::string& why) {
    if (access.FetchQuiet(key) == core::Benign) return Found::Yes;
    const data::File& file = access.file();
    const int rc = file.errorCode();
    if (rc == core::NoRecErr) return Found::No;
    why = core::errorText(rc);
    if (!file.errorText().empty()) why += ": " + file.errorText();
    return Found::Failed;
}

WriteResult addRecord(data::FileManager& access) { return write(access, true); }
WriteResult putRecord(data::FileManager& access) { return write(access, false); }

WriteBatch::WriteBatch(data::File& table, ImportReport* report, int size)
    : table_(table), report_(report), size_(size < 1 ? 1 : size) {
    begin();
}

WriteBatch::~WriteBatch() { commit(); }

void WriteBatch::begin() {
    count_ = 0;
    // Without a transaction every write commits on its own: slower, and as safe.
    open_ = table_.isOpen() && table_.logout() == 0;
    if (open_ && report_) report_->beginBatch();
}

bool WriteBatch::step() {
    if (++count_ < size_) return true;
    const bool committed = commit();
    begin();
    return committed;
}

bool WriteBatch::commit() {
    std::string why;
    const bool ready = !beforeCommit || beforeCommit(why);
    if (!open_) {
        // without a transaction each write stood on its own
        if (ended) ended(ready);
        return ready;
    }
    open_ = false;
    if (!ready) {
        refuse(why);
        return false;
    }
    if (table_.commit() != 0) {
        refuse(core::errorText(table_.errorCode()) + ": " + table_.errorText());
        return false;
    }
    if (report_) report_->batchCommitted();
    if (ended) ended(true);
    return true;
}

void WriteBatch::abandon(const std::string& reason) {
    if (open_) {
        open_ = false;
        refuse(reason);
    } else if (ended) {
        ended(false);
    }
    begin();
}

void WriteBatch::refuse(const std::string& reason) {
    table_.rollback();
    if (report_) report_->batchRefused(reason);
    if (ended) ended(false);
}

}  // namespace sefrandel
