// The sign-in window Login.
#include "admin/shell/Login.h"

#include <string>
#include <string_view>
#include <vector>

#include "admin/parameters/WorkstationSettings.h"
#include "admin/shell/Session.h"
#include "common/CompanyRow.h"
#include "common/Countries.h"
#include "common/FocusHighlightClass.h"
#include "common/Globals.h"
#include "common/PasswordExpiry.h"
#include "common/PasswordHash.h"
#include "common/UserDefaults.h"
#include "dictionary/Configuration.h"
#include "dictionary/Security.h"
#include "dictionary/WorkTables.h"
#include "platform/core/DateTime.h"
#include "platform/core/ErrorCodes.h"
#include "platform/data/Dictionary.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace calvento {

using common::DCT;
using common::GLO;
using core::Level;

namespace {

// The on-screen keys: the button's name and the text it types.
struct ScreenKey {
    // The label that names the key's button; Init registers that key's Accepted handler under the
    // same label.
    const char* name;
    // The text the key inserts; TeclaPantalla converts it with fromUtf8Lossy, so a multi-byte key
    // such as Ñ arrives as one character.
    const char* text;
};
// The list is built once and read in order: declareKeyboard takes the 41 entries one by one, and
// Init gives each one a handler. Reordering it moves the buttons' declaration order but not their
// placement, which keyPlace derives from the text.
const std::vector<ScreenKey>& screenKeys() {
    static const std::vector<ScreenKey> keys = {
        {"?0", "0"}, {"?1", "1"}, {"?2", "2"}, {"?3", "3"}, {"?4", "4"}, {"?5", "5"}, {"?6", "6"}, {"?7", "7"},
        {"?8", "8"}, {"?9", "9"}, {"?Q", "Q"}, {"?W", "W"}, {"?E", "E"}, {"?R", "R"}, {"?T", "T"}, {"?Y", "Y"},
        {"?U", "U"}, {"?I", "I"}, {"?O", "O"}, {"?P", "P"}, {"?A", "A"}, {"?S", "S"}, {"?D", "D"}, {"?F", "F"},
        {"?G", "G"}, {"?H", "H"}, {"?J", "J"}, {"?K", "K"}, {"?L", "L"}, {"?Ñ", "Ñ"}, {"?Z", "Z"}, {"?X", "X"},
        {"?C", "C"}, {"?V", "V"}, {"?B", "B"}, {"?N", "N"}, {"?M", "M"}, {"?MENOS", "-"}, {"?ASTERISCO", "*"},
        {"?PUNTO", "."}, {"?ESPACIO", " "},
    };
    return keys;
}

// The small size shows only the sign-in controls. The large size also shows the keyboard group
// below the company name, and toggleKeyboard switches between the two.
constexpr int SmallWidth = 345, SmallHeight = 145, LargeWidth = 383, LargeHeight = 248;

// Holds the sign-in dialog's state. Its result is 1 only after admit, and every refusal,
// cancellation or failure sets it to 0 before Login reads it.
class LoginWindow : public ui::WindowManager {
public:
    // Read by Login once Run returns: 1 when a user was admitted, 0 otherwise.
    long result = 0;

