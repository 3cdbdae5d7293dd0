// Cases of the seeding of an empty database, for every backend the including file names in
// PortalBackends.
#pragma once

#include <set>

#include "portal/Login.h"
#include "tests/portal/PortalFixture.h"
#include "tests/support/SeededRows.h"

#ifdef TEL_HAVE_CALVENTO
#include <unistd.h>

#include <cstdlib>

#include "admin/shell/ProgramMain.h"
#include "common/HandOver.h"
#endif

namespace ordanel::testing {

template <typename B>
class PortalSeeding : public PortalFixture<B> {
protected:
    // Runs `attempt` on a new installation and again, on another new one, once the first sign-in
    // has set a password of the user's own; `attempt` gets the password the seeded user then has.
    template <class Attempt>
    void onANewInstallationAndAfterTheFirstChange(Attempt attempt) {
        for (const bool firstChangeMade : {false, true}) {
            SCOPED_TRACE(firstChangeMade ? "after the first sign-in" : "on a new installation");
            this->startSeededAsNew();
            if (firstChangeMade) {
                this->firstSignIn();
                ASSERT_EQ(1, RunLogin());
            }
            attempt(std::string(firstChangeMade ? "PROPIA7" : "KAVP"));
            this->TearDown();
            this->SetUp();
        }
    }
#ifdef TEL_HAVE_CALVENTO
    // Ends the portal's run, so that the administrative program starts on the database the portal
    // seeded.
    void leaveThePortal() {
        ProgramEnd();
        this->started_ = false;
    }
    // The demonstration user holds the password "Propia7" it set, as of today, in the users table
    // and in the payroll and accounting programs' copies.
    void expectOwnPasswordSet() {
        const SecUsuML_Record SEC = this->user("KAVP");
        EXPECT_TRUE(common::passwordMatches("PROPIA7", SEC.CLAVE.str()));
        EXPECT_EQ(0, SEC.CONTADORVENCE.get());
        EXPECT_EQ(core::today(), SEC.FECCLAVE.get());
        EXPECT_EQ((std::pair<std::string, std::string>{"PROPIA7", "PROPIA7"}), this->mirrorPasswords("KAVP"));
    }
    // Runs the administrative program in the portal's folder, where the settings are; its result.
    int runCalvento(std::optional<common::HandOver> handOver = std::nullopt) {
        const auto saved = std::filesystem::current_path();
        std::filesystem::current_path(this->folder_);
        struct Back {
            std::filesystem::path p;
            ~Back() { std::filesystem::current_path(p); }
        } back{saved};
        return calvento::ProgramMain(std::move(handOver));
    }
    // Runs it as the portal starts it for a signed-in user: the user code and password written to
    // its standard input, the marker in its environment, both read by the program's start.
    int runCalventoHandedOver(const std::string& code, const std::string& clave) {
        int fds[2];
        EXPECT_EQ(0, ::pipe(fds));
        const std::string bytes = common::encodeHandOver({code, clave});
        EXPECT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fds[1], bytes.data(), bytes.size()));
        ::close(fds[1]);
        ::setenv(common::HandOverVariable, common::HandOverOnStdin, 1);
        auto handed = common::takeHandOver(fds[0]);
        ::close(fds[0]);
        EXPECT_TRUE(handed.has_value()) << "the program read the hand-over";
        return runCalvento(std::move(handed));
    }
#endif
};
TYPED_TEST_SUITE(PortalSeeding, PortalBackends);

// Someone at a station who knows only what is published about the demonstration user, at
// "¿Olvidó su clave?": whenever the secret question waits, answers "KAVP" and sets a password of
// his own, and gives up when it is refused. Each step is played by the window of its title when
// that window waits, whatever the script does meanwhile; played() tells how far he got.
class PublishedAnswer {
public:
    struct Step {
        std::string window;
        ui::Input input;
    };
    static ui::Input type(std::string control, std::string text) {
        ui::Input in;
        in.kind = ui::Input::Kind::Type;
        in.name = std::move(control);
        in.text = std::move(text);
        return in;
    }
    static ui::Input press(std::string control) {
        ui::Input in;
        in.kind = ui::Input::Kind::Press;
        in.name = std::move(control);
        return in;
    }

    PublishedAnswer(ui::HeadlessScreen& screen, std::vector<Step> steps) : screen_(screen), steps_(std::move(steps)) {
        screen_.watch([this](ui::Window& w) {
            if (played_ == steps_.size() || w.title() != steps_[played_].window) return false;
            w.take(steps_[played_++].input);
            return true;
        });
    }
    ~PublishedAnswer() { screen_.watch({}); }
    PublishedAnswer(const PublishedAnswer&) = delete;
    PublishedAnswer& operator=(const PublishedAnswer&) = delete;
    std::size_t played() const { return played_; }

private:
    ui::HeadlessScreen& screen_;
    std::vector<Step> steps_;
    std::size_t played_ = 0;
};

