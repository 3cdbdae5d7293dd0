// The electronic-invoice settings window: what it shows by the switch and the installation
// country, the test and production sections of service mode, database mode's connection and
// table names, and that nothing reaches the file or the globals unless the user saves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/FacturaElectronica.h"
#include "common/Settings.h"
#include "platform/core/Profile.h"
#include "tests/admin/catalogues/CatalogueFixture.h"

namespace {

using common::DCT;
using common::GLO;

class FacturaElectronica : public cattest::CatalogueTest {
protected:
    void SetUp() override {
        cattest::CatalogueTest::SetUp();
        if (IsSkipped()) return;
        seedCompany();
    }
    void write(const std::string& text) {
        std::ofstream(settingsFile()) << text;
    }
    std::string fileText() const {
        std::ifstream in(settingsFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string key(const char* section, const char* name) const {
        return core::getProfile(settingsFile(), section, name, "<none>");
    }
    bool privateFile() const {
        struct stat st {};
        return ::stat(settingsFile().c_str(), &st) == 0 && (st.st_mode & 0777) == 0600;
    }
    void run(const char* country) {
        DCT.PAISINSTALACION = country;
        catalogues::FacturaElectronicaConfig();
    }
};

const char* const ServiceSettings =
    "[Factura Electronica]\n"
    "Activa=1\n"
    "ModoPrueba=0\n"
    "tokenEmpresa=tok-prod\n"
    "tokenPassword=pass-prod\n"
    "Url=https://fe.example/prod\n"
    "Usuario=tienda\n"
    "Clave=clave-prod\n"
    "Email=prod@tienda.com\n"
    "Prefijo=FAC\n"
    "Desde=1\n"
    "Hasta=5000\n"
    "UltCorrelativo=120\n"
    "Prefijo_NC=NC\n"
    "UltCorrelativo_NC=7\n"
    "[Factura Electronica demo]\n"
    "tokenEmpresa=tok-demo\n"
    "tokenPassword=pass-demo\n"
    "Url=https://fe.example/demo\n"
    "Usuario=prueba\n"
    "Clave=clave-demo\n"
    "email=demo@tienda.com\n"
    "Prefijo=TST\n"
    "Desde=1\n"
    "Hasta=99\n"
    "UltCorrelativo=3\n";

TEST_F(FacturaElectronica, SwitchedOffBothGroupsHideAndSavingWritesOnlyTheSwitch) {
    GLO.MODOPRUEBA = 1;
    screen.inspect([](ui::Window& w) {
              EXPECT_EQ(w.title(), "Configuración de Facturación electrónica");
              EXPECT_FALSE(w.isShown("?GLO:MODOPRUEBA"));
              EXPECT_FALSE(w.isShown("?GROUP1"));
              EXPECT_FALSE(w.isShown("?GROUP2"));
              EXPECT_FALSE(w.isShown("?BTNCONFIG"));
          })
        .press("?OK")
        .yes();
    run("58");
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(fileText(), "[Factura Electronica]\nActiva=0\n");
    EXPECT_EQ(GLO.IMPELECTRONICA, 0);
    EXPECT_EQ(GLO.MODOPRUEBA, 0);
    const auto& asked = screen.messages().at(0).message;
    EXPECT_EQ(asked.text, "¿Desea salvar los valores modificados?");
    EXPECT_EQ(asked.caption, "Pregunta...");
    EXPECT_EQ(asked.icon, core::Icon::Question);
    EXPECT_EQ(asked.defaultButton, 2) << "No is preselected";
}

TEST_F(FacturaElectronica, ServiceModeShowsProductionAndTestSettingsInTurn) {
    write(ServiceSettings);
    screen
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.isShown("?GROUP1"));
            EXPECT_FALSE(w.isShown("?GROUP2"));
            EXPECT_TRUE(w.isShown("?GLO:MODOPRUEBA"));
            EXPECT_EQ(w.control("?GLO:TOKENEMPRESA").contents(), "tok-prod");
            EXPECT_EQ(w.control("?DCT:PREFIJOFACTELECT").contents(), "FAC");
            EXPECT_EQ(w.control("?DCT:ULTIMAFACTURAELECTRONICA_NC").contents().find("7") != std::string::npos, true);
            EXPECT_FALSE(w.isShown("?DCT:CORREOFACTELECT")) << "the e-mail is a test-mode field";
            EXPECT_FALSE(w.isShown("?DCT:CORREOFACTELECT:PROMPT"));
            for (const char* secret : {"?GLO:TOKENEMPRESA", "?GLO:TOKENPASSWORD", "?DCT:CLAVEFACTELECT"})
                EXPECT_TRUE(w.control(secret).isPassword()) << secret;
        })
        .press("?GLO:MODOPRUEBA")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?GLO:TOKENEMPRESA").contents(), "tok-demo");
            EXPECT_EQ(w.control("?DCT:CORREOFACTELECT").contents(), "demo@tienda.com");
            EXPECT_TRUE(w.isShown("?DCT:CORREOFACTELECT"));
        })
        .press("?GLO:MODOPRUEBA")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?GLO:URL").contents(), "https://fe.example/prod");
            EXPECT_FALSE(w.isShown("?DCT:CORREOFACTELECT"));
        })
        .press("?CANCEL");
    run("58");
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
}

