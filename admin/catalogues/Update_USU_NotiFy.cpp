// The form of one recipient of the notification service: its data, its registration with the
// service, and its subscriptions, chosen by dragging events of the catalogue (one tab per module)
// onto the recipient's list and back. The service is told the recipient's profile (the numbers of
// its events) when it registers and when "Actualizar notificaciones" is pressed, and forgets the
// recipient when the form deletes it. The recipient's password entry is masked and starts empty:
// the stored password stays unless a new one is typed, and only until the recipient is registered
// (no call after the registration needs it). A new recipient's events, dragged before it is saved,
// go with it: written under the code it finally gets, removed again when the form is cancelled.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "admin/catalogues/NotificationWindows.h"
#include "common/CompanyRow.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"
#include "platform/core/Request.h"
#include "platform/core/Text1252.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/services/NotificationClient.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/services/TableFormFile.h"
#include "platform/ui/Browse.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace catalogues {

using common::DCT;
namespace cli = services::VireoNotificationCli;

std::string PerfilSuscripcion() {
    auto& SECN = data::record(SecUsuNotify);
    auto& SECD = data::record(SecUsuDNotify);
    data::FileManager& rows = data::Access(SecUsuDNotify);
    const data::Bytes kept = rows.SaveBuffer();  // the recipient's list keeps its highlighted row
    rows.file().clear();
    SECD.CODUSER = SECN.CODUSER;
    std::string profile;
    if (rows.SetOrderFrom(rows.keyIndex("KEYSECD01")) == core::Benign) {
        while (rows.Next() == core::Benign) {
            if (core::compareNoCase1252(SECD.CODUSER.raw(), SECN.CODUSER.raw()) != 0) break;
            if (!profile.empty()) profile += '|';
            profile += std::to_string(static_cast<std::int32_t>(SECD.NROSUSCRIPCION));
        }
    }
    rows.RestoreBuffer(kept);
    return profile;
}