// The country's fields of company row 1 after seeding with installation country `pais`.
struct CountryRow {
    std::string pais, IDFISCAL, MONEDA, IDFISCAL2, NOMBREMONEDA, IDIMPUESTO, IMPPOR, NOMDETDIR1, NOMDETDIR3;
};

TYPED_TEST(PortalSeeding, SeedsCompanyRowOneWithTheDefaultsOfEachInstallationCountry) {
    const std::vector<CountryRow> cases = {
        {"58", "R.I.F.", "Bolívares", "N.I.T.", "Bs. F.", "I.V.A.", "12", "Estado:", "Municipio:"},
        {"57", "R.U.T.", "Peso ($)", "N.I.T.", "Peso ($)", "I.V.A.", "16", "Estado:", "Municipio:"},
        {"507", "R.U.C.", "Balboa", "N.I.T.", "Balboa", "ITBMS", "7", "Provincia:", "Corregimiento:"},
        {"52", "R.I.F.", "Peso ($)", "CURP", "Peso ($)", "I.V.A.", "16", "Estado:", "Municipio:"},
        {"51", "R.U.C.", "Sol", "N.I.T.", "Sol", "I.G.V.", "18", "Estado:", "Municipio:"},
        {"504", "R.T.N.", "Lempira", "N.I.T.", "Lempira", "I.S.V.", "15", "Estado:", "Municipio:"},
        {"503", "N.I.T.", "US Dolar", "N.I.T.", "US Dolar", "I.V.A.", "13", "Estado:", "Municipio:"},
        {"809", "R.N.C.", "PESO", "R.N.C.", "PESO", "ITBIS", "18", "Estado:", "Municipio:"},
        {"505", "R.U.C.", "CORDOBA", "R.U.C.", "CORDOBA", "I.V.A.", "15", "Estado:", "Municipio:"},
        // a blank country, or one outside the table, names nothing of its own
        {"", "", "", "", "", "I.V.A.", "12", "Estado:", "Municipio:"},
        {"593", "", "", "", "", "I.V.A.", "12", "Estado:", "Municipio:"},
    };
    this->writeCredentials();
    this->start();
    for (const CountryRow& c : cases) {
        SCOPED_TRACE("pais " + c.pais);
        ParameML_Record PAR{};
        data::clearRecord(ParameML.decl(), reinterpret_cast<unsigned char*>(&PAR));
        DefaultsParametros(PAR, c.pais, core::dateFromYmd(2024, 6, 15));
        EXPECT_EQ(c.IDFISCAL, PAR.IDFISCAL.str());
        EXPECT_EQ(c.MONEDA, PAR.MONEDA.str());
        EXPECT_EQ(c.IDFISCAL2, PAR.IDFISCAL2.str());
        EXPECT_EQ(c.NOMBREMONEDA, PAR.NOMBREMONEDA.str());
        EXPECT_EQ(c.IDIMPUESTO, PAR.IDIMPUESTO.str());
        EXPECT_EQ(core::Decimal::parse(c.IMPPOR).value(), PAR.IMPPOR.get());
        EXPECT_EQ(c.NOMDETDIR1, PAR.NOMDETDIR1.str());
        EXPECT_EQ(c.NOMDETDIR3, PAR.NOMDETDIR3.str());
    }
}

TYPED_TEST(PortalSeeding, ClosingDateIsTheLastDayOfThePreviousMonth) {
    ParameML_Record PAR{};
    DefaultsParametros(PAR, "58", core::dateFromYmd(2024, 3, 1));
    EXPECT_EQ(core::dateFromYmd(2024, 2, 29), PAR.FECCIERRE.get());
    DefaultsParametros(PAR, "58", core::dateFromYmd(2023, 3, 31));
    EXPECT_EQ(core::dateFromYmd(2023, 2, 28), PAR.FECCIERRE.get());
    DefaultsParametros(PAR, "58", core::dateFromYmd(2024, 1, 10));
    EXPECT_EQ(core::dateFromYmd(2023, 12, 31), PAR.FECCIERRE.get());
}

