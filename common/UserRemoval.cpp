// The rule that keeps the suite with a user who can sign in and maintain users.
#include "common/UserRemoval.h"

#include <cassert>
#include <exception>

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

// User codes compare as the users table's key does: letter case and trailing blanks aside.
bool sameCode(const std::string& a, const std::string& b) {
    return core::upper1252(core::clip(core::fromUtf8Lossy(a))) == core::upper1252(core::clip(core::fromUtf8Lossy(b)));
}

// Whether the stored users give the right to maintain users to `code` alone.
bool onlyMaintainer(const std::string& code) {
    auto& access = data::Access(ASECUSUML);
    const auto& ASEC = data::record(ASECUSUML);
    access.Open();
    access.SetOrder(-1);
    bool himself = false, another = false;
    while (!another && access.Next() == core::Level::Benign) {
        if (ASEC.ACCEUSU != 1) continue;
        if (sameCode(ASEC.CODUSER.str(), code)) himself = true;
        else another = true;
    }
    access.Close();
    return himself && !another;
}

// The users who may maintain users, read in the transaction under way (through the second
// buffer's table, opened) with their rows held until it ends: another station's save of users
// reads them after this one's commit, so two saves never both count on the same holder. Failures
// are thrown.
int maintainers() {
    data::File& users = data::file(ASECUSUML);
    if (!users.driver()) throw data::DriverError(core::NotOpenErr, "la tabla de usuarios no está abierta");
    data::ScanRequest every;
    every.lock = true;
    const auto rows = users.driver()->scan(every);
    ASECUSUML_Record ASEC{};  // read aside: the buffer keeps what its window holds
    assert(users.size() == sizeof ASEC);  // a record is its fields end to end
    std::int64_t id = 0;
    int holders = 0;
    while (rows->next(reinterpret_cast<unsigned char*>(&ASEC), id))
        if (ASEC.ACCEUSU == 1) ++holders;
    return holders;
}

int failed(const std::string& text) {
    ui::error("Error actualizando el usuario. Error: " + text);
    return core::Notify;
}

}  // namespace

std::string userDeletionRefusal(const std::string& code, const std::string& signedIn) {
    if (!core::clip(signedIn).empty() && sameCode(code, signedIn))
        return "No se puede borrar el usuario con el que se inició la sesión.";
    if (onlyMaintainer(code)) return LastMaintainerDeleted;
    return {};
}

std::string userRightRefusal(const std::string& code, bool keepsRight) {
    if (!keepsRight && onlyMaintainer(code)) return LastMaintainerLosesRight;
    return {};
}

int keepingAMaintainer(const std::function<int()>& write, bool& tookLast) {
    tookLast = false;
    auto& access = data::Access(ASECUSUML);
    access.Open();
    // opened before the transaction: on MariaDB a table made meanwhile would commit it
    if (const int level = access.PrepareUse(); level != core::Benign) {
        access.Close();
        return level;
    }
    data::File& users = data::file(ASECUSUML);
    int level = core::Benign;
    if (users.logout() != 0) {
        level = failed(tableErrorText(users));
    } else {
        try {
            const int before = maintainers();
            level = write();
            // a database whose users nobody maintains (as an older one may be) is not refused
            if (level == core::Benign && before > 0 && maintainers() == 0) {
                tookLast = true;
                level = core::Notify;
            }
            if (level != core::Benign) {
                users.rollback();
            } else if (users.commit() != 0) {
                const std::string text = tableErrorText(users);
                users.rollback();
                level = failed(text);
            }
        } catch (const std::exception& e) {
            users.rollback();
            level = failed(e.what());
        }
    }
    access.Close();
    return level;
}

int deleteKeepingAMaintainer(bool ask, const std::function<int()>& remove, bool& tookLast) {
    tookLast = false;
    if (ask && data::Access(SecUsuML).errors().Throw(core::Msg::ConfirmDelete) != core::Benign) return core::Notify;
    auto& users = data::Relate(SecUsuML);
    if (const int level = users.Open(); level != core::Benign) return level;
    int level = users.PrepareDelete();
    if (level == core::Benign) level = keepingAMaintainer(remove, tookLast);
    users.Close();
    return level;
}

}  // namespace common
