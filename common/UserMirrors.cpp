// The payroll and accounting programs' rows of the suite's users, kept with the users table.
#include "common/UserMirrors.h"

#include <cassert>

#include "common/CompanyRow.h"
#include "dictionary/Security.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/TableDriver.h"
#include "platform/ui/Messages.h"

namespace common {

namespace {

std::string upper(const std::string& utf8) { return core::upperUtf8(utf8); }

int failed(const std::string& text) {
    ui::error("Error actualizando el usuario en nómina y contabilidad. Error: " + text);
    return core::Notify;
}

}  // namespace

bool fitsPayroll(const std::string& code) { return core::clip(core::fromUtf8Lossy(code)).size() <= PayrollCodeLength; }

bool tooLongForPayroll(const std::string& password) {
    return core::clip(core::fromUtf8Lossy(password)).size() > PayrollPasswordLength;
}

bool fetchMirror(data::FileManager& access, const char* key) {
    if (access.FetchQuiet(key) == core::Benign) return true;
    const int code = access.file().errorCode();
    if (code == 0 || code == core::NoRecErr) return false;
    throw data::DriverError(code, tableErrorText(access.file()));
}

void writeMirror(data::File& f, bool found) {
    if ((found ? f.put() : f.add()) != 0) throw data::DriverError(f.errorCode(), tableErrorText(f));
}

MirrorRows mirrorRows(const std::string& code) {
    MirrorRows rows;
    if (fitsPayroll(code)) {
        data::file(KyNomSec).clear();
        data::record(KyNomSec).CODUSER = upper(code);
        rows.payroll = fetchMirror(data::Access(KyNomSec), "KEYSEC01");
    }
    data::file(JDCONUSU).clear();
    data::record(JDCONUSU).CODUSU = upper(code);
    rows.accounting = fetchMirror(data::Access(JDCONUSU), "KEYPWD01");
    return rows;
}

void mirrorPassword(const std::string& code, const std::string& password) {
    const std::string clave = upper(password);
    if (fitsPayroll(code)) {
        data::file(KyNomSec).clear();
        data::record(KyNomSec).CODUSER = upper(code);
        if (fetchMirror(data::Access(KyNomSec), "KEYSEC01")) {
            // the caller refused a longer password: the payroll row is never given a cut one
            assert(!tooLongForPayroll(password));
            data::record(KyNomSec).CLAVE = clave;
            writeMirror(data::file(KyNomSec), true);
        }
    }
    data::file(JDCONUSU).clear();
    data::record(JDCONUSU).CODUSU = upper(code);
    if (fetchMirror(data::Access(JDCONUSU), "KEYPWD01")) {
        data::record(JDCONUSU).CLAVEUSU = clave;
        writeMirror(data::file(JDCONUSU), true);
    }
}

int writeWithMirrors(const std::function<void()>& mirrors, const std::function<int()>& user) {
    data::File& users = data::file(SecUsuML);
    if (users.logout() != 0) return failed(tableErrorText(users));
    try {
        mirrors();
    } catch (const data::DriverError& e) {
        users.rollback();
        return failed(e.what());
    }
    if (const int level = user(); level != core::Benign) {
        users.rollback();
        return level;
    }
    if (users.commit() != 0) {
        const std::string text = tableErrorText(users);
        users.rollback();
        return failed(text);
    }
    return core::Benign;
}

}  // namespace common