namespace {

// The modules of the catalogue by the tab that shows them.
const struct {
    const char* tab;
    const char* caption;
    const char* module;
} Modules[] = {
    {"?TAB1", "Mant.Tablas", "TABLAS"}, {"?TAB2", "Compras", "COMPRAS"}, {"?TAB3", "Ventas", "VENTAS"},
    {"?TAB4", "CxC", "CXC"},           {"?TAB5", "CxP", "CXP"},         {"?TAB6", "Bancos", "BANCOS"},
};

const char* const NoSessionRegister = "Vireo Inspector sin incio de sesión";
const char* const NoSessionUpdate = "Vireo Inspector sin inicio de sesión";
const std::string DelUserFailed = "Ocurrió un error al intentar eliminar el usuario en servicio de notificaciones. Error: ";

// The service can be called: the company has it switched on and registered, and a session is
// open. Each unmet condition shows its message. A token "0" is what a failed session start
// leaves: no session.
bool servicioDisponible(const char* noSession) {
    const auto& PAR = data::record(ParameML);
    bool ok = true;
    if (PAR.ACTIVARVIREOINSPECTOR == 0) {
        ui::error("Vireo Inspector no activado");
        ok = false;
    }
    if (PAR.IDVIREOINSPECTOR == 0) {
        ui::error("Vireo Inspector no registrado");
        ok = false;
    }
    const std::string_view token = core::clip(DCT.TOKENVIREOINSPECTOR.raw());
    if (token.empty() || token == "0") {
        ui::error(noSession);
        ok = false;
    }
    return ok;
}

// An event dragged for a new recipient: its module and number.
struct Agregada {
    std::string modulo;
    std::int32_t numero;
    bool operator==(const Agregada&) const = default;
};

std::string host() { return DCT.HOSTNOTIFY.str(); }
std::string token() { return DCT.TOKENVIREOINSPECTOR.str(); }

class UpdateUsuNotifyForm : public ui::FormManager {
public:
    UpdateUsuNotifyForm() : ui::FormManager(file_, "Notificaciones", 520, 324), highlight_(*this) {
        auto& SECN = data::record(SecUsuNotify);
        auto& SECB = data::record(SecUsuBNotify);
        auto& SECD = data::record(SecUsuDNotify);
        window.prompt("?PROMPT:NROREGISTRO", "Nro. registro Usuario:").at(8, 7, 80, 10);
        // the number the service gave the recipient: never typed (a typed one would reach the service)
        window.entry("?SECN:NROREGISTRO", "@n10", SECN.NROREGISTRO).readOnly().skip().at(90, 6, 50, 11);
        window.prompt("?PROMPT:CODUSER", "&Usuario:").at(8, 21, 80, 10);
        window.entry("?SECN:CODUSER", "@s10", SECN.CODUSER).at(90, 20, 60, 11);
        window.prompt("?PROMPT:DESCRIP", "Nombre:").at(8, 35, 80, 10);
        window.entry("?SECN:DESCRIP", "@s60", SECN.DESCRIP).at(90, 34, 200, 11);
        window.prompt("?PROMPT:CLAVE", "&Clave:").at(8, 49, 80, 10);
        // the stored password is neither shown nor filled in: it stays unless a new one is typed
        window.entry("?SECN:CLAVE", "@s10", clave_).password().at(90, 48, 60, 11);
        window.prompt("?PROMPT:CORREOUSU", "email:").at(8, 63, 80, 10);
        window.entry("?SECN:CORREOUSU", "@s60", SECN.CORREOUSU).at(90, 62, 200, 11);
        window.button("?BUTTON10", "Imprimir").tip("Imprimir las notificaciones a las que está suscrito el usuario")
            .at(296, 60, 50, 14);
        window.entry("?SECN:TELEFONOUSU", "@s60", SECN.TELEFONOUSU).tip("Ejemplo: 584141234567").hide()
            .at(90, 76, 200, 11);
        window.button("?BUTTON9", "Registrar Usuario").at(380, 18, 90, 14);
        window.prompt("?PROMPT:MEDIA", "Medio usado para la notificación:").at(380, 38, 130, 10);
        window.check("?SECN:MEDIA_SMS", "SMS", SECN.MEDIA_SMS).hide().at(380, 50, 40, 10);
        window.check("?SECN:MEDIA_EMAIL", "email", SECN.MEDIA_EMAIL).at(380, 62, 40, 10);
        window.check("?SECN:MEDIA_IPHONE", "Push", SECN.MEDIA_IPHONE).hide().at(424, 62, 40, 10);

        window.sheet("?SHEET1").at(8, 82, 250, 200);
        for (const auto& m : Modules) {
            window.tab(m.tab, m.caption);
            window.end();
        }
        window.end();
        window.string("?STRING:DISPONIBLES", "Disponibles").at(12, 98, 100, 10);
        window.list("?LIST")
            .column("Nro", "@n3", SECB.NROSUSCRIPCION, 20, 'R')
            .column("Evento", "@s60", SECB.EVENTOSUSCRIPCION, 210)
            .pageRows(12)
            .dragId("Uno")
            .dropId("Dos")
            .at(12, 108, 240, 150);
        window.button("?INSERT", "&Insertar").hide().at(12, 262, 40, 14);
        window.button("?CHANGE", "&Cambiar").hide().at(56, 262, 40, 14);
        window.button("?DELETE", "&Borrar").hide().at(100, 262, 40, 14);
        window.button("?BUTTON11", "Imprimir").tip("Imprimir notificaciones base").at(12, 262, 50, 14);

        window.string("?STRING:DELUSUARIO", "Del usuario").at(266, 98, 100, 10);
        window.list("?LIST:2")
            .column("Nro", "@n3", SECD.NROSUSCRIPCION, 20, 'R')
            .column("Tipo", "@s10", SECD.TIPOMODULO, 44)
            .column("Evento", "@s60", SECD.EVENTOSUSCRIPCION, 170)
            .pageRows(12)
            .dragId("Dos")
            .dropId("Uno")
            .at(266, 108, 246, 150);
        window.button("?INSERT:2", "&Insertar").hide().at(266, 262, 44, 14);
        window.button("?BUTTON12", "Actualizar notificaciones").at(266, 262, 96, 14);
        window.button("?CHANGE:2", "Modificar").at(408, 262, 50, 14);
        window.button("?DELETE:2", "Borrar").at(462, 262, 50, 14);

        window.button("?OK", "&Aceptar").defaultButton().at(400, 300, 56, 16);
        window.button("?CANCEL", "&Cancelar").at(460, 300, 56, 16);
    }

