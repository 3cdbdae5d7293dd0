// Every window of the administrative program as a person reaches it on a 1366x768 screen, in
// Spanish and, for the windows that have English captions, in English: no control lies over
// another (a group's caption and frame and a sheet's tabs stay clear), none is cut by the window's
// edge, no caption is cut, every prompt stands by its entry, every picture named is shipped. Each
// window is opened as its callers open it, each form in each of its modes on a record that holds
// the longest value of each field and every right and option, and the company row that builds
// captions holds its longest names too; the audit then ticks what shows or hides controls (the
// sign-in is also seen with its keyboard shown, the frame with a user of every right and one of
// few rights, the point-of-sale settings with the card terminal shown).
#include <map>
#include <set>

#include "admin/catalogues/CatalogueWindows.h"
#include "admin/catalogues/NotificationWindows.h"
#include "admin/catalogues/SequenceWindows.h"
#include "admin/catalogues/SpreadsheetBooks.h"
#include "admin/catalogues/TextExports.h"
#include "admin/parameters/CompanyGlobals.h"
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
#include "dictionary/CommercialCatalogues.h"
#include "dictionary/FiscalCatalogues.h"
#include "tests/admin/shell/ShellFixture.h"
#include "tests/support/LongestValues.h"
#include "tests/support/audit/WindowAudit.h"

namespace {

using core::ChangeRecord;
using core::DeleteRecord;
using core::InsertRecord;
using core::ViewRecord;

class AdminWindowLayout : public shelltest::ShellFixture<shelltest::Backend::Sqlite> {
protected:
    // Company row 1 with the longest names (the tax label, the price titles, the regimes' labels,
    // the categories' and geographic levels' names build captions) and every switch on, its
    // values kept where they must make sense; the session's copies made from it.
    void seedLongestCompany() {
        seedCompany([](ParameML_Record& PAR) {
            testsupport::fillLongest(ParameML.decl(), reinterpret_cast<unsigned char*>(&PAR));
            PAR.CONTROL = 1;
            const core::Ymd t = core::ymdFromDate(core::today());
            PAR.FECCIERRE = core::dateFromYmd(t.year, t.month, 0);
            PAR.MASKDECCANT = "@n-12.2";
            PAR.PRECIOVENTAD = 3;
            PAR.PVPMENOR = 1;
            PAR.REDONDEO = 0;
            PAR.RECONVERSION = 1;  // the other currency's fields show
            PAR.MULTIPLICA_DIVIDE = "*";
            PAR.LEER_CAN_PRE_EN = "Codigo";
            PAR.PREFIJO_MOVIL1 = "414";
            PAR.PREFIJO_MOVIL2 = "414";
            PAR.RUTALOGOEMPRE = "logo.gif";
        });
        data::Access(ParameML).Open();
        data::file(ParameML).clear();
        data::record(ParameML).CONTROL = 1;
        ASSERT_EQ(data::Access(ParameML).FetchQuiet("KEYPAR01"), 0);
        calvento::copyCompanyGlobals(data::record(ParameML));
        data::Access(ParameML).Close();
    }

    // A record of `table` with the longest values, stored, and loaded into the buffer before a
    // form opens on it to change, view or delete it.
    template <typename Rec>
    void storeLongest(const data::Table<Rec>& table, std::function<void(Rec&)> adjust = {}) {
        data::Access(table).Open();
        data::Access(table).PrepareUse();
        Rec& r = data::record(table);
        testsupport::fillLongest(table.decl(), reinterpret_cast<unsigned char*>(&r));
        if (adjust) adjust(r);
        ASSERT_EQ(data::file(table).add(), 0) << table.label;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
        longest_[table.label].assign(bytes, bytes + sizeof(Rec));
        data::Access(table).Close();
    }

    void loadLongest(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) {
            data::File& f = data::fileFor(label);
            const auto& bytes = longest_.at(label);
            std::copy(bytes.begin(), bytes.end(), f.record());
        }
    }

    std::map<std::string, std::vector<unsigned char>> longest_;
};

// Thrown once a window has been looked at as often as asked: the run ends there.
struct Looked {};

