// The module libraries' entries: INIT and KILL in their order, the stand-ins of their windows, and
// a procedure installed in place of its stand-in.
#include <gtest/gtest.h>

#include "common/ModuleLibraries.h"
#include "platform/services/Procedures.h"
#include "platform/ui/HeadlessScreen.h"

namespace {

class Modules : public ::testing::Test {
protected:
    void SetUp() override { services::clearProcedures(); }
    void TearDown() override { services::clearProcedures(); }
};

TEST_F(Modules, LibrariesAreInitialisedAndKilledInTheirOrder) {
    std::vector<std::string> order;
    for (const auto& lib : common::moduleLibraries()) {
        for (const char* entry : {":INIT", ":KILL"})
            services::install(lib.name + entry, [&order, n = lib.name + entry](const services::ProcedureArgs&) {
                order.push_back(n);
                return 0L;
            });
    }
    common::installModuleStandIns();
    core::ErrorManager errors;
    services::IniManager ini;
    common::initModules(errors, ini);
    EXPECT_EQ(services::moduleErrors(), &errors);
    common::killModules();
    EXPECT_EQ(services::moduleIni(), nullptr);
    const std::vector<std::string> libs = {"QORGLOBAL", "QORBANCOS", "QORCOMPRAS", "QORCXC", "QORCXP",
                                           "QORINVENTARIO", "QORPROCESOS", "QORREPORTES", "QORVENTAS",
                                           "QORCONSULTAS", "QORCONTABILIZAR", "QORCAJA", "QORVENTASPOS"};
    std::vector<std::string> expected;
    for (const auto& l : libs) expected.push_back(l + ":INIT");
    for (const auto& l : libs) expected.push_back(l + ":KILL");
    EXPECT_EQ(order, expected);
}

TEST_F(Modules, AMissingModulesWindowSaysSoAndTheCashRegisterStaysAsItWas) {
    ui::HeadlessScreen screen;
    common::installModuleStandIns();
    services::call("CLIENTES_BRW");
    EXPECT_EQ(common::APERTURARCERRARCAJA("APE", "ADMIN"), 0);
    ASSERT_EQ(screen.messages().size(), 2u);
    // the option is missing, never named by its library or procedure
    EXPECT_EQ(screen.messages()[0].message.text, "Esta opción no está disponible en esta versión.");
    EXPECT_EQ(screen.messages()[1].message.caption, "Mensaje al usuario");
    EXPECT_EQ(common::libraryOf("PROCESOS"), "QORREPORTES");
}

TEST_F(Modules, AnInstalledProcedureReplacesItsStandInWhateverTheCaseOfItsName) {
    ui::HeadlessScreen screen;
    services::install("procesos", [](const services::ProcedureArgs& a) { return std::stol(a.at(0)) * 2; });
    common::installModuleStandIns();
    EXPECT_EQ(services::call("PROCESOS", {"21"}), 42);
    EXPECT_EQ(services::call("NADA"), 0);
    EXPECT_EQ(screen.messages().at(0).message.text, "Esta opción no está disponible en esta versión.");
}

TEST_F(Modules, AWindowNotBuiltYetSaysSoUntilItsWindowIsInstalled) {
    ui::HeadlessScreen screen;
    services::install("Hecha", [](const services::ProcedureArgs&) { return 7L; });
    for (const char* name : {"Hecha", "Pendiente"}) services::installNotBuiltYet(name);
    common::installModuleStandIns();
    EXPECT_FALSE(services::isStandIn("hecha")) << "a window installed first stays";
    EXPECT_EQ(services::call("Hecha"), 7);
    EXPECT_TRUE(services::isStandIn("PENDIENTE"));
    EXPECT_TRUE(services::isStandIn("CLIENTES_BRW")) << "a module's window";
    EXPECT_TRUE(services::isStandIn("NADA")) << "nothing installed";
    EXPECT_EQ(services::call("Pendiente"), 0);
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.text, "Esta opción no está disponible en esta versión.");
    services::install("pendiente", [](const services::ProcedureArgs&) { return 8L; });
    EXPECT_FALSE(services::isStandIn("Pendiente")) << "the window built replaces its stand-in";
    EXPECT_EQ(services::call("Pendiente"), 8);
}

TEST_F(Modules, TheProceduresBuiltAreListedWithoutTheStandIns) {
    services::install("Hecha", [](const services::ProcedureArgs&) { return 7L; });
    services::installNotBuiltYet("Pendiente");
    services::installStandIn("Prestada", [](const services::ProcedureArgs&) { return 0L; });
    services::installDefault("Propia", [](const services::ProcedureArgs&) { return 1L; });
    EXPECT_EQ(services::builtProcedures(), (std::vector<std::string>{"HECHA", "PROPIA"}));
    services::install("pendiente", [](const services::ProcedureArgs&) { return 8L; });
    EXPECT_EQ(services::builtProcedures(), (std::vector<std::string>{"HECHA", "PENDIENTE", "PROPIA"}))
        << "the window built replaces its stand-in";
}

}  // namespace