    int Init() override {
        procedureName("Update_USU_NotiFy");
        if (int rc = ui::FormManager::Init()) return rc;
        tables_.openEach({{SecUsuNotify.label}, {ParameML.label}, {SecUsuBNotify.label}, {SecUsuDNotify.label, true}});

        titles("Agregando ", "Modificando", "Eliminando", "View Record");
        okControl("?OK");
        cancelControl("?CANCEL");
        confirmDelete(false);  // OK in delete mode deletes at once
        history({"?SECN:NROREGISTRO", "?SECN:CODUSER", "?SECN:DESCRIP", "?SECN:CLAVE", "?SECN:CORREOUSU"});

        for (const auto& m : Modules) {
            const std::string module = m.module;
            events_.addSortOrder(1, m.tab).range([module] { return std::vector<std::string>{module}; }).stepLocator();
        }
        events_.insertControl("?INSERT").changeControl("?CHANGE").deleteControl("?DELETE");
        // the row actions do nothing while the form only shows the recipient
        const auto editing = [this] { return request() != ViewRecord; };
        events_.deleteThroughForm().form(Update_base_Notify, editing);
        subscriptions_.addSortOrder(1)
            .range([] { return std::vector<std::string>{data::record(SecUsuNotify).CODUSER.str()}; })
            .stepLocator();
        subscriptions_.insertControl("?INSERT:2").changeControl("?CHANGE:2").deleteControl("?DELETE:2");
        subscriptions_.deleteThroughForm().form(Update_Detalle_DNotify, editing);

        Open();
        highlight_.InitAdministrativo();
        onOpen([this] { opening(); });
        // the catalogue's row actions are hidden: a double click asks its form to change the event
        onAccepted("?LIST", [this] {
            if (request() != ViewRecord) events_.ask(ChangeRecord);
        });
        onAccepted("?SECN:CODUSER", [this] {
            seguirCodigo();
            subscriptions_.resetToTop();
        });
        onEvent(ui::EVENT::Drag, "?LIST", [this] { pase_ = "Pase1"; });
        onEvent(ui::EVENT::Drag, "?LIST:2", [this] { pase_ = "Pase2"; });
        onEvent(ui::EVENT::Drop, "?LIST:2", [this] { drop("Pase1"); });
        onEvent(ui::EVENT::Drop, "?LIST", [this] { drop("Pase2"); });
        onAccepted("?BUTTON9", [this] { registrar(); });
        onAccepted("?BUTTON12", [this] { actualizar(); });
        onAccepted("?BUTTON10", [this] { imprimir(Imp_Notificaciones_Usuario); });
        onAccepted("?BUTTON11", [this] { imprimir(Imp_Notificaciones_Base); });
        onCompleted([this]() -> int {
            if (request() == DeleteRecord) return eliminarDelServicio();
            tomarClave();
            seguirCodigo();
            return Level::Benign;
        });
        return Level::Benign;
    }

    int Kill() override {
        // a new recipient given up takes the events dragged for it along
        if (request() == InsertRecord && response() != RequestCompleted) quitarAgregadas();
        tables_.close();
        return ui::FormManager::Kill();
    }

private:
    void opening() {
        if (request() == ChangeRecord || request() == DeleteRecord) {
            disable("?SECN:CODUSER");
            select("?SECN:DESCRIP");
        }
        if (request() == ViewRecord)
            for (const char* b : {"?BUTTON10", "?BUTTON9", "?BUTTON11", "?BUTTON12"}) disable(b);
    }

    // The password typed in the form goes into the record: a new recipient takes what is typed,
    // a recipient being changed keeps its stored password unless a new one is typed. It is kept in
    // clear only because the service needs it at registration: a registered recipient keeps none.
    void tomarClave() {
        auto& SECN = data::record(SecUsuNotify);
        if (SECN.NROREGISTRO != 0) {
            SECN.CLAVE = "";
        } else if (request() == InsertRecord || !clave_.empty()) {
            SECN.CLAVE = clave_;
        }
    }

    // A row dragged from one list and dropped on the other. Drops change nothing while the
    // form only shows the recipient.
    void drop(const char* expected) {
        const std::string pase = std::exchange(pase_, {});
        if (pase != expected || request() == ViewRecord) return;
        if (request() == InsertRecord) {
            // a new recipient's events are written under the code typed so far
            update();
            if (data::record(SecUsuNotify).CODUSER.empty()) {
                ui::warning("Indique el usuario antes de elegir sus notificaciones.");
                select("?SECN:CODUSER");
                return;
            }
            seguirCodigo();
        }
        if (pase == "Pase1") suscribir();
        else desuscribir();
        Reset();
    }