struct Opening {
    std::string title;      // of the window to look at ("*": the first that waits)
    std::string english;    // its title when the language is English ("": it has no English captions)
    std::string procedure;  // the name its callers call it by ("": they call it directly)
    std::function<void()> open = {};                      // how they call it directly
    std::function<void(ui::HeadlessScreen&)> script = {};  // what the person does before the last look
    int looks = 1;                                         // waits looked at before the run ends
    std::vector<int> requests = {0};                       // GLOBALREQUEST of each run (a form: its modes)
    std::vector<std::string> records = {};  // tables whose longest record a form changes, views or deletes
};

// What the program calls by name that is no window of its own.
const std::set<std::string> NoWindow = {
    "EJECUTAFASEII",          // a question, then an outside program
    "GENERATEXTOADMIN",       // writes a file under the wait window (looked at on its own)
    "QUVANEPOSDEVICESERIAL",  // an outside program
};

const std::vector<int> EveryMode = {InsertRecord, ChangeRecord, ViewRecord, DeleteRecord};

TEST_F(AdminWindowLayout, EveryWindowIsReadableInEveryStateInSpanishAndInEnglish) {
    seedLongestCompany();
    addUser("ADMIN", "clave1");
    // a user who may do almost nothing: the frame hides what he may not reach
    addUser("POCO", "clave1", [](SecUsuML_Record& SEC) {
        const auto& d = SecUsuML.decl();
        for (const auto& f : d.fields)
            if (f.type == data::FieldType::Byte) data::setFieldInt(f, reinterpret_cast<unsigned char*>(&SEC), 0);
        SEC.ACCADMYUX = 1;  // he may still enter the program
        SEC.ACCCLIENTES = 1;
    });
    storeLongest(SecUsuML, std::function<void(SecUsuML_Record&)>([](SecUsuML_Record& SEC) {
        SEC.ZOMMRPTDEFAULT = 400;
        SEC.ALLPVP = 1;
        SEC.VALPRECIO = 3;
        SEC.PVPCARGACLIRAP = 3;
        SEC.ACCIONPRESUPUESTO = 2;
        SEC.CLIRAPTIPOCLIENT = "Regimen Especias";
    }));
    storeLongest(ConceptosRet);
    storeLongest(TiposMoneda);
    storeLongest(TiposImpresora);
    storeLongest(EntidadGeo1);
    storeLongest(EntidadGeo2);
    storeLongest(EntidadGeo3);
    storeLongest(SecUsuNotify);
    storeLongest(SecUsuBNotify);
    storeLongest(SecUsuDNotify);
    // the station's Colombian electronic invoice in test mode, its fields' captions the longest
    for (const char* key : {"C31", "C41", "C51"})
        ASSERT_TRUE(common::writeSetting(settingsFile(), common::SectionFacturaElectronica, key,
                                         testsupport::longestText(11)));
    ASSERT_TRUE(common::writeSetting(settingsFile(), common::SectionFacturaElectronica, "TestOnly", "1"));
    calvento::installProgramProcedures();
    testsupport::WindowAudit audit(screen);
    audit.untitled("Splashit").untitled("Reconversion_WIN");  // no title by design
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
    const std::vector<Opening> openings = {
        {"Acceso al Sistema", "", "", [] { calvento::Login(); }, [](ui::HeadlessScreen& s) { s.press("?BUTTON48"); }, 2},
        {"Cambio de clave", "", "", [] { calvento::CambioClave(); }},
        {"Recordatorio de clave", "", "",
         [] {
             // the signed-in user's record, with the longest secret question
             auto& SEC = data::record(SecUsuML);
             SEC.ACCPRE = testsupport::longestText(60);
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
        {"Menu Administrativo", "", "", [] { calvento::RunMain_Administrativo(common::HandOver{"POCO", "clave1"}); }},
        {"Usuarios", "", "Usuarios"},
        {"*", "", "Usuarios_Frm", {}, {}, 1, EveryMode, {"SecUsuML"}},
        {"Copiar usuario", "", "", [] { calvento::Pideususario_copia(); }},
        {"Fecha de proceso", "Process date", "CambioFecha"},
        {"", "", "Splashit"},
        {"*", "", "UpdateParaEstacion", {}, {}, 1, {0, ChangeRecord, ViewRecord}},
        {"*", "", "UpdateParameML", {}, {}, 1, {ChangeRecord, ViewRecord}},
        // with the card terminal's device shown
        {"Mantenimiento parámetros del POS", "", "UpdateParaEstacion_POS", {},
         [](ui::HeadlessScreen& s) { s.press("?LOC:QUVANEPOS"); }, 2},
        {"Productos y servicios disponibles", "", "SeleccInventario_POS", {}, {}, 1, {core::SelectRecord}},
        {"Tipos transacción", "", "TipTran_Brw"},
        {"Conceptos de retención", "Retention types", "ConceptosRet_brw"},
        // the list deletes a concept without its form
        {"*", "", "", [] { catalogues::Conceptosret_Frm(); }, {}, 1, {InsertRecord, ChangeRecord}, {"ConceptosRet"}},
        {"Tipos moneda", "", "TiposMoneda"},
        {"Tipos moneda", "", "TiposMoneda_Brw"},
        {"*", "", "", [] { catalogues::UpdateTiposMoneda(); }, {}, 1, {InsertRecord, ChangeRecord}, {"TiposMoneda"}},
        {"Tipo moneda", "Currency", "CambioMoneda"},
        {"Entidades geográficas", "", "Regiones_Geograficas_Brw"},
        {"Impresoras disponibles", "", "TiposImpresora_Brw"},
        {"Indique fechas", "", "SeniatTXT_Win"},
        {"", "", "Reconversion_WIN"},
        {"Configuración de Facturación electrónica", "", "FacturaElectronicaConfig"},
        {"Google Maps", "", "GoogleMaps"},
        {"Indique fechas", "", "GeneraTextoContab"},
        // the company parameters' list of recipients adds, changes and deletes through the form
        {"*", "", "Update_USU_NotiFy", {}, {}, 1, {InsertRecord, ChangeRecord, DeleteRecord}, {"SecUsuNotify"}},
        // the geographic levels are deleted from their list without the form
        {"*", "", "", [] { catalogues::Update_Regiones1(); }, {}, 1, {InsertRecord, ChangeRecord}, {"EntidadGeo1"}},
        {"*", "", "", [] { catalogues::Update_Regiones2(); }, {}, 1, {InsertRecord, ChangeRecord},
         {"EntidadGeo1", "EntidadGeo2"}},
        {"*", "", "", [] { catalogues::Update_Regiones3(); }, {}, 1, {InsertRecord, ChangeRecord},
         {"EntidadGeo1", "EntidadGeo2", "EntidadGeo3"}},
        {"*", "", "", [] { catalogues::TiposImpresora_Frm(); }, {}, 1, {InsertRecord, ChangeRecord, DeleteRecord},
         {"TiposImpresora"}},
        // subscriptions are made by dragging: the form only changes, shows and deletes them
        {"*", "", "", [] { catalogues::Update_Detalle_DNotify(); }, {}, 1, {ChangeRecord, ViewRecord, DeleteRecord},
         {"SecUsuDNotify"}},
        {"*", "", "",
         [] {
             // to the catalogue's maintainer, who may only look at an event
             common::GLO.CODUSER = "ADMIN";
             ASSERT_TRUE(common::writeSetting(common::settingsFile(), catalogues::SectionNotificaciones,
                                              catalogues::KeyMantenedor, "ADMIN"));
             catalogues::Update_base_Notify();
         },
         {}, 1, {ViewRecord}, {"SecUsuBNotify"}},
        {"Correlativos RD", "", "Update_Form_RD", {}, {}, 1, {InsertRecord}},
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
             throw Looked{};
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
            for (const int request : o.requests) {
                const std::string which = (o.procedure.empty() ? o.title : o.procedure) + " (opening " +
                                          std::to_string(&o - openings.data() + 1) + ", request " +
                                          std::to_string(request) + ")";
                opening = &o;
                looked = 0;
                common::DCT.LANGUAGE = english ? 1 : 0;
                if (o.script) o.script(screen);
                if (request != 0 && request != InsertRecord) loadLongest(o.records);
                core::GLOBALREQUEST = request;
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
    }
    common::DCT.LANGUAGE = 0;
    std::string seen;
    for (const auto& t : audit.seen()) seen += "\n  \"" + t + "\"";
    EXPECT_TRUE(audit.faults().empty()) << testsupport::listed(audit.faults()) << "\nlooked at " << audit.states()
                                        << " states of:" << seen;
}

}  // namespace