    LoginWindow() : ui::WindowManager("Acceso al Sistema", SmallWidth, SmallHeight), highlight_(*this) {
        // The company name and fiscal number below are bound to this record buffer, and
        // openCompany fills it when the window opens.
        auto& PAR = data::record(ParameML);
        window.font("Segoe UI");
        window.entry("?GLO:CODUSER", "@s10", GLO.CODUSER)
            .tip("Usuario")
            .msg("Indique el código o nombre de usuario asignado.")
            .at(60, 10, 80, 12);                                                                  // 1
        // This button shows or hides the on-screen keyboard. skip() keeps it out of the Tab path
        // between the user code and the password.
        window.button("?BUTTON48", "").icon("..\\Imagenes\\proximo.ico").skip().at(320, 10, 16, 14);  // 2
        window.string("?STRING2", "Clave:").at(10, 30);                                          // 3
        // The Up and Esc alerts route those keys to the onKey handlers in Init, which send the
        // user back to the user code.
        window.entry("?LOC:CLAVE", "@s10", clave_)
            .password()
            .tip("Clave Secreta del usuario")
            .msg("Indique la clave secreta asignada.")
            .alert(ui::UpKey)
            .alert(ui::EscKey)
            .at(60, 28, 80, 12);                                                                  // 4
        // reached with the mouse or its access key: Enter and Tab go from the password straight to
        // the sign-in button
        window.button("?PREGUNTA", "¿ &Olvidó su clave ?").skip().hide().at(150, 28, 90, 14);     // 5
        window.string("?STRING111", "Usuario:").at(10, 12);                                      // 6
        // As the default button, it makes Enter in the password field take the sign-in path.
        window.button("?BUTTON1", "&Aceptar").defaultButton().at(60, 50, 50, 14);                // 7
        window.box("?BOX_UNDER:2");                                                              // 8
        window.button("?BUTTON2", "&Cancelar").at(120, 50, 50, 14);                              // 9
        window.box("?BOX_UNDER:3");                                                              // 10
        window.string("?PAR:NOMBRE", "@s60", PAR.NOMBRE).at(10, 80, 320, 10);                     // 11
        window.string("?PAR:NUMFISCAL", "@s30", PAR.NUMFISCAL).at(10, 92, 160, 10);               // 12
        window.string("?STRING13", "").hide();                                                   // 13
        // Hidden until the sign-in button passes fullCheck on being selected. Selecting the user
        // code or the password hides it again.
        window.button("?MODIFICAR", "Ca&mbiar").tip("Cambiar la clave de acceso al sistema").hide().at(180, 50, 50, 14);  // 14
        // Declares controls 15 to 60 inside a group that starts hidden.
        declareKeyboard();                                                                       // 15-60
        // Declares one hidden flag per known country. openCompany unhides only the installation
        // country's flag.
        for (const auto& c : common::countries()) {
            window.image(c.flagControl, c.flagFile).hide().at(250, 80, 80, 50);  // 61-80
        }
    }

    // The order matters: the base Init comes first, then the globals are reset and the settings
    // read, then the tables are opened before Open, because the open handler and every user lookup
    // read ParameML and SecUsuML.
    int Init() override {
        procedureName("Login");
        if (int rc = ui::WindowManager::Init()) return rc;
        GLO.ENTER = 1;
        DCT.FECHAPROCESO = core::today();
        GLO.CODUSER = "";
        // The count of wrong passwords starts afresh with each sign-in window.
        intentos_ = 0;
        LeeIniEstacion();
        tables_.openEach({{ParameML.label}, {SecUsuML.label}, {TEMPULTDOCUMENTO.label}});
        // The start-up notice would close here; this program never shows one.
        Open();
        highlight_.InitAdministrativo();

        // When company row 1 cannot be read, the window closes at once with result 0.
        onOpen([this] { return openCompany(); });
        onAccepted("?GLO:CODUSER", [this] { leaveUser(); });
        // Entering the user code points the on-screen keys at it, with destino_ set to 0.
        onSelected("?GLO:CODUSER", [this] {
            hide("?MODIFICAR");
            hide("?PREGUNTA");
            destino_ = 0;
        });
        // Entering the password points the keys at it (destino_ 1) and shows the
        // forgotten-password button, but only for a known user.
        onSelected("?LOC:CLAVE", [this] { enterPassword(); });
        // Selecting the sign-in button runs the full check ahead of Accept. When it passes, the
        // change-password button appears.
        onSelected("?BUTTON1", [this] {
            hide("?PREGUNTA");
            if (fullCheck()) {
                unhide("?MODIFICAR");
                consumePending(true);
            }
        });
        onSelected("?BUTTON2", [this] { hide("?MODIFICAR"); });
        onKey("?LOC:CLAVE", ui::UpKey, [this] { select("?GLO:CODUSER"); });
        onKey("?LOC:CLAVE", ui::EscKey, [this] { select("?GLO:CODUSER"); });
        // Accept checks everything again, because the fields may have changed since selection, and
        // only then applies the administrative right and the expiry rule.
        onAccepted("?BUTTON1", [this] {
            if (fullCheck()) expiryDecision();
        });
        onAccepted("?MODIFICAR", [this] { changePassword(); });
        onAccepted("?PREGUNTA", [this] { reminder(); });
        onAccepted("?BUTTON2", [this] {
            result = 0;
            closeWith(core::RequestCancelled);
        });
        onAccepted("?BUTTON48", [this] { toggleKeyboard(); });
        onAccepted("?BORRARTODO", [this] { clearTarget(); });
        onAccepted("?BUTTON17", [this] { keyboardEnter(); });
        // Each key's handler copies its own text into tecla_, and TeclaPantalla then inserts that
        // text.
        for (const auto& k : screenKeys()) {
            onAccepted(k.name, [this, text = std::string(k.text)] {
                tecla_ = text;
                TeclaPantalla();
            });
        }
        return Level::Benign;
    }

