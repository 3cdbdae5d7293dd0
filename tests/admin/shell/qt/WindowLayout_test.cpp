// Every window of the administrative program as a person sees it on a 1366x768 screen, in Spanish
// and, for the windows that have English captions, in English: no control lies over another (a
// group's caption and a sheet's tabs stay clear), no caption is cut, every picture named is
// shipped. Each window is opened as its callers open it and looked at when it first waits (the
// sign-in also with its keyboard shown, the frame with its user signed in, the point-of-sale
// settings with the card terminal shown), each tab of its sheets in turn.
#include <set>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/NotificationWindows.h"
#include "admin/catalogues/SequenceWindows.h"
#include "admin/catalogues/SpreadsheetBooks.h"
#include "admin/catalogues/TextExports.h"
#include "admin/parameters/ParameterWindows.h"
#include "admin/parameters/PosWindows.h"
#include "admin/shell/CambioFecha.h"
#include "admin/shell/Login.h"
#include "admin/shell/MainFrame.h"
#include "admin/shell/ProgramMain.h"
#include "admin/shell/Splashit.h"
#include "admin/shell/TraduceIngles.h"
#include "admin/shell/Usuarios.h"
#include "common/Lookups.h"
#include "common/WaitWindows.h"
#include "platform/core/Text1252.h"
#include "platform/services/Procedures.h"
#include "tests/admin/shell/ShellFixture.h"
#include "tests/support/WindowAudit.h"