    // The highlighted event of the catalogue becomes a subscription of the recipient (an event it
    // has already is not added twice).
    void suscribir() {
        const std::string at = events_.current();
        if (at.empty() || !eventsSource_.load(at)) return;
        data::FileManager& catalogue = data::Access(SecUsuBNotify);
        if (catalogue.FetchQuiet("KEYSECB01") != Level::Benign) return;
        const auto& SECB = data::record(SecUsuBNotify);
        auto& SECD = data::record(SecUsuDNotify);
        data::file(SecUsuDNotify).clear();
        SECD.CODUSER = data::record(SecUsuNotify).CODUSER;
        SECD.TIPOMODULO = SECB.TIPOMODULO;
        SECD.NROSUSCRIPCION = SECB.NROSUSCRIPCION;
        SECD.EVENTOSUSCRIPCION = SECB.EVENTOSUSCRIPCION;
        if (data::Access(SecUsuDNotify).InsertQuiet() == Level::Benign && request() == InsertRecord)
            agregadas_.push_back({SECD.TIPOMODULO.str(), SECD.NROSUSCRIPCION});
    }

    void desuscribir() {
        const std::string at = subscriptions_.current();
        if (at.empty() || !subscriptionsSource_.load(at)) return;
        data::FileManager& rows = data::Access(SecUsuDNotify);
        if (rows.FetchQuiet("KEYSECD01") != Level::Benign) return;
        const Agregada row{data::record(SecUsuDNotify).TIPOMODULO.str(), data::record(SecUsuDNotify).NROSUSCRIPCION};
        if (rows.DeleteRecord(false) == Level::Benign) std::erase(agregadas_, row);
    }

    // ---- The events dragged for a new recipient, which are written before the recipient is.

    // Reads the row of an event dragged for the new recipient, under the code it was written with;
    // false when it is gone.
    bool leerAgregada(const Agregada& a) {
        auto& SECD = data::record(SecUsuDNotify);
        data::file(SecUsuDNotify).clear();
        SECD.CODUSER = codigoAgregadas_;
        SECD.TIPOMODULO = a.modulo;
        SECD.NROSUSCRIPCION = a.numero;
        return data::Access(SecUsuDNotify).FetchQuiet("KEYSECD01") == Level::Benign;
    }

    // The events dragged for the new recipient follow its code when the code changes (an event the
    // new code has already is not written twice).
    void seguirCodigo() {
        const std::string codigo = data::record(SecUsuNotify).CODUSER.str();
        if (codigo == codigoAgregadas_) return;
        data::File& f = data::file(SecUsuDNotify);
        const data::Bytes kept = data::Access(SecUsuDNotify).SaveBuffer();
        std::vector<Agregada> siguen;
        for (const Agregada& a : agregadas_) {
            if (!leerAgregada(a)) continue;
            data::record(SecUsuDNotify).CODUSER = codigo;
            if (!codigo.empty() && f.put() == 0) {
                siguen.push_back(a);
                continue;
            }
            // no user to follow, or the new code has the event already: this row goes
            if (leerAgregada(a)) f.remove();
        }
        data::Access(SecUsuDNotify).RestoreBuffer(kept);
        agregadas_ = std::move(siguen);
        codigoAgregadas_ = codigo;
    }

    // A new recipient given up: the events dragged for it go.
    void quitarAgregadas() {
        for (const Agregada& a : agregadas_)
            if (leerAgregada(a)) data::file(SecUsuDNotify).remove();
        agregadas_.clear();
    }

