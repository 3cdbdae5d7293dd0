// The expiry rule of a user's password and the treatment of the published demonstration password.
#include "common/PasswordExpiry.h"

#include "platform/core/Language.h"
#include "platform/core/Text1252.h"

namespace common {

bool passwordExpired(const SecUsuML_Record& SEC, std::int32_t today) {
    if (SEC.VENCE != 1) return false;
    return SEC.CONTADORVENCE >= MaxPasswordDeferrals || today >= SEC.FECCLAVE + SEC.DIASVENCE;
}

const char* samePasswordRefused() {
    return core::inLanguage("La nueva clave debe ser distinta de la clave que ha expirado.",
                            "The new password must differ from the password that has expired.");
}

bool isDemonstrationUser(std::string_view code) {
    return core::upper1252(core::clip(code)) == UsuarioDemostracion;
}

bool isPublishedPassword(std::string_view secret) {
    return core::upper1252(core::clip(secret)) == core::upper1252(ClaveDemostracionPublicada);
}

void expirePublishedPassword(SecUsuML_Record& SEC) {
    SEC.VENCE = 1;
    SEC.DIASVENCE = DiasVenceDemostracion;
    SEC.FECCLAVE = 0;
    SEC.CONTADORVENCE = MaxPasswordDeferrals;
    SEC.ACCPRE = "";
    SEC.ACCRES = "";
}

}  // namespace common