TYPED_TEST(PortalSeeding, AnEmptyDatabaseGetsRowOneAndTheDemonstrationUserInTheThreeUsersTables) {
    this->startSeededAsNew("57");

    const auto company = this->rows(ParameML);
    ASSERT_EQ(1u, company.size());
    const ParameML_Record& PAR = company[0];
    EXPECT_EQ(1, PAR.CONTROL.get());
    EXPECT_EQ("Empresa para Demostración", PAR.NOMBRE.str());
    EXPECT_EQ("R.U.T.", PAR.IDFISCAL.str());
    EXPECT_EQ("@n-12.2", PAR.MASKDECCANT.str());
    EXPECT_EQ(1, PAR.NROINIFAC.get());
    EXPECT_EQ(1.0, PAR.NRONC_CONTRI.get());
    EXPECT_EQ(core::Decimal(1000), PAR.FACTORCONVERSION.get());
    EXPECT_EQ("Observación 10", PAR.NOMOBSERV10.str());
    EXPECT_EQ(80, PAR.DESAMP10.get());
    EXPECT_EQ(60, PAR.LNGOBS01.get());

    const auto users = this->rows(SecUsuML);
    ASSERT_EQ(1u, users.size());
    const SecUsuML_Record& SEC = users[0];
    EXPECT_EQ("KAVP", SEC.CODUSER.str());
    EXPECT_EQ("Usuario Demostracion", SEC.DESCRIP.str());
    // the password is stored as a hash, never as typed; a published answer would be a published
    // password, so there is no secret question and no answer
    EXPECT_NE("KAVP", SEC.CLAVE.str());
    EXPECT_TRUE(common::passwordMatches("kavp", SEC.CLAVE.str()));
    EXPECT_EQ("", SEC.ACCPRE.str());
    EXPECT_EQ("", SEC.ACCRES.str());
    EXPECT_EQ(1, SEC.ACCADMYUX.get());
    EXPECT_EQ(1, SEC.ACCCONTAB.get());
    EXPECT_EQ(1, SEC.ACCNOMYUX.get());
    EXPECT_EQ(1, SEC.ACCEUSU.get());
    EXPECT_EQ(1, SEC.ACCBANCOS.get());
    // the published password must be changed at the first sign-in: expired, deferrals used up
    EXPECT_EQ(1, SEC.VENCE.get());
    EXPECT_EQ(5, SEC.CONTADORVENCE.get());
    EXPECT_EQ(90, SEC.DIASVENCE.get());
    EXPECT_EQ(0, SEC.SOLOFAC.get());
    EXPECT_EQ(130, SEC.ZOMMRPTDEFAULT.get());
    EXPECT_EQ("Contribuyente", SEC.CLIRAPTIPOCLIENT.str());

    const auto payroll = this->rows(KyNomSec);
    ASSERT_EQ(1u, payroll.size());
    EXPECT_EQ("KAVP", payroll[0].CODUSER.str());
    EXPECT_EQ("USUARIO DE PRUEBA", payroll[0].DESCRIP.str());
    EXPECT_EQ("KAVP", payroll[0].CLAVE.str()) << "the payroll program reads its passwords as typed";
    EXPECT_EQ(std::string(29, '1'), payroll[0].OPCIONMENU.str());
    EXPECT_EQ(core::today(), payroll[0].FECHA.get());
    std::vector<int> tipos;
    for (const auto& r : this->rows(KyNomCse)) tipos.push_back(r.CODTIP.get());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), tipos);

    const auto accounting = this->rows(JDCONUSU);
    ASSERT_EQ(1u, accounting.size());
    EXPECT_EQ("KAVP", accounting[0].CODUSU.str());
    EXPECT_EQ("KAVP", accounting[0].CLAVEUSU.str());
    EXPECT_EQ(9, accounting[0].NIVELUSU.get());
    EXPECT_EQ(1, accounting[0].CONCILIACION.get());
    EXPECT_TRUE(this->screen.messages().empty());
}