    // "Registrar Usuario": the recipient and its profile are registered with the service, and the
    // number the service gives it is stored at once, without the password. A recipient that another
    // station registered while this form was open is not registered again (the service would keep
    // the first registration orphaned): its row is read again first.
    void registrar() {
        auto& SECN = data::record(SecUsuNotify);
        update();
        tomarClave();
        if (SECN.NROREGISTRO != 0) {
            ui::warning("El usuario seleccionado ya se encuentra registrado.", "Mensaje de advertencia");
            select("?LIST:2");
            return;
        }
        if (const std::int32_t stored = numeroGuardado(); stored != 0) {
            ui::warning("El usuario seleccionado ya se encuentra registrado.|Otra estación lo registró (número " +
                            std::to_string(stored) + ") mientras este formulario estaba abierto.",
                        "Mensaje de advertencia");
            select("?LIST:2");
            return;
        }
        if (!servicioDisponible(NoSessionRegister)) return;
        SECN.NROREGISTRO = 0;
        const std::string profile = PerfilSuscripcion();
        if (profile.empty()) {
            ui::notice("El usuario no posee suscripciones a ningún tipo de notificación.|No se puede registrar",
                       "Mensaje al Usuario");
            display();
            return;
        }
        std::int32_t number = 0;
        const long rc = cli::addUser(host(), DCT.PUERTONOTIFY, token(), SECN.CODUSER.str(), SECN.CLAVE.str(),
                                     SECN.CORREOUSU.str(), SECN.TELEFONOUSU.str(), profile, number);
        if (rc != 0) {
            ui::error("Ocurrió un error al intentar registrar a usuario. Error: " + std::to_string(rc), "Mensaje de error");
        } else {
            SECN.NROREGISTRO = number;
            guardarRegistro(number);
        }
        display();
    }

    // The service knows the recipient by `number` now: the table must too, whatever the form does
    // next, and the password it was registered with is no longer kept. A new recipient is added as
    // it stands, with the events dragged for it (the form goes on as a change of it). A recipient
    // being changed gets the number and the cleared password written alone, into its row as stored
    // now: the form's other edits wait for "Aceptar", which is still checked against the row as the
    // form read it, so that another station's change made meanwhile is refused, never overwritten.
    // A recipient that cannot keep the number is withdrawn from the service again, and the user
    // told so.
    // The form's record as it stands (its edits) and the row as the form read it (against which
    // "Aceptar" is checked), kept while the recipient's row is read again as stored now.
    struct RegistroDelFormulario {
        explicit RegistroDelFormulario(data::File& f)
            : edits(f.record(), f.record() + f.size()), asRead(f.asRead()), rowid(f.rowid()), current(f.hasCurrent()) {}
        // Puts the form's record back over the row as the form read it (`asRead`, as the caller
        // left it).
        void restore(data::File& f) const {
            if (current) f.setCurrent(asRead.data(), rowid);
            else f.forgetCurrent();
            std::memcpy(f.record(), edits.data(), f.size());
        }
        data::Bytes edits, asRead;
        std::int64_t rowid;
        bool current;
    };

    // The registration number of the recipient's row as stored now, read again by its code: 0 when
    // it has none or is not stored. The form's record is kept as it was.
    std::int32_t numeroGuardado() {
        auto& SECN = data::record(SecUsuNotify);
        data::File& f = data::file(SecUsuNotify);
        const RegistroDelFormulario form(f);
        const auto code = SECN.CODUSER;
        f.clear();
        SECN.CODUSER = code;
        const std::int32_t number =
            data::Access(SecUsuNotify).FetchQuiet("KEYSECN01") == Level::Benign ? std::int32_t(SECN.NROREGISTRO) : 0;
        form.restore(f);
        return number;
    }

    void guardarRegistro(std::int32_t number) {
        auto& SECN = data::record(SecUsuNotify);
        data::FileManager& recipients = data::Access(SecUsuNotify);
        const auto typed = SECN.CLAVE;
        SECN.NROREGISTRO = number;
        SECN.CLAVE = "";
        if (request() == InsertRecord) {
            seguirCodigo();
            if (recipients.Insert() == Level::Benign) {
                agregadas_.clear();  // they are the stored recipient's now
                request(ChangeRecord);
                window.title("Modificando");
                disable("?SECN:CODUSER");
                return;
            }
            SECN.NROREGISTRO = 0;
            SECN.CLAVE = typed;
            // the add said why it failed
            const long rc = cli::delUser(host(), DCT.PUERTONOTIFY, token(), number);
            if (rc != 0) ui::error(DelUserFailed + std::to_string(rc), "Mensaje de error");
            return;
        }
        data::File& f = data::file(SecUsuNotify);
        RegistroDelFormulario form(f);
        const auto code = SECN.CODUSER;
        f.clear();
        SECN.CODUSER = code;
        std::string why;
        if (recipients.FetchQuiet("KEYSECN01") != Level::Benign) {
            why = "El destinatario ya no existe: otra estación lo eliminó mientras se registraba.";
        } else {
            SECN.NROREGISTRO = number;
            SECN.CLAVE = "";
            if (f.put() != 0)
                why = "No se pudo guardar el número de registro del destinatario. Error: " + common::tableErrorText(f);
        }
        // the form's record as it read it, with the number kept when it was; its edits over it
        std::memcpy(f.record(), form.asRead.data(), f.size());
        if (why.empty()) {
            SECN.NROREGISTRO = number;
            SECN.CLAVE = "";
        }
        form.asRead.assign(f.record(), f.record() + f.size());
        form.restore(f);
        if (why.empty()) return;
        SECN.NROREGISTRO = 0;
        SECN.CLAVE = typed;
        const long rc = cli::delUser(host(), DCT.PUERTONOTIFY, token(), number);
        if (rc == 0) {
            ui::warning(why + "|Se retiró su registro del servicio de notificaciones.");
        } else {
            ui::error(why + "|" + DelUserFailed + std::to_string(rc), "Mensaje de error");
        }
    }

