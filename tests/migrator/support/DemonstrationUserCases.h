// The migration of a legacy installation whose demonstration user still holds the published
// password or secret answer: that user arrives as a new installation's seeded user (its password
// run out, no secret question or answer) and the run's log says so; the other users arrive as they
// were. Included by the SQLite and the MariaDB test programs.
#pragma once

#include <sstream>

#include "dictionary/Security.h"
#include "migrator/PasswordHash.h"
#include "tests/migrator/support/MigrationFixture.h"

namespace trevaldo::testing {

template <typename B>
class DemonstrationUserMigration : public Migration<B> {};
TYPED_TEST_SUITE_P(DemonstrationUserMigration);

TYPED_TEST_P(DemonstrationUserMigration, ThePublishedPasswordArrivesExpiredAndTheLogSaysSo) {
    auto user = [](const char* code, const char* clave, const char* answer) {
        auto r = cleared(SecUsuML_Tps);
        satisfyRules(SecUsuML_Tps, r);
        r.CODUSER = code;
        r.DESCRIP = std::string("Usuario ") + code;
        r.CLAVE = clave;
        r.ACCPRE = "KAVP";
        r.ACCRES = answer;
        r.VENCE = 0;
        r.ACCADMYUX = 1;
        return r;
    };
    // the legacy portal seeded the question and its answer with the demonstration password
    this->legacy->write(SecUsuML_Tps, {user("ANA", "KAVP", "KAVP"), user("KAVP", "kavp", "KAVP")});
    this->legacy->completeWithEmptyFiles();
    ui::HeadlessScreen s;
    this->scriptRun(s, 1);
    ASSERT_EQ(0, this->runProgram(s));
    EXPECT_EQ((std::vector<std::string>{"SecUsuML_Tps", "2", "2", "0", "0", "0", "0", "Completo"}),
              this->countsOf("SecUsuML_Tps"));

    const auto users = this->rows(SecUsuML);
    ASSERT_EQ(2u, users.size());
    for (const SecUsuML_Record& SEC : users) {
        SCOPED_TRACE(SEC.CODUSER.str());
        EXPECT_TRUE(passwordMatches("KAVP", SEC.CLAVE.raw())) << "the password as it was, to be changed";
        if (SEC.CODUSER.str() == "KAVP") {
            EXPECT_EQ(1, SEC.VENCE.get());
            EXPECT_EQ(5, SEC.CONTADORVENCE.get()) << "no deferral left";
            EXPECT_EQ(0, SEC.FECCLAVE.get());
            EXPECT_EQ(90, SEC.DIASVENCE.get());
            EXPECT_TRUE(SEC.ACCPRE.empty());
            EXPECT_TRUE(SEC.ACCRES.empty());
        } else {
            EXPECT_EQ(0, SEC.VENCE.get()) << "only the demonstration user";
            EXPECT_EQ("KAVP", SEC.ACCPRE.str());
            EXPECT_TRUE(passwordMatches("KAVP", SEC.ACCRES.raw()));
        }
    }
    std::vector<std::string> said;
    std::istringstream log(this->logText());
    for (std::string line; std::getline(log, line);)
        if (line.find("usuario de demostración") != std::string::npos) said.push_back(line);
    ASSERT_EQ(1u, said.size()) << this->logText();
    EXPECT_NE(std::string::npos, said[0].find("SecUsuML_Tps: "));
    EXPECT_NE(std::string::npos, said[0].find("=KAVP")) << said[0];
    EXPECT_NE(std::string::npos, said[0].find("la clave y la respuesta secreta publicadas")) << said[0];
    EXPECT_NE(std::string::npos, said[0].find("clave vencida y sin pregunta secreta")) << said[0];
}

REGISTER_TYPED_TEST_SUITE_P(DemonstrationUserMigration, ThePublishedPasswordArrivesExpiredAndTheLogSaysSo);

}  // namespace trevaldo::testing
