// Nested transactions over savepoints and identifier quoting, common to both dialects.
#include "platform/data/sql/Connection.h"

namespace data::sql {

void Connection::begin() {
    if (depth_ == 0) {
        beginOuter();
    } else {
        exec("SAVEPOINT tel_sp" + std::to_string(depth_));
    }
    ++depth_;
}

void Connection::commit() {
    if (depth_ == 0) return;
    --depth_;
    if (depth_ == 0) {
        try {
            commitOuter();
        } catch (...) {
            // a refused commit may leave the transaction open (SQLite does): nothing of it stays
            try {
                rollbackOuter();
            } catch (...) {
                // already undone by the database, or the connection is gone
            }
            throw;
        }
    } else {
        exec("RELEASE SAVEPOINT tel_sp" + std::to_string(depth_));
    }
}

void Connection::rollback() {
    if (depth_ == 0) return;
    --depth_;
    if (depth_ == 0) {
        rollbackOuter();
    } else {
        const std::string sp = "tel_sp" + std::to_string(depth_);
        exec("ROLLBACK TO SAVEPOINT " + sp);
        exec("RELEASE SAVEPOINT " + sp);
    }
}

namespace {
std::function<void(std::string_view)> gTrace;
}

void setStatementTrace(std::function<void(std::string_view sql)> trace) { gTrace = std::move(trace); }

void traceStatement(std::string_view sql) {
    if (gTrace) gTrace(sql);
}

bool validIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '$';
        if (!ok) return false;
    }
    return true;
}

std::string quote(Dialect d, std::string_view name) {
    const char q = d == Dialect::MariaDb ? '`' : '"';
    std::string out;
    out.reserve(name.size() + 2);
    out += q;
    out += name;
    out += q;
    return out;
}

}  // namespace data::sql