    // "Actualizar notificaciones": the service takes the recipient's profile as it stands, and
    // the form then saves the recipient and closes.
    void actualizar() {
        auto& SECN = data::record(SecUsuNotify);
        update();
        if (SECN.NROREGISTRO == 0) {
            ui::warning("El usuario seleccionado no se encuentra registrado.", "Mensaje de advertencia");
            select("?LIST:2");
            return;
        }
        if (!servicioDisponible(NoSessionUpdate)) return;
        const std::string profile = PerfilSuscripcion();
        if (profile.empty()) {
            ui::notice("El usuario no posee suscripciones a ningún tipo de notificación.|No se puede actualizar",
                       "Mensaje al Usuario");
            return;
        }
        const long rc = cli::changeProfileUser(host(), DCT.PUERTONOTIFY, token(), SECN.NROREGISTRO, profile);
        if (rc != 0) {
            ui::error("Ocurrió un error al intentar actualizar el profile del usuario en Vireo Inspector. Error: " +
                          std::to_string(rc) +
                          "|No se registraron en el servidor de notificaciones las modificaciones efectuadas.|Corrija "
                          "el error e inténtelo de nuevo. ",
                      "Mensaje de error");
            return;
        }
        ui::warning("Proceso de actualización de profile del usuario, culminado con exito.", "Mensaje de advertencia");
        post(ui::EVENT::Accepted, "?OK");
    }

    // Before a delete: the service forgets the recipient. When it could not be told (and the
    // recipient is registered there), the person decides whether the recipient goes all the same.
    int eliminarDelServicio() {
        const auto& SECN = data::record(SecUsuNotify);
        bool forgotten = servicioDisponible(NoSessionRegister);
        if (forgotten && SECN.NROREGISTRO != 0) {
            const long rc = cli::delUser(host(), DCT.PUERTONOTIFY, token(), SECN.NROREGISTRO);
            if (rc != 0) {
                ui::error(DelUserFailed + std::to_string(rc), "Mensaje de error");
                forgotten = false;
            }
        }
        if (forgotten || SECN.NROREGISTRO == 0) return Level::Benign;
        const bool anyway = ui::confirm(
            "El usuario no se pudo eliminar del servicio de notificaciones y seguirá registrado en él.|¿Desea "
            "eliminarlo de todos modos de la tabla de destinatarios?",
            "Mensaje de Confirmación", false);
        return anyway ? Level::Benign : Level::Notify;
    }

    void imprimir(void (*report)()) {
        update();
        report();
        Reset();  // the lists read their rows again (the report passed over them)
        display();
    }

    services::TableFormFile file_{SecUsuNotify};
    // A new password for the recipient, typed into the masked entry (blank: the stored one stays).
    decltype(SecUsuNotify_Record::CLAVE) clave_;
    common::FocusHighlightClass highlight_;
    services::TableBrowseSource eventsSource_{SecUsuBNotify};
    services::TableBrowseSource subscriptionsSource_{SecUsuDNotify};
    ui::Browse events_{*this, "?LIST", eventsSource_};
    ui::Browse subscriptions_{*this, "?LIST:2", subscriptionsSource_};
    std::string pase_;
    // The events dragged for a new recipient, written under `codigoAgregadas_`.
    std::vector<Agregada> agregadas_;
    std::string codigoAgregadas_;
    data::OpenTables tables_;
};

}  // namespace

void Update_USU_NotiFy() {
    UpdateUsuNotifyForm w;
    w.Run();
}

}  // namespace catalogues