namespace {

using AdminWindowLayout = shelltest::ShellFixture<shelltest::Backend::Sqlite>;

// Thrown once a window has been looked at as often as asked: the run ends there.
struct Looked {};

struct Opening {
    std::string title;      // of the window to look at ("*": any)
    std::string english;    // its title when the language is English ("": it has no English captions)
    std::string procedure;  // the name its callers call it by ("": they call it directly)
    std::function<void()> open = {};                      // how they call it directly
    std::function<void(ui::HeadlessScreen&)> script = {};  // what the person does before the last look
    int looks = 1;                                         // waits looked at before the run ends
    int request = 0;                                       // GLOBALREQUEST for a form
};

// What the program calls by name that is no window of its own.
const std::set<std::string> NoWindow = {
    "EJECUTAFASEII",          // a question, then an outside program
    "GENERATEXTOADMIN",       // writes a file under the wait window (looked at on its own)
    "QUVANEPOSDEVICESERIAL",  // an outside program
};

TEST_F(AdminWindowLayout, EveryWindowIsReadableInSpanishAndInEnglish) {
    seedCompany();
    addUser("ADMIN", "clave1");
    calvento::installProgramProcedures();
    testsupport::WindowAudit audit(screen);
    bool english = false;
    const Opening* opening = nullptr;
    int looked = 0;
    std::string last;
    audit.afterLook = [&](ui::Window& w) {
        const bool target = opening->title == "*" || w.title() == opening->title ||
                            (english && w.title() == opening->english);
        last = w.title();
        if (target && ++looked >= opening->looks) throw Looked{};
    };
    using core::InsertRecord;
    const std::vector<Opening> openings = {
        {"Acceso al Sistema", "", "", [] { calvento::Login(); }, [](ui::HeadlessScreen& s) { s.press("?BUTTON48"); }, 2},
        {"Cambio de clave", "", "", [] { calvento::CambioClave(); }},
        {"Recordatorio de clave", "", "",
         [] {
             // the signed-in user's record, with a secret question
             auto& SEC = data::record(SecUsuML);
             SEC.ACCPRE = "¿Color favorito?";
             SEC.ACCRES = common::hashPassword("azul");
             int wrong = 0;
             calvento::PreguntaSecreta(wrong);
         }},
        // the frame sets Spanish for itself as it opens: in English it is looked at again with the
        // English captions of its table
        {"Menu Administrativo", "Menu", "", [] { calvento::RunMain_Administrativo(common::HandOver{"ADMIN", "clave1"}); },
         [&english](ui::HeadlessScreen& s) {
             s.inspect([&english](ui::Window& w) {
                 if (english) calvento::TraduceIngles(w);
             });
         },
         2},
        {"Usuarios", "", "Usuarios"},
        {"Incluyendo Datos del Usuario", "", "Usuarios_Frm", {}, {}, 1, InsertRecord},
        {"Copiar usuario", "", "", [] { calvento::Pideususario_copia(); }},
        {"Fecha de proceso", "Process date", "CambioFecha"},
        {"", "", "Splashit"},
        {"Formatos por tipo transacción", "", "UpdateParaEstacion"},
        {"Parámetros Generales", "", "UpdateParameML", {}, {}, 1, core::ChangeRecord},
        // with the card terminal's device shown
        {"Mantenimiento parámetros del POS", "", "UpdateParaEstacion_POS", {},
         [](ui::HeadlessScreen& s) { s.press("?LOC:QUVANEPOS"); }, 2},
        {"Productos y servicios disponibles", "", "SeleccInventario_POS", {}, {}, 1, core::SelectRecord},
        {"Tipos transacción", "", "TipTran_Brw"},
        {"Conceptos de retención", "Retention types", "ConceptosRet_brw"},
        {"Actualizando conceptos de retención", "", "", [] { catalogues::Conceptosret_Frm(); }, {}, 1, InsertRecord},
        {"Tipos moneda", "", "TiposMoneda"},
        {"Tipos moneda", "", "TiposMoneda_Brw"},
        {"Moneda", "", "", [] { catalogues::UpdateTiposMoneda(); }, {}, 1, InsertRecord},
        {"Tipo moneda", "Currency", "CambioMoneda"},
        {"Entidades geográficas", "", "Regiones_Geograficas_Brw"},
        {"Impresoras disponibles", "", "TiposImpresora_Brw"},
        {"Indique fechas", "", "SeniatTXT_Win"},
        {"", "", "Reconversion_WIN"},
        {"Configuración de Facturación electrónica", "", "FacturaElectronicaConfig"},
        {"Google Maps", "", "GoogleMaps"},
        {"Indique fechas", "", "GeneraTextoContab"},
        {"Agregando ", "", "Update_USU_NotiFy", {}, {}, 1, InsertRecord},
        {"*", "", "", [] { catalogues::Update_Regiones1(); }, {}, 1, InsertRecord},
        {"*", "", "", [] { catalogues::Update_Regiones2(); }, {}, 1, InsertRecord},
        {"*", "", "", [] { catalogues::Update_Regiones3(); }, {}, 1, InsertRecord},
        {"*", "", "", [] { catalogues::TiposImpresora_Frm(); }, {}, 1, InsertRecord},
        {"*", "", "", [] { catalogues::Update_Detalle_DNotify(); }, {}, 1, core::ViewRecord},
        {"View Record", "", "",
         [] {
             // to the catalogue's maintainer
             common::GLO.CODUSER = "ADMIN";
             ASSERT_TRUE(common::writeSetting(common::settingsFile(), catalogues::SectionNotificaciones,
                                              catalogues::KeyMantenedor, "ADMIN"));
             catalogues::Update_base_Notify();
         },
         {}, 1, core::ViewRecord},
        {"Correlativos RD", "", "Update_Form_RD", {}, {}, 1, InsertRecord},
        {"Indique fechas", "", "ExcelCompras_Win"},
        {"Indique fechas", "", "ExcelLibroCompras_Win"},
        {"Indique fechas", "", "ExcelVentas_Win"},
        {"Indique fechas", "", "Excel_Libro_Ventas_Win"},
        {"*", "", "Excel_Inventario_Win"},
        {"Seleccionar departamento", "", "SELECDEPARTAMENTOS"},
        {"Seleccionar grupo", "", "SELECGRUPOS"},
        {"Seleccionar línea", "", "SELECLINEAS"},
        {"Zonas", "", "ZONAS_BRW"},
        {"Servicios", "", "SERVICIOS_BRW"},
        // the wait window never waits for the person: it is looked at while it shows
        {"", "", "",
         [&audit] {
             common::WaitMessage wait("Un momento por favor procesando reporte de ventas",
                                      "Actualizando la información Solicitada.", "Documento 1 de 1.000");
             audit.look(common::WINDOW_MEN().window());
         }},
    };

    // every window the program calls by name is looked at
    std::set<std::string> named;
    for (const Opening& o : openings) named.insert(core::upper1252(o.procedure));
    for (const std::string& name : services::builtProcedures()) {
        if (name.find(':') != std::string::npos) continue;  // a module library's start or end
        EXPECT_TRUE(named.count(name) || NoWindow.count(name)) << name << " is never looked at";
    }

    for (const bool inEnglish : {false, true}) {
        english = inEnglish;
        for (const Opening& o : openings) {
            if (english && o.english.empty()) continue;
            const std::string which = o.procedure.empty() ? o.title : o.procedure;
            opening = &o;
            looked = 0;
            common::DCT.LANGUAGE = english ? 1 : 0;
            if (o.script) o.script(screen);
            core::GLOBALREQUEST = o.request;
            try {
                if (o.open) o.open();
                else services::call(o.procedure);
                ADD_FAILURE() << "\"" << which << "\" ended before it was looked at";
            } catch (const Looked&) {
                if (english) {
                    EXPECT_EQ(last, o.english) << which << " in English";
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << "\"" << which << "\": " << e.what();
            }
        }
    }
    common::DCT.LANGUAGE = 0;
    std::string seen;
    for (const auto& t : audit.seen()) seen += "\n  \"" + t + "\"";
    EXPECT_TRUE(audit.faults().empty()) << testsupport::listed(audit.faults()) << "\nlooked at:" << seen;
}

}  // namespace