// Every value the seeding writes, row by row: company row 1 (country "58"), the first user's
// flags and defaults, the payroll user with its three rows and the accounting user. Every field
// the rules do not name is empty in each of them.
TYPED_TEST(PortalSeeding, EverySeededRowHoldsTheValuesTheRulesNameAndNothingElse) {
    using testsupport::SeededRow;
    this->startSeededAsNew("58");

    SeededRow company = {
        {"IDIMPUESTO", "I.V.A."}, {"NOMDETDIR1", "Estado:"}, {"NOMDETDIR2", "Ciudad:"}, {"NOMDETDIR3", "Municipio:"},
        {"IMPPOR", "12"},         {"IDFISCAL", "R.I.F."},    {"MONEDA", "Bolívares"},  {"IDFISCAL2", "N.I.T."},
        {"NOMBREMONEDA", "Bs. F."}, {"CONTROL", "1"},        {"NOMBRE", "Empresa para Demostración"},
        {"TITPRECIO1", "Mayor"},  {"TITPRECIO2", "Detal"},   {"TITPRECIO3", "Empleado"}, {"CAT1", "1"},
        {"NOMCAT1", "Departamento"}, {"NOMCAT2", "Grupo"},   {"NOMCAT3", "Linea"},     {"DIASVEN", "30"},
        {"MASKDECCANT", "@n-12.2"}, {"PVPMENOR", "3"},       {"PRECIOVENTAD", "3"},    {"FACTORCONVERSION", "1000"},
        {"RECONVERSION", "0"},    {"MULTIPLICA_DIVIDE", "*"}, {"USACAMPOSADD", "0"},   {"NOMBRETABLAADIC", "Vehiculos"},
        {"NOMCAMPFEC01", "Fecha 1"}, {"NOMCAMPFEC02", "Fecha 2"}, {"NOMCAMPNUM01", "Número 1"},
        {"NOMCAMPNUM02", "Número 2"}, {"ACTIVIDADAUTOMOTRIZ", "0"}, {"USAOPERACIONES", "0"}, {"OPEROBLIGA", "0"},
        {"NROINIATRIBUTOS", "0"},
    };
    for (const char* counter :
         {"NROINIFAC", "NROINIPRE", "NROINIDEV", "NROINIREC", "NROININC", "NROININD", "NROINITRA", "NROINIDES",
          "NROINICAR", "NROINIAJU", "NROINITRAS", "NROFACESP", "NROINIODC", "NROINISOL", "NROINIBANCHE",
          "NROINIBANDEP", "NROINIBANND", "NROINIBANNC", "NRORETIMP", "CONTADORCAJA", "CONTCIERREDIA", "NROPEDCLI",
          "NRO_NC_DEV_VENTAS", "NROPAGOCXP", "NRO_ND_DEV_COMPRAS", "NRORETIMPISLR", "NROFAC_CONFIN", "NRONC_CONFIN",
          "NROFAC_CONTRI", "NRONC_CONTRI"})
        company[counter] = "1";
    for (int i = 1; i <= 6; ++i) company["NOMCAMPTEX0" + std::to_string(i)] = "Texto " + std::to_string(i);
    for (int i = 2; i <= 5; ++i) company["VERCAMPTEXTADD0" + std::to_string(i)] = "0";
    for (int i = 1; i <= 10; ++i) {
        const std::string nn = (i < 10 ? "0" : "") + std::to_string(i);
        company["NOMOBSERV" + nn] = "Observación " + nn;
        company["DESAMP" + nn] = "80";
        company["LNGOBS" + nn] = "60";
    }
    const core::Ymd today = core::ymdFromDate(core::today());
    company["FECCIERRE"] = std::to_string(core::dateFromYmd(today.year, today.month, 1) - 1);
    const auto rows1 = this->rows(ParameML);
    ASSERT_EQ(1u, rows1.size());
    testsupport::expectSeededRecord(ParameML.decl(), reinterpret_cast<const unsigned char*>(&rows1[0]), company,
                                    "company row 1");

    // The first user: the 117 flags set to 1 and the 10 set to 0 by the first user's routine, the
    // accounting right set with the user, the defaults, and the two values the users table's rules
    // require that the routine leaves blank (detail level "Basico", appointment type 1); the
    // password is a hash of the demonstration password, and the secret question and answer are
    // empty.
    static const std::vector<std::string> ones = {
        "ACCEUSU", "ACCECON", "ACCEFOR", "ACCECIE", "ACCGAVETA", "ACCARC", "ACCFAC", "ACCCXC", "ACCCOM", "ACCCXP",
        "ACCBAN", "ACCAJU", "ACTCLIENTE", "CREACLIENTE", "VERESTA", "VERPRODUCTO", "REIMPRIMEULT", "ACTVENDEDOR",
        "ACTDEPOSITO", "ACTPRECIO", "ACTDESCTOPAR", "ACTAMPLIAR", "ACTEXISTENCIAS", "ACTDESCTOGLOBAL", "ACTCREDITO",
        "ACTDIASVENC", "ACTESPERA", "ACTPRECIOSER", "ACTFACEXI", "ACTFACCXC", "ACTNDCXC", "ACTNCCXC", "ACTADECXC",
        "ACTPAGCXC", "ACTGIRCXC", "ACTIMPCXC", "ACTFACCXP", "ACTNDCXP", "ACTNCCXP", "ACTADECXP", "ACTPAGCXP",
        "ACTGIRCXP", "ACTIMPCXP", "ACTNEWPROD", "ACTDEVVENTAS", "ACTDEVCOMPRAS", "ACCREPORTES", "ACTIMPFAC",
        "MODIFPRECIOS", "MODIFCOSTOS", "MODIFEXIS", "GIRFAC", "ACCTWIND", "ACCCONSULTAS", "ACCCONSOLIDAR",
        "MUESTRARESUMEN", "VERPRECIOSCONIVA", "CAMBIARPRECIO", "CAMBIARDEPOSITO", "ACTDEPOSITOCOM", "AGREGARBAN",
        "MODIFICARBAN", "ELIMINARBAN", "ANULARBAN", "ACCCAJA", "ELIMINACAJA", "GENERADEP", "PRODEL",
        "HCMACCCONFIGURAR", "HCMACCCOMUNES", "HCMACCFACPLA", "HCMACCCONTRATOS", "HCMACCFACTURAR", "HCMACCREPORTES",
        "HCMACCATENCIONES", "CARGACLIRAP", "ACTUALIZACAJA", "OBSERVACIONFAC", "MODIFICAVCTOCXC", "MODIFICAVCTOCXP",
        "MODIFDESCXC", "MODIFDESCXP", "ACTMOVCAJA", "ACTMOVCAJAFAC", "VENTAMENOS", "TRANINVTRASLADOS", "TRANINVCAR",
        "TRANINVDES", "TRANINVCAMBIOPVP", "TRANINVIMPCARDES", "FACPRESUPUESTO", "FACPEDIDOSCLIENTE", "FACNECLI",
        "FACFACTURACION", "FACREIMPFAC", "FACREIMPNE", "ACTPVPIVA", "VENTAMENOSPVP", "MODIFFEC", "VERCOSTOINFOVENT",
        "VERCIERREDIARIO", "CAMBIAFECCIERRED", "ACC_DEV_NE_VEN", "ACC_SOL_PRE_COM", "ACC_ODC_COM", "ACC_NE_COM",
        "ACC_COM", "ACC_DEV_NE_COM", "ACC_IMP_COM", "ACC_IMP_NE_COM", "ACC_IMP_ETIQ_COM", "ACCADMYUX", "ACCNOMYUX",
        "ACCBANCOS", "ACCPROVEEDORES", "ACCCLIENTES", "ACCPRODUCTOS"};
    static const std::vector<std::string> zeros = {
        "SOLOFAC", "VALPRECIO", "PRECIONE", "DEVVENSINFAC", "DEVVENMAS", "DEVCOMSINFAC", "DEVCOMMAS",
        "USALECTORACODIGO", "USALECTORACODIGOCOMP", "ESTADISENINFOPRODCOMP"};
    ASSERT_EQ(117u, std::set<std::string>(ones.begin(), ones.end()).size());
    ASSERT_EQ(10u, std::set<std::string>(zeros.begin(), zeros.end()).size());
    SeededRow first = {{"PUBLICOPRIV", "Basico"}, {"TIPODECITA", "1"}};
    const SeededRow named = {
        {"CODUSER", "KAVP"},     {"DESCRIP", "Usuario Demostracion"}, {"ACCCONTAB", "1"},
        {"VALCLIENTE", ""},      {"VALVENDEDOR", ""},                 {"VALDEPOSITO", ""},
        {"VALDIASVENC", "30"},   {"ZOMMRPTDEFAULT", "130"},           {"CLIRAPCODZONA", "01"},
        {"CLIRAPTIPOCLIENT", "Contribuyente"},
        // the published password has expired and may not be deferred: it is changed at the first
        // sign-in, and the user's own expires every 90 days
        {"VENCE", "1"},          {"CONTADORVENCE", "5"},              {"DIASVENCE", "90"},
    };
    for (const auto& [n, value] : named) first[n] = value;
    for (const auto& n : ones) first[n] = "1";
    for (const auto& n : zeros) first[n] = "0";
    const auto users = this->rows(SecUsuML);
    ASSERT_EQ(1u, users.size());
    SecUsuML_Record SEC = users[0];
    EXPECT_TRUE(common::passwordMatches("KAVP", SEC.CLAVE.str()));
    SEC.CLAVE = "";
    testsupport::expectSeededRecord(SecUsuML.decl(), reinterpret_cast<const unsigned char*>(&SEC), first,
                                    "the first user");

    // The payroll user, in the format the payroll program reads (its password as typed).
    const auto payroll = this->rows(KyNomSec);
    ASSERT_EQ(1u, payroll.size());
    testsupport::expectSeededRecord(KyNomSec.decl(), reinterpret_cast<const unsigned char*>(&payroll[0]),
                                    {{"CODUSER", "KAVP"},
                                     {"DESCRIP", "USUARIO DE PRUEBA"},
                                     {"NIVEL", "1"},
                                     {"FECHA", std::to_string(core::today())},
                                     {"CLAVE", "KAVP"},
                                     {"ACCEUSU", "1"},
                                     {"ACCEFOTO", "1"},
                                     {"ACCEDISENIO", "1"},
                                     {"ACCMANPRES", "1"},
                                     {"OPCIONMENU", std::string(29, '1')}},
                                    "the payroll user");
    const auto kinds = this->rows(KyNomCse);
    ASSERT_EQ(3u, kinds.size());
    for (int i = 0; i < 3; ++i)
        testsupport::expectSeededRecord(KyNomCse.decl(), reinterpret_cast<const unsigned char*>(&kinds[i]),
                                        {{"CODUSER", "KAVP"}, {"CODTIP", std::to_string(i + 1)}},
                                        "payroll row " + std::to_string(i + 1));

    // The accounting user, in the format the accounting program reads.
    SeededRow accounting = {
        {"CODUSU", "KAVP"}, {"NOMUSU", "Usuario Demostracion"}, {"CLAVEUSU", "KAVP"}, {"NIVELUSU", "9"}};
    for (const char* right : {"CREACTAS", "CONTABILIZA", "REPCTAS", "REPCOMP", "REPANALI", "REPBALCOM", "REPBALGEN",
                              "REPGANPER", "REPOTROS", "PRESUPUESTO", "CONCILIACION"})
        accounting[right] = "1";
    const auto acc = this->rows(JDCONUSU);
    ASSERT_EQ(1u, acc.size());
    testsupport::expectSeededRecord(JDCONUSU.decl(), reinterpret_cast<const unsigned char*>(&acc[0]), accounting,
                                    "the accounting user");
}

