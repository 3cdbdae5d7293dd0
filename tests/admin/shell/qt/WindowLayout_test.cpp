// Every window of the administrative program as a person sees it on a 1366x768 screen: no control
// lies over another (a group's caption and a sheet's tabs stay clear), no caption is cut, every
// picture named is shipped. Each window is opened as its callers open it and looked at when it
// first waits (the sign-in also with its keyboard shown, the frame with its user signed in), each
// tab of its sheets in turn.
#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/NotificationWindows.h"
#include "admin/catalogues/SequenceWindows.h"
#include "admin/catalogues/SpreadsheetBooks.h"
#include "admin/catalogues/TextExports.h"
#include "admin/parameters/ParameterWindows.h"
#include "admin/shell/CambioFecha.h"
#include "admin/shell/Login.h"
#include "admin/shell/MainFrame.h"
#include "admin/shell/Splashit.h"
#include "admin/shell/Usuarios.h"
#include "common/Lookups.h"
#include "tests/admin/shell/ShellFixture.h"
#include "tests/support/WindowAudit.h"

namespace {

using AdminWindowLayout = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

// Thrown once a window has been looked at as often as asked: the run ends there.
struct Looked {};

struct Opening {
    std::string title;                                       // of the window to look at ("*": any)
    std::function<void()> open;                              // opens it as its callers do
    std::function<void(ui::HeadlessScreen&)> script = {};    // what the person does before the last look
    int looks = 1;                                           // waits looked at before the run ends
    int request = 0;                                         // GLOBALREQUEST for a form
};

TEST_F(AdminWindowLayout, EveryWindowIsReadable) {
    seedCompany();
    addUser("ADMIN", "clave1");
    testsupport::WindowAudit audit(screen);
    int looked = 0;
    std::string target;
    int wanted = 0;
    audit.afterLook = [&](ui::Window& w) {
        if ((target == "*" || w.title() == target) && ++looked >= wanted) throw Looked{};
    };
    using core::InsertRecord;
    const std::vector<Opening> openings = {
        {"Acceso al Sistema", [] { calvento::Login(); }, [](ui::HeadlessScreen& s) { s.press("?BUTTON48"); }, 2},
        {"Cambio de clave", [] { calvento::CambioClave(); }},
        {"Recordatorio de clave",
         [] {
             // the signed-in user's record, with a secret question
             auto& SEC = data::record(SecUsuML);
             SEC.ACCPRE = "¿Color favorito?";
             SEC.ACCRES = common::hashPassword("azul");
             int wrong = 0;
             calvento::PreguntaSecreta(wrong);
         }},
        {"Menu Administrativo", [] { calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"}); }},
        {"Usuarios", [] { calvento::Usuarios(); }},
        {"Incluyendo Datos del Usuario", [] { calvento::Usuarios_Frm(); }, {}, 1, InsertRecord},
        {"Copiar usuario", [] { calvento::Pideususario_copia(); }},
        {"Fecha de proceso", [] { calvento::CambioFecha(); }},
        {"", [] { calvento::Splashit(); }},
        {"Formatos por tipo transacción", [] { calvento::UpdateParaEstacion(); }},
        {"Parámetros Generales", [] { calvento::UpdateParameML(); }, {}, 1, core::ChangeRecord},
        {"Tipos transacción", [] { catalogues::TipTran_Brw(); }},
        {"Conceptos de retención", [] { catalogues::ConceptosRet_brw(); }},
        {"Actualizando conceptos de retención", [] { catalogues::Conceptosret_Frm(); }, {}, 1, InsertRecord},
        {"Tipos moneda", [] { catalogues::TiposMoneda_Brw(); }},
        {"Moneda", [] { catalogues::UpdateTiposMoneda(); }, {}, 1, InsertRecord},
        {"Tipo moneda", [] { catalogues::CambioMoneda(); }},
        {"Entidades geográficas", [] { catalogues::Regiones_Geograficas_Brw(); }},
        {"Impresoras disponibles", [] { catalogues::TiposImpresora_Brw(); }},
        {"Indique fechas", [] { catalogues::SeniatTXT_Win(); }},
        {"", [] { catalogues::Reconversion_WIN(); }},
        {"Configuración de Facturación electrónica", [] { catalogues::FacturaElectronicaConfig(); }},
        {"Google Maps", [] { catalogues::GoogleMaps(); }},
        {"Indique fechas", [] { catalogues::PideFechadesdeHasta(); }},
        {"Agregando ", [] { catalogues::Update_USU_NotiFy(); }, {}, 1, InsertRecord},
        {"*", [] { catalogues::Update_Regiones1(); }, {}, 1, InsertRecord},
        {"*", [] { catalogues::Update_Regiones2(); }, {}, 1, InsertRecord},
        {"*", [] { catalogues::Update_Regiones3(); }, {}, 1, InsertRecord},
        {"*", [] { catalogues::TiposImpresora_Frm(); }, {}, 1, InsertRecord},
        {"*", [] { catalogues::Update_Detalle_DNotify(); }, {}, 1, core::ViewRecord},
        {"Correlativos RD", [] { catalogues::Update_Form_RD(); }, {}, 1, InsertRecord},
        {"*", [] { catalogues::ExcelCompras_Win(); }},
        {"*", [] { catalogues::ExcelVentas_Win(); }},
        {"*", [] { catalogues::Excel_Inventario_Win(); }},
        {"Zonas", [] { common::ZONAS_BRW(); }},
    };
    for (const Opening& o : openings) {
        target = o.title;
        wanted = o.looks;
        looked = 0;
        if (o.script) o.script(screen);
        core::GLOBALREQUEST = o.request;
        try {
            o.open();
            ADD_FAILURE() << "\"" << o.title << "\" ended before it was looked at";
        } catch (const Looked&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "\"" << o.title << "\": " << e.what();
        }
    }
    std::string seen;
    for (const auto& t : audit.seen()) seen += "\n  \"" + t + "\"";
    EXPECT_TRUE(audit.faults().empty()) << testsupport::listed(audit.faults()) << "\nlooked at:" << seen;
}

}  // namespace
