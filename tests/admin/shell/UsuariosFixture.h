// The users list and form's fixture: a company and two users, Ana Perez (a cashier with every
// right) and Luis Gomez (no cashier, collector COB1), each with a secret question; and what the
// cases ask of the stored users: whether a user or his cash register exists, and a copy made
// through the list.
#pragma once

#include <string>

#include "admin/shell/Usuarios.h"
#include "common/PasswordHash.h"
#include "dictionary/CashHistoryAgenda.h"
#include "dictionary/Security.h"
#include "tests/admin/shell/ShellFixture.h"

namespace shelltest {

template <Backend B>
class UsuariosFixture : public ShellFixture<B> {
protected:
    void SetUp() override {
        ShellFixture<B>::SetUp();
        if (this->IsSkipped()) return;
        this->seedCompany();
        this->addUser("ANA1", "secreta", [](SecUsuML_Record& S) {
            S.DESCRIP = "Ana Perez";
            S.ACCPRE = "Color";
            S.ACCRES = common::hashPassword("azul");
        });
        this->addUser("LUIS", "otraclave", [](SecUsuML_Record& S) {
            S.DESCRIP = "Luis Gomez";
            S.ACCPRE = "Ciudad";
            S.ACCRES = common::hashPassword("Caracas");
            S.VALCOBRADOR = "COB1";
            S.ACTUALIZACAJA = 0;
        });
    }

    static bool hasCashRegister(const std::string& code) {
        data::Access(CajaH).Open();
        data::file(CajaH).clear();
        data::record(CajaH).CODCAJA = code;
        const bool found = data::Access(CajaH).FetchQuiet("KEYCAJ01") == 0;
        data::Access(CajaH).Close();
        return found;
    }

    static bool exists(const std::string& code) {
        data::Access(SecUsuML).Open();
        data::file(SecUsuML).clear();
        data::record(SecUsuML).CODUSER = code;
        const bool found = data::Access(SecUsuML).FetchQuiet("KEYSEC01") == 0;
        data::Access(SecUsuML).Close();
        return found;
    }

    // Copies the user on row `row` of the list (by name) under `code`, leaving with `button`.
    void copyRow(int row, const std::string& code, const char* button = "?OKBUTTON") {
        this->screen.pickRow("?BROWSE:1", row).press("?BUTTON5");
        if (!code.empty()) this->screen.type("?GLO:COPIACODUSER", code);
        this->screen.press(button).press("?CLOSE");
        calvento::Usuarios();
    }
};

}  // namespace shelltest