// Every row the seeding writes meets its table's rules, so that any later write of it through
// the table's access object (a password change, a deferral, a form's save) is not refused for a
// value nobody set.
TYPED_TEST(PortalSeeding, EverySeededRowMeetsItsTablesRules) {
    this->startSeededAsNew("58");
    auto check = [this](const auto& table) {
        SCOPED_TRACE(table.label);
        auto& R = data::Relate(table);
        ASSERT_EQ(0, R.Open());
        data::FileManager& access = data::Access(table);
        data::File& f = data::file(table);
        int rows = 0;
        ASSERT_EQ(0, access.SetOrder(-1));
        while (access.Next() == core::Benign) {
            ++rows;
            const data::TableDecl& d = table.decl();
            for (int n = 1; n <= static_cast<int>(d.fields.size()); ++n)
                EXPECT_EQ(core::Benign, access.ValidateField(n))
                    << "row " << rows << ", " << d.field(n).name << " = "
                    << core::toUtf8(data::fieldText(d.field(n), f.record()));
        }
        EXPECT_NE(0, rows);
        R.Close();
    };
    check(ParameML);
    check(SecUsuML);
    check(KyNomSec);
    check(KyNomCse);
    check(JDCONUSU);
    EXPECT_TRUE(this->screen.messages().empty());
}