TEST_F(FacturaElectronica, SavingInTestModeWritesTheTestSectionAsSecretsAndLeavesProductionAlone) {
    write(ServiceSettings);
    screen.press("?GLO:MODOPRUEBA")
        .type("?GLO:TOKENPASSWORD", "nuevo-secreto")
        .type("?DCT:HASTAFACTELECT", "150")
        .press("?OK")
        .yes();
    run("58");
    EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCompleted);
    EXPECT_EQ(key("Factura Electronica", "ModoPrueba"), "1");
    EXPECT_EQ(key("Factura Electronica demo", "tokenPassword"), "nuevo-secreto");
    EXPECT_EQ(key("Factura Electronica demo", "Hasta"), "150");
    EXPECT_EQ(key("Factura Electronica demo", "Prefijo_ND"), "");
    EXPECT_EQ(key("Factura Electronica", "tokenPassword"), "pass-prod") << "production untouched";
    EXPECT_EQ(key("Factura Electronica", "Hasta"), "5000");
    EXPECT_TRUE(privateFile()) << "passwords and tokens make the file private";
    // what the invoicing reads now
    EXPECT_EQ(GLO.IMPELECTRONICA, 1);
    EXPECT_EQ(GLO.MODOPRUEBA, 1);
    EXPECT_EQ(GLO.TOKENPASSWORD.str(), "nuevo-secreto");
    EXPECT_EQ(GLO.URL.str(), "https://fe.example/demo");
    EXPECT_EQ(DCT.HASTAFACTELECT, 150);
    EXPECT_EQ(DCT.CORREOFACTELECT.str(), "demo@tienda.com");
}

TEST_F(FacturaElectronica, CancelAndNoWriteNothingAndLeaveTheGlobalsAsTheyWere) {
    write(ServiceSettings);
    const std::string before = fileText();
    GLO.URL = "https://en-uso.example";
    DCT.ULTIMAFACTURAELECTRONICA = 118;
    for (const bool viaNo : {false, true}) {
        SCOPED_TRACE(viaNo ? "No" : "Cancelar");
        screen.type("?GLO:URL", "https://otro.example").press("?GLO:MODOPRUEBA").press("?GLO:IMPELECTRONICA");
        if (viaNo) screen.press("?OK").no();
        else screen.press("?CANCEL");
        run("58");
        EXPECT_EQ(core::GLOBALRESPONSE, core::RequestCancelled);
        EXPECT_EQ(fileText(), before);
        EXPECT_EQ(GLO.URL.str(), "https://en-uso.example");
        EXPECT_EQ(GLO.IMPELECTRONICA, 0);
        EXPECT_EQ(GLO.MODOPRUEBA, 0);
        EXPECT_EQ(DCT.ULTIMAFACTURAELECTRONICA, 118);
    }
}

const char* const SuiteDatabase =
    "[Sistemas]\n"
    "driver=MariaDB Unicode\n"
    "server=db.local\n"
    "database=empresa1\n"
    "user=ventas\n"
    "password=se;creta\n"
    "port=3306\n"
    "[Factura Electronica]\n"
    "Activa=1\n"
    "SQLSERVER=0\n"
    "Server=sql.fiscal\n"
    "Database=fe\n"
    "User=sa\n"
    "Password=fiscal1\n"
    "Driver=ODBC Driver 18 for SQL Server\n"
    "Port=1433\n";