    // The tables opened in Init are closed before the base class tears the window down.
    int Kill() override {
        tables_.close();
        return ui::WindowManager::Kill();
    }

    // Inserts the key just pressed into the field the on-screen keys write into, at its caret.
    void TeclaPantalla() {
        // destino_ is only ever set to 0 or 1. Any other value would just redraw the window
        // without inserting anything.
        const char* control = destino_ == 0 ? "?GLO:CODUSER" : destino_ == 1 ? "?LOC:CLAVE" : nullptr;
        if (!control) {
            display();
            return;
        }
        // Pulls the typed text into its variable first, so the insertion works on what is on
        // screen rather than on a stale value.
        update(control);
        std::string field = destino_ == 0 ? std::string(GLO.CODUSER.raw()) : std::string(clave_.raw());
        const std::string key = core::fromUtf8Lossy(tecla_);
        if (field.empty()) {
            field = key;
        } else {
            const int caret = window.control(control).selStart();
            // selStart is taken as a 1-based position: for "ABC", caret 2 gives before = 1 and so
            // "A"+key+"BC". A caret of 0 or less appends, since p = 4 gives before = 3.
            const std::size_t p = caret <= 0 ? field.size() + 1 : static_cast<std::size_t>(caret);
            // The min keeps a caret past the end from overrunning the text: caret 10 on "ABC"
            // gives min(9,3) = 3, which appends.
            const std::size_t before = std::min(p - 1, field.size());
            field = field.substr(0, before) + std::string(core::clip(key)) + field.substr(before);
        }
        // the globals cut the text to their width (19 and 10 characters)
        if (destino_ == 0) GLO.CODUSER.setRaw(field);
        else clave_.setRaw(field);
        display();
    }

private:
    // The keyboard lies below the company's name in the enlarged window: the letters on the
    // left (three rows of ten and the space bar), the digits on the right (a pad of four rows).
    void declareKeyboard() {
        // The keyboard group starts hidden, and toggleKeyboard shows it along with the larger
        // size.
        window.group("?GROUP1").hide().at(4, 134, 375, 110);                             // 15
        window.image("?IMAGE2", "..\\Imagenes\\tecladocompletoCLIENTE.JPG").at(8, 138, 270, 102);  // 16
        // next walks screenKeys in order. The calls below total 1+2+14+24 = 41, matching the list,
        // and at() would throw if they asked for more.
        std::size_t next = 0;
        auto key = [&] {
            const auto& k = screenKeys().at(next++);
            const KeyPlace p = keyPlace(k.text);
            window.button(k.name, k.text).skip().at(p.x, p.y, p.w, 20);
        };
        key();                                                                           // 17
        window.image("?IMAGE3TECKADONUMERICO", "..\\Imagenes\\TecladoNumerico2.JPG")
            .at(282, 138, 93, 102);                                                      // 18
        key();                                                                           // 19
        key();                                                                           // 20
        window.button("?BORRARTODO", "<<").skip().at(315, 214, 26, 20);                 // 21
        for (int i = 22; i <= 35; ++i) key();
        window.button("?BUTTON17", "Enter").skip().at(344, 214, 26, 20);                 // 36
        for (int i = 37; i <= 60; ++i) key();
        window.end();
    }

    // Holds a key's left edge, top and width. Every key is 20 high.
    struct KeyPlace {
        int x, y, w;
    };
    // Where a key of the on-screen keyboard lies.
    static KeyPlace keyPlace(std::string_view text) {
        static const std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM-*."};
        if (text == " ") return {64, 214, 128};
        // Ñ is checked before the rows because it is more than one byte, so the single-character
        // row search would never find it.
        if (text == "Ñ") return {12 + 26 * 9, 166, 24};
        for (int r = 0; r < 3; ++r)
            if (const auto at = rows[r].find(text); text.size() == 1 && at != std::string_view::npos)
                return {12 + 26 * static_cast<int>(at), 142 + 24 * r, 24};
        // the digits: 7 8 9 on top, 0 at the bottom left
        const int digit = text.empty() ? 0 : text[0] - '0';
        if (digit == 0) return {286, 214, 26};
        return {286 + 29 * ((digit - 1) % 3), 190 - 24 * ((digit - 1) / 3), 26};
    }