// Company row 1's thirty counters start at 1: twenty-six whole numbers and four REAL ones.
TYPED_TEST(PortalSeeding, TheThirtyCountersOfRowOneStartAtOne) {
    static const std::vector<std::string> counters = {
        "NROINIFAC", "NROINIPRE", "NROINIDEV", "NROINIREC", "NROININC", "NROININD", "NROINITRA", "NROINIDES",
        "NROINICAR", "NROINIAJU", "NROINITRAS", "NROFACESP", "NROINIODC", "NROINISOL", "NROINIBANCHE",
        "NROINIBANDEP", "NROINIBANND", "NROINIBANNC", "NRORETIMP", "CONTADORCAJA", "CONTCIERREDIA", "NROPEDCLI",
        "NRO_NC_DEV_VENTAS", "NROPAGOCXP", "NRO_ND_DEV_COMPRAS", "NRORETIMPISLR",
        "NROFAC_CONFIN", "NRONC_CONFIN", "NROFAC_CONTRI", "NRONC_CONTRI"};
    ASSERT_EQ(30u, counters.size());
    this->startSeeded();
    const auto company = this->rows(ParameML);
    ASSERT_EQ(1u, company.size());
    const auto* rec = reinterpret_cast<const unsigned char*>(&company[0]);
    const data::TableDecl& d = ParameML.decl();
    int reals = 0;
    for (const std::string& name : counters) {
        const int n = d.fieldNumber(name);
        ASSERT_NE(0, n) << "no field " << name;
        EXPECT_EQ(1.0, data::fieldDouble(d.field(n), rec)) << name;
        if (d.field(n).type == data::FieldType::Real) ++reals;
    }
    EXPECT_EQ(4, reals);
}

// The installation country is compared without its trailing blanks.
TYPED_TEST(PortalSeeding, ACountryWithTrailingBlanksGetsItsDefaults) {
    ParameML_Record PAR{};
    data::clearRecord(ParameML.decl(), reinterpret_cast<unsigned char*>(&PAR));
    DefaultsParametros(PAR, "507  ", core::dateFromYmd(2024, 6, 15));
    EXPECT_EQ("R.U.C.", PAR.IDFISCAL.str());
    EXPECT_EQ("Provincia:", PAR.NOMDETDIR1.str());

    // read from the settings file as the portal reads it at start
    this->writeCredentials();
    core::putProfile(this->settingsFile(), "Sistemas", "pais", "57   ");
    this->firstSignIn();
    this->screen.press("?PANEL1").yes();
    EXPECT_EQ(0, this->runProgram());
    this->start();
    EXPECT_EQ("R.U.T.", this->rows(ParameML)[0].IDFISCAL.str());
    EXPECT_EQ("Peso ($)", this->rows(ParameML)[0].MONEDA.str());
}

TYPED_TEST(PortalSeeding, ATableWithRowsIsLeftAloneAndAnEmptiedUsersTableIsSeededAgain) {
    this->startSeeded("58");
    this->changeUser("KAVP", [](SecUsuML_Record& SEC) { SEC.DESCRIP = "Cambiado"; });
    ASSERT_EQ(core::Benign, SeedEmptyDatabase());
    EXPECT_EQ("Cambiado", this->user("KAVP").DESCRIP.str());
    EXPECT_EQ(1u, this->rows(ParameML).size());

    // the users are removed: they come back, the company row stays the only one
    auto& R = data::Relate(SecUsuML);
    ASSERT_EQ(0, R.Open());
    data::File& f = data::file(SecUsuML);
    f.set(-1);
    while (f.next() == 0) ASSERT_EQ(0, f.remove());
    R.Close();
    ASSERT_EQ(core::Benign, SeedEmptyDatabase());
    EXPECT_EQ("Usuario Demostracion", this->user("KAVP").DESCRIP.str());
    EXPECT_EQ(1u, this->rows(ParameML).size());
    EXPECT_EQ(1u, this->rows(KyNomSec).size());
}