TEST_F(FacturaElectronica, DatabaseModeUsesTheSuitesOwnDatabaseWhileTheSqlServerBoxIsClear) {
    write(SuiteDatabase);
    screen
        .inspect([](ui::Window& w) {
            EXPECT_TRUE(w.isShown("?GROUP2"));
            EXPECT_FALSE(w.isShown("?GROUP1"));
            EXPECT_FALSE(w.isShown("?GLO:MODOPRUEBA"));
            EXPECT_EQ(w.control("?DCT:SERVERCR").contents(), "db.local");
            EXPECT_EQ(w.control("?DCT:DATABASECR").contents(), "empresa1");
            for (const char* e : {"?DCT:SERVERCR", "?DCT:DATABASECR", "?DCT:USERCR", "?DCT:PASSWORDCR",
                                  "?DCT:DRIVERCR", "?DCT:PORTCR"})
                EXPECT_TRUE(w.control(e).isReadOnly()) << e << ": the suite's connection is not edited here";
            EXPECT_TRUE(w.control("?DCT:PASSWORDCR").isPassword());
        })
        .press("?OK")
        .yes();
    run("502");
    EXPECT_EQ(key("Factura Electronica", "SQLSERVER"), "0");
    EXPECT_EQ(key("Factura Electronica", "Server"), "sql.fiscal") << "the separate connection is not written";
    EXPECT_EQ(DCT.OWNERCR,
              "driver={MariaDB Unicode};Server=db.local;Database=empresa1;User=ventas;Password={se;creta};Port=3306");
    EXPECT_EQ(DCT.LINEACR.str(), "empresa1.linea");
    EXPECT_EQ(DCT.ENCABEZADOCR.str(), "empresa1.encabezado");
    EXPECT_EQ(DCT.OTROS_CARGOSCR.str(), "empresa1.otros_cargos");
    EXPECT_EQ(DCT.DATABASE_MYSQL, "empresa1");
}

TEST_F(FacturaElectronica, ASeparateSqlServerIsTypedHereAndItsConnectionIsNeverCutShort) {
    write(SuiteDatabase);
    const std::string server(100, 's');
    screen.press("?DCT:SQLSERVERCR")
        .inspect([](ui::Window& w) {
            EXPECT_EQ(w.control("?DCT:SERVERCR").contents(), "sql.fiscal");
            EXPECT_EQ(w.control("?DCT:DRIVERCR").contents(), "ODBC Driver 18 for SQL Server");
            EXPECT_FALSE(w.control("?DCT:SERVERCR").isReadOnly());
        })
        .type("?DCT:SERVERCR", server)
        .type("?DCT:PASSWORDCR", "fiscal{2}")
        .press("?OK")
        .yes();
    run("502");
    EXPECT_EQ(key("Factura Electronica", "SQLSERVER"), "1");
    EXPECT_EQ(key("Factura Electronica", "Server"), server);
    EXPECT_EQ(key("Factura Electronica", "Password"), "fiscal{2}");
    EXPECT_TRUE(privateFile());
    const std::string owner = "driver={ODBC Driver 18 for SQL Server};Server=" + server +
                              ";Database=fe;User=sa;Password={fiscal{2}}};Port=1433";
    EXPECT_GT(owner.size(), 128u);
    EXPECT_EQ(DCT.OWNERCR, owner);
    EXPECT_EQ(DCT.LINEACR.str(), "dbo.linea");
    EXPECT_EQ(DCT.ENCABEZADOCR.str(), "dbo.encabezado");
    EXPECT_EQ(DCT.OTROS_CARGOSCR.str(), "dbo.otros_cargos");
    EXPECT_EQ(DCT.SQLSERVERCR, 1);
}