    // Runs as the window opens. It returns Notify after closing with result 0 when the company row
    // fails, and Benign otherwise.
    int openCompany() {
        if (common::readCompanyRow() != Level::Benign) {
            ui::warning("Error: leyendo archivo de Empresa 01. Error : " + common::tableErrorText(data::file(ParameML)));
            errorEmpresa_ = true;
            result = 0;
            closeWith(core::RequestCancelled);
            return Level::Notify;
        }
        // No flag is shown when the installation country is not in the list.
        if (const auto* country = common::findCountry(DCT.PAISINSTALACION.str())) unhide(country->flagControl);
        display();
        return Level::Benign;
    }

    // The user's record by the code typed (its first 10 characters).
    bool lookupUser() {
        auto& SEC = data::record(SecUsuML);
        data::file(SecUsuML).clear();
        // Only the first 10 characters form the key, though GLO:CODUSER holds up to 19.
        SEC.CODUSER.setRaw(GLO.CODUSER.raw().substr(0, 10));
        // The quiet fetch shows no message of its own; callers report an unknown user through
        // unknownUser.
        return data::Access(SecUsuML).FetchQuiet("KEYSEC01") == Level::Benign;
    }

    // finalPoint only changes the message's final period. Either way, result is reset to 0 and
    // focus returns to the user code.
    void unknownUser(bool finalPoint) {
        ui::sound(ui::Sound::Exclamation);
        ui::warning(finalPoint ? " Ud. no está registrado como usuario." : " Ud. no está registrado como usuario");
        result = 0;
        select("?GLO:CODUSER");
    }

    void leaveUser() {
        // The rights are loaded only once the password has been checked (at admission).
        if (!lookupUser()) unknownUser(true);
    }

    void enterPassword() {
        destino_ = 1;
        hide("?MODIFICAR");
        if (lookupUser()) unhide("?PREGUNTA");
        else unknownUser(false);
    }

    // The typed password against the stored one (upper case, trailing blanks removed).
    bool passwordCheck() {
        const auto& SEC = data::record(SecUsuML);
        // A miss raises a count shared by every user code tried in this window, so switching users
        // does not reset it.
        if (common::passwordMatches(clave_.str(), SEC.CLAVE.str())) return true;
        ++intentos_;
        ui::sound(ui::Sound::Exclamation);
        ui::warning("Clave desconocida");
        result = 0;
        // Focus returns to the password only when the window is still open.
        if (!endOnTooManyAttempts()) select("?LOC:CLAVE");
        return false;
    }

    // The fifth wrong password or secret answer ends the window; true when it did.
    bool endOnTooManyAttempts() {
        // With MaxWrongAttempts at 5, counts 1 to 4 return false and the fifth miss closes the
        // window.
        if (intentos_ < MaxWrongAttempts) return false;
        ui::warning(" Número de intentos excedido. Cancelando programa....");
        result = 0;
        closeWith(core::RequestCancelled);
        return true;
    }

    // The checks run cheapest first: empty code, empty password, unknown user, then the password.
    // Only the last of them counts an attempt.
    bool fullCheck() {
        if (GLO.CODUSER.empty()) {
            ui::warning("No ha indicado el usuario.");
            select("?GLO:CODUSER");
            return false;
        }
        if (clave_.empty()) {
            ui::warning("No ha indicado la clave.");
            select("?LOC:CLAVE");
            return false;
        }
        if (!lookupUser()) {
            unknownUser(false);
            return false;
        }
        return passwordCheck();
    }

    void admit() {
        auto& SEC = data::record(SecUsuML);
        // The rights are loaded while the SecUsuML buffer still holds the admitted user's record.
        CargaAccesosUsuario();
        // The signed-in user is the user as stored, not as typed.
        GLO.CODUSER = SEC.CODUSER;
        // This is the only place result becomes 1, and the window closes as completed.
        result = 1;
        ui::sound(ui::Sound::Default);
        closeWith(core::RequestCompleted);
    }

    // There are three outcomes: no administrative right returns to the user code, a satisfied
    // expiry rule admits the user, and a refused or failed change leaves the user on the sign-in
    // button.
    void expiryDecision() {
        if (!AccesoAdministrativo()) {
            result = 0;
            select("?GLO:CODUSER");
            return;
        }
        if (VencimientoClave()) {
            admit();
            return;
        }
        result = 0;
        select("?BUTTON1");
    }

    void changePassword() {
        update();
        // A completed change runs the expiry rule again, so the right is also checked before
        // admission.
        if (CambioClave() == core::RequestCancelled) {
            select("?BUTTON1");
            return;
        }
        expiryDecision();
    }