TYPED_TEST(PortalSeeding, TheDemonstrationPasswordComesFromThePortalsSettings) {
    this->writeCredentials();
    core::putProfile(this->folder_ / "Ordanel.INI", "Demostracion", "Clave", "Ensayo9");
    this->start();
    ASSERT_EQ(core::Benign, SeedEmptyDatabase());
    EXPECT_TRUE(common::passwordMatches("ENSAYO9", this->user("KAVP").CLAVE.str()));
    EXPECT_FALSE(common::passwordMatches("KAVP", this->user("KAVP").CLAVE.str()));
    EXPECT_EQ("Ensayo9", this->rows(KyNomSec)[0].CLAVE.str());
    EXPECT_EQ("Ensayo9", this->rows(JDCONUSU)[0].CLAVEUSU.str());
}

// The demonstration user's password is published: the first sign-in with it must change it (a
// password already expired whose deferrals are used up), and refusing signs nobody in. The new
// password then signs in without a question.
TYPED_TEST(PortalSeeding, TheDemonstrationUserMustChangeItsPasswordAtTheFirstSignIn) {
    this->writeCredentials();
    this->start();
    ASSERT_EQ(core::Benign, SeedEmptyDatabase());
    const std::string mustChange =
        "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|Desea Ud. cambiarla ahora.";
    this->signIn("KAVP", "KAVP");
    this->screen.no().closeWindow();
    EXPECT_EQ(0, RunLogin()) << "nobody signs in with the published password";
    EXPECT_EQ((std::vector<std::string>{mustChange}), this->messageTexts());

    this->signIn("KAVP", "KAVP");
    this->screen.yes().type("?LOC:CLAVE1", "Propia7").type("?LOC:CLAVE2", "Propia7").press("?OK");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(2u, this->messageTexts().size());
    const SecUsuML_Record SEC = this->user("KAVP");
    EXPECT_TRUE(common::passwordMatches("PROPIA7", SEC.CLAVE.str()));
    EXPECT_EQ(0, SEC.CONTADORVENCE.get());
    EXPECT_EQ(core::today(), SEC.FECCLAVE.get());

    this->signIn("KAVP", "KAVP");
    this->screen.closeWindow();
    EXPECT_EQ(0, RunLogin());
    EXPECT_EQ("Clave desconocida", this->messageTexts().back());
    this->signIn("KAVP", "Propia7");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(3u, this->messageTexts().size()) << "no question once the password is the user's own";
}

// The demonstration user's password is published, and an answer seeded from it would be too: the
// seeded user has no secret question, so "¿Olvidó su clave?" says so and nobody sets its password
// by answering "KAVP", on a new installation or once the first sign-in has set a password of the
// user's own, until an administrator gives it a question in the administrative program's users form.
TYPED_TEST(PortalSeeding, NobodySetsTheDemonstrationUsersPasswordWithThePublishedAnswer) {
    using P = PublishedAnswer;
    this->onANewInstallationAndAfterTheFirstChange([this](const std::string& own) {
        const std::size_t before = this->screen.messages().size();
        {
            P thief(this->screen, {{"Recordatorio clave de acceso", P::type("?LOC:RESPUESTA", "KAVP")},
                                   {"Recordatorio clave de acceso", P::press("?BUTTON1")},
                                   {"Cambio de Clave de Acceso", P::type("?LOC:CLAVE1", "Ajena9")},
                                   {"Cambio de Clave de Acceso", P::type("?LOC:CLAVE2", "Ajena9")},
                                   {"Cambio de Clave de Acceso", P::press("?OK")},
                                   {"Cambio de Clave de Acceso", P::press("?CANCEL")}});
            this->screen.type("?GLO:CODUSER", "KAVP").focus("?LOC:CLAVE").press("?PREGUNTA").closeWindow();
            EXPECT_EQ(0, RunLogin());
            EXPECT_EQ(0u, thief.played()) << "there was a question to answer";
        }
        const std::vector<std::string> texts = this->messageTexts();
        EXPECT_EQ((std::vector<std::string>{"El usuario indicado no posee pregunta secreta."}),
                  std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()));
        EXPECT_TRUE(common::passwordMatches(own, this->user("KAVP").CLAVE.str()));
        EXPECT_EQ((std::pair<std::string, std::string>{own, own}), this->mirrorPasswords("KAVP"));
    });
}

