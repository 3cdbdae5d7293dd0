// The rule that keeps the suite with a user who can sign in and maintain users.
#include "common/UserRemoval.h"

#include "dictionary/Security.h"
#include "platform/core/ErrorCodes.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"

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

}  // namespace

std::string userDeletionRefusal(const std::string& code, const std::string& signedIn) {
    if (!core::clip(signedIn).empty() && sameCode(code, signedIn))
        return "No se puede borrar el usuario con el que se inició la sesión.";
    if (onlyMaintainer(code))
        return "No se puede borrar el último usuario con acceso al mantenimiento de usuarios: nadie podría "
               "administrar los usuarios.";
    return {};
}

std::string userRightRefusal(const std::string& code, bool keepsRight) {
    if (!keepsRight && onlyMaintainer(code))
        return "No se puede quitar el acceso al mantenimiento de usuarios al último usuario que lo tiene: nadie "
               "podría administrar los usuarios.";
    return {};
}

}  // namespace common