    void reminder() {
        update();
        if (!lookupUser()) {
            unknownUser(false);
            return;
        }
        // PreguntaSecreta may raise intentos_ through its reference, so the limit is checked right
        // after it.
        PreguntaSecreta(intentos_);
        if (!endOnTooManyAttempts()) select("?LOC:CLAVE");
    }

    void toggleKeyboard() {
        update();
        if (!tecladoVisible_) {
            tecladoVisible_ = true;
            window.setSize(LargeWidth, LargeHeight);
            unhide("?GROUP1");
            // The icon shows which way the next press will resize the window.
            control("?BUTTON48").icon("..\\Imagenes\\Anterior.ico");
        } else {
            tecladoVisible_ = false;
            window.setSize(SmallWidth, SmallHeight);
            hide("?GROUP1");
            control("?BUTTON48").icon("..\\Imagenes\\Proximo.ico");
        }
        refresh();
    }

    void clearTarget() {
        // Unlike TeclaPantalla, any destino_ other than 0 is treated as the password here.
        const char* control = destino_ == 0 ? "?GLO:CODUSER" : "?LOC:CLAVE";
        if (destino_ == 0) GLO.CODUSER = "";
        else clave_ = "";
        display();
        select(control);
    }

    // Stands in for Enter. It posts Accepted to the current field, which for the user code runs
    // leaveUser's lookup, then moves focus to the next step.
    void keyboardEnter() {
        if (destino_ == 0) {
            post(ui::EVENT::Accepted, "?GLO:CODUSER");
            select("?LOC:CLAVE");
        } else {
            post(ui::EVENT::Accepted, "?LOC:CLAVE");
            select("?BUTTON1");
        }
    }

    common::FocusHighlightClass highlight_;
    data::CStr<11> clave_;      // LOC:CLAVE, the password as typed
    int intentos_ = 0;          // LOC:INTENTOS: wrong passwords (and secret answers) of any user code
    int destino_ = 0;           // LOC:DESTINOTECLADO: 0 the user code, 1 the password
    std::string tecla_;         // LOC:TECLA
    // Tracks which of the two sizes is showing; toggleKeyboard flips it.
    bool tecladoVisible_ = false;
    bool errorEmpresa_ = false;  // LOC:ERROREMPRESA
    data::OpenTables tables_;
};

}  // namespace

// Only the value 1 grants the right, and any other value refuses with a notice.
bool AccesoAdministrativo() {
    if (data::record(SecUsuML).ACCADMYUX == 1) return true;
    ui::notice("Ud. no tiene acceso al sistema administrativo.");
    return false;
}

// The loop re-reads the rule after each completed change, so the stored change date and counter
// decide again rather than assuming success.
bool VencimientoClave() {
    auto& SEC = data::record(SecUsuML);
    for (;;) {
        if (SEC.VENCE != 1) return true;
        // Once the counter has reached the maximum, No is no longer offered as a deferral:
        // refusing the change refuses entry.
        if (SEC.CONTADORVENCE >= common::MaxPasswordDeferrals) {
            // the deferrals are used up: only a new password lets the user in
            if (!ui::confirm("Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|"
                             "Desea Ud. cambiarla ahora."))
                return false;
            if (CambioClave() == core::RequestCancelled) return false;
            continue;  // the rule again, on the record as the change stored it
        }
        // For example, a password dated day D with DIASVENCE 30 passes through day D+29 and falls
        // due on day D+30.
        if (core::today() < SEC.FECCLAVE + SEC.DIASVENCE) return true;
        if (ui::confirm("Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.")) {
            if (CambioClave() == core::RequestCancelled) return false;
            continue;
        }
        // A deferral: counted in the user's record; the user is admitted this time, once the
        // count is stored (a deferral that was not counted would never run out).
        SEC.CONTADORVENCE = static_cast<std::uint8_t>(SEC.CONTADORVENCE + 1);
        // the write checks the users table's rules: values the row lacks are given first
        common::completeUserRow(SEC);
        // The deferral only counts when the update succeeds. On failure the user is refused, so an
        // unstored deferral never admits anyone.
        if (data::Access(SecUsuML).UpdateQuiet() != Level::Benign) {
            ui::error("No se pudo registrar el aplazamiento del cambio de clave. Error: " +
                      common::tableErrorText(data::file(SecUsuML)));
            return false;
        }
        return true;
    }
}

// The window lives only for this call, and its result is read after Run returns.
long Login() {
    LoginWindow w;
    w.Run();
    return w.result;
}

}  // namespace calvento