#ifdef TEL_HAVE_CALVENTO
// The same at the administrative program's own sign-in, on the database the portal seeded.
TYPED_TEST(PortalSeeding, NorAtTheAdministrativeProgramsSignIn) {
    using P = PublishedAnswer;
    this->onANewInstallationAndAfterTheFirstChange([this](const std::string& own) {
        this->leaveThePortal();
        const std::size_t before = this->screen.messages().size();
        {
            P thief(this->screen, {{"Recordatorio de clave", P::type("?LOC:RESPUESTA", "KAVP")},
                                   {"Recordatorio de clave", P::press("?OK")},
                                   {"Cambio de clave", P::type("?LOC:NUEVA", "Ajena9")},
                                   {"Cambio de clave", P::type("?LOC:CONFIRMA", "Ajena9")},
                                   {"Cambio de clave", P::press("?OK")},
                                   {"Cambio de clave", P::press("?CANCEL")}});
            this->screen.type("?GLO:CODUSER", "KAVP").focus("?LOC:CLAVE").press("?PREGUNTA").press("?BUTTON2");
            EXPECT_EQ(1, this->runCalvento()) << "nobody signed in";
            EXPECT_EQ(0u, thief.played()) << "there was a question to answer";
        }
        const std::vector<std::string> texts = this->messageTexts();
        EXPECT_EQ((std::vector<std::string>{"El usuario no tiene una pregunta secreta registrada."}),
                  std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()));
        this->start();
        EXPECT_TRUE(common::passwordMatches(own, this->user("KAVP").CLAVE.str()));
        EXPECT_EQ((std::pair<std::string, std::string>{own, own}), this->mirrorPasswords("KAVP"));
    });
}

// On a new installation the first sign-in may be the administrative program's own: the published
// password must be changed there, the change is stored in the users table and its payroll and
// accounting copies, and the new password then signs in, there and at the portal, without asking
// again.
TYPED_TEST(PortalSeeding, TheFirstSignInAtTheAdministrativeProgramSetsThePasswordOfTheUsersOwn) {
    const std::string mustChange =
        "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|Desea Ud. cambiarla ahora.";
    this->startSeededAsNew();
    this->leaveThePortal();
    this->screen.type("?GLO:CODUSER", "KAVP").type("?LOC:CLAVE", "KAVP").press("?BUTTON1").yes();
    this->screen.type("?LOC:NUEVA", "Propia7").type("?LOC:CONFIRMA", "Propia7").press("?OK").press("?EXIT");
    EXPECT_EQ(0, this->runCalvento()) << "the frame opened for the user";
    EXPECT_EQ((std::vector<std::string>{mustChange}), this->messageTexts());
    EXPECT_EQ(0u, this->screen.remaining());

    this->screen.type("?GLO:CODUSER", "KAVP").type("?LOC:CLAVE", "Propia7").press("?BUTTON1").press("?EXIT");
    EXPECT_EQ(0, this->runCalvento()) << "the new password signs in";
    EXPECT_EQ(1u, this->messageTexts().size()) << "no question once the password is the user's own";
    EXPECT_EQ(0u, this->screen.remaining());

    this->start();
    this->expectOwnPasswordSet();
    this->signIn("KAVP", "Propia7");
    EXPECT_EQ(1, RunLogin());
    EXPECT_EQ(1u, this->messageTexts().size());
}

// The portal hands the user it signed in over to the administrative program; there the user meets
// the expiry rule of the program's own sign-in. The seeded user handed over with the published
// password is asked to change it: without a change the menu does not open and the program's own
// sign-in shows instead; with a password of the user's own the menu opens.
TYPED_TEST(PortalSeeding, TheSeededUserHandedOverMustChangeThePublishedPasswordToo) {
    const std::string mustChange =
        "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|Desea Ud. cambiarla ahora.";
    this->startSeededAsNew();
    this->leaveThePortal();
    const std::size_t before = this->screen.opened().size();
    this->screen.no().press("?BUTTON2");
    EXPECT_EQ(1, this->runCalventoHandedOver("KAVP", "KAVP")) << "nobody signed in";
    EXPECT_EQ((std::vector<std::string>{"Acceso al Sistema"}),
              std::vector<std::string>(this->screen.opened().begin() + static_cast<long>(before),
                                       this->screen.opened().end()))
        << "the program's own sign-in, and no menu";
    EXPECT_EQ((std::vector<std::string>{mustChange}), this->messageTexts());
    EXPECT_EQ(0u, this->screen.remaining());

    this->screen.yes()
        .inspect([](ui::Window& w) { EXPECT_EQ("Cambio de clave", w.title()); })
        .type("?LOC:NUEVA", "Propia7")
        .type("?LOC:CONFIRMA", "Propia7")
        .press("?OK")
        .inspect([](ui::Window& w) { EXPECT_EQ("Menu Administrativo", w.title()); })
        .press("?EXIT");
    EXPECT_EQ(0, this->runCalventoHandedOver("kavp", "kavp"));
    EXPECT_EQ((std::vector<std::string>{mustChange, mustChange}), this->messageTexts());
    EXPECT_EQ(0u, this->screen.remaining());
    EXPECT_EQ("KAVP", common::GLO.CODUSER.str());

    this->start();
    this->expectOwnPasswordSet();
}
#endif

}  // namespace ordanel::testing