TEST_F(FacturaElectronica, ADatabaseNameThatCannotNameTablesIsRefusedBeforeAnythingIsWritten) {
    std::string settings = SuiteDatabase;
    settings.replace(settings.find("database=empresa1"), 17, "database=emp.x`1");
    write(settings);
    const std::string before = fileText();
    screen.press("?GLO:IMPELECTRONICA").press("?GLO:IMPELECTRONICA").press("?OK").yes().press("?CANCEL");
    run("502");
    EXPECT_EQ(fileText(), before);
    EXPECT_TRUE(DCT.LINEACR.str().empty());
    EXPECT_TRUE(DCT.OWNERCR.empty());
    EXPECT_EQ(GLO.IMPELECTRONICA, 0);
    ASSERT_EQ(screen.messages().size(), 2u);
    EXPECT_EQ(screen.messages()[1].message.caption, "Mensaje de Error");
    EXPECT_NE(screen.messages()[1].message.text.find("emp.x`1"), std::string::npos);
}

// A save that cannot be made writes nothing at all (not the keys before the one that failed), says
// the true reason and leaves the globals as they were; the window stays open.
TEST_F(FacturaElectronica, ASaveThatFailsWritesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::function<void(ui::HeadlessScreen&)> edit;
        const char* reason;
    };
    const Case cases[] = {
        {"a value with a line break", [] {},
         [](ui::HeadlessScreen& s) {
             s.type("?GLO:TOKENEMPRESA", "tok-nuevo").type("?GLO:URL", "https://fe.example/prod\nActiva=0");
         },
         "el valor de la clave Url tiene un salto de línea"},
        {"a folder where the file goes",
         [this] {
             std::filesystem::rename(settingsFile(), folder() / "aside.ini");
             std::filesystem::create_directory(settingsFile());
         },
         [](ui::HeadlessScreen& s) { s.type("?GLO:TOKENEMPRESA", "tok-nuevo"); }, "en su lugar hay una carpeta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(ServiceSettings);
        const std::string before = fileText();
        GLO.IMPELECTRONICA = 0;
        GLO.TOKENEMPRESA = "en-uso";
        const std::size_t shown = screen.messages().size();
        c.edit(screen);
        screen.inspect([&](ui::Window&) { c.spoil(); })  // once the window has read the file
            .press("?OK")
            .yes()
            .inspect([](ui::Window& w) { EXPECT_EQ(w.title(), "Configuración de Facturación electrónica"); })
            .press("?CANCEL");
        run("58");
        ASSERT_EQ(screen.messages().size(), shown + 2);
        EXPECT_EQ(screen.messages().back().message.caption, "Mensaje de Error");
        EXPECT_EQ(screen.messages().back().message.text,
                  "No se pudo grabar la configuración de facturación electrónica en el archivo " +
                      settingsFile().string() + ": " + c.reason + ".|No se guardó ningún cambio.");
        EXPECT_EQ(GLO.IMPELECTRONICA, 0);
        EXPECT_EQ(GLO.TOKENEMPRESA.str(), "en-uso");
        if (std::filesystem::is_directory(settingsFile())) {
            std::filesystem::remove(settingsFile());
            std::filesystem::rename(folder() / "aside.ini", settingsFile());
        }
        EXPECT_EQ(fileText(), before) << "not one key written";
    }
}

TEST_F(FacturaElectronica, EnterMovesOnOnlyWhileAWindowOpenedWithInvoicingOnIsOpen) {
    write(ServiceSettings);
    screen.focus("?GLO:TOKENEMPRESA")
        .key(ui::EnterKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?GLO:TOKENPASSWORD")); })
        .press("?CANCEL");
    run("58");
    // switched off in the file: the next opening leaves Enter alone (GLO:ENTER is 0)
    write("[Factura Electronica]\nActiva=0\n");
    screen.focus("?GLO:IMPELECTRONICA")
        .key(ui::EnterKey)
        .inspect([](ui::Window& w) { EXPECT_EQ(w.focus(), w.feq("?GLO:IMPELECTRONICA")); })
        .press("?CANCEL");
    run("58");
}

TEST_F(FacturaElectronica, TheHiddenConfigurationListIsNotPartOfThisInstallation) {
    EXPECT_EQ(catalogues::BrwConfigFacElec(), core::RequestCancelled);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "Esta opción no está disponible en esta versión.");
    EXPECT_EQ(screen.messages()[0].message.caption, "Opción no disponible");
}

}  // namespace
