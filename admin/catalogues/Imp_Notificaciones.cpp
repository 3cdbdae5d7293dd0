// The two printed lists of notifications: the events the recipient on the form is subscribed to,
// and the whole event catalogue, each in the order of module and event number, with the date and
// time they were run and the page number at the foot of every page.
#include "admin/catalogues/NotificationWindows.h"
#include "dictionary/Security.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorManager.h"
#include "platform/core/Picture.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/ModuleLibraries.h"
#include "platform/services/ReportRun.h"

namespace catalogues {

namespace {

constexpr int LinesPerPage = 55;

// The heads, the footer and the page size both lists share.
ui::Report design(const char* procedure, std::string title, std::vector<std::pair<const char*, const char*>> columns) {
    ui::Report r(procedure, title);
    r.heading(std::move(title));
    for (const auto& [head, picture] : columns) r.column(head, picture);
    r.column("", "@s10");  // the event's module, first 10 characters
    r.footer("Fecha: " + core::format(std::to_string(core::today()), "@d6"))
        .footer("Hora: " + core::format(std::to_string(core::clockNow()), "@t1"))
        .pageNumber("@pPagina:<<#p")
        .linesPerPage(LinesPerPage);
    return r;
}

// A report procedure: it takes the request like every window, runs the pass and leaves the response.
class ReportProcedure {
public:
    explicit ReportProcedure(const char* name) { core::errors().setProcedureName(name); }
    ~ReportProcedure() { core::errors().removeProcedureName(); }
};

}  // namespace

void Imp_Notificaciones_Usuario() {
    ReportProcedure named("Imp_Notificaciones_Usuario");
    const auto& SECN = data::record(SecUsuNotify);
    const auto& SECD = data::record(SecUsuDNotify);
    const std::string user(core::clipUtf8(core::format(SECN.CODUSER.str(), "@s10")));
    ui::Report r = design("Imp_Notificaciones_Usuario", "Notificaciones del usuario " + user,
                          {{"Nro.Suscripción", "@n3"}, {"Evento", "@s60"}, {"Monto", "@n12.2b"}});
    data::OpenTables tables;
    tables.open(SecUsuDNotify, true);
    data::Relate(SecUsuDNotify).SetQuickScan(true);
    const std::string code(SECN.CODUSER.raw());
    services::TableProcessSource rows(
        SecUsuDNotify, "KEYSECD01", [&] { data::record(SecUsuDNotify).CODUSER = SECN.CODUSER; },
        [&] { return core::compareNoCase1252(SECD.CODUSER.raw(), code) == 0; });
    rows.step = [&] { return services::textStep(SECD.TIPOMODULO.str()); };
    services::runReport(rows, "Notificaciones usuario", r, [&](ui::Report& rep) {
        rep.add({std::to_string(static_cast<std::int32_t>(SECD.NROSUSCRIPCION)), SECD.EVENTOSUSCRIPCION.str(),
                 SECD.MONTOAVALIDAR.str(), SECD.TIPOMODULO.str()});
    }, services::moduleIni());
    data::Relate(SecUsuDNotify).SetQuickScan(false);
}

void Imp_Notificaciones_Base() {
    ReportProcedure named("Imp_Notificaciones_Base");
    const auto& SECB = data::record(SecUsuBNotify);
    ui::Report r = design("Imp_Notificaciones_Base", "Notificaciones de la tabla base",
                          {{"Nro.Suscripción", "@n3"}, {"Evento", "@s60"}});
    data::OpenTables tables;
    tables.open(SecUsuBNotify);
    data::Relate(SecUsuBNotify).SetQuickScan(true);
    services::TableProcessSource rows(SecUsuBNotify, "KEYSECB01");
    rows.step = [&] { return services::textStep(SECB.TIPOMODULO.str()); };
    services::runReport(rows, "Notificaciones base", r, [&](ui::Report& rep) {
        rep.add({std::to_string(static_cast<std::int32_t>(SECB.NROSUSCRIPCION)), SECB.EVENTOSUSCRIPCION.str(),
                 SECB.TIPOMODULO.str()});
    }, services::moduleIni());
    data::Relate(SecUsuBNotify).SetQuickScan(false);
}

}  // namespace catalogues
