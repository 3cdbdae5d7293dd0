// The demo sign-in dialog: its declaration, focus rules, checks and on-screen keyboard.
#include "tests/platform/ui/qt/demo/SignIn.h"

#include "platform/core/Text1252.h"
#include "platform/ui/Messages.h"

namespace demo {

using namespace ui;

namespace {
// Width by Height is the dialog without the keyboard; the wide size also holds the keyboard group,
// which starts at y 146, just below Height.
constexpr int Width = 345, Height = 145, WideWidth = 383, WideHeight = 248;

// User codes and passwords are folded with clipUtf8 and then upperUtf8 before lookup and
// comparison, so a typed "cajero" meets the map's "CAJERO" key.
std::string folded(std::string_view s) { return core::upperUtf8(core::clipUtf8(s)); }

// One on-screen key: the control's name and the text the key types.
struct Key {
    const char* name;
    const char* text;
};
}  // namespace

SignIn::SignIn() : WindowManager("Acceso al Sistema", Width, Height) {
    window.font("Segoe UI").icon("..\\Imagenes\\ravico2.ico");
    window.entry("?GLO:CODUSER", "@s10", user)
        .at(160, 44, 80, 11)
        .upper()
        .tip("Usuario")
        .msg("Indique el código o nombre de usuario asignado.");
    window.button("?BUTTON48", "").icon("..\\Imagenes\\proximo.ico").at(244, 43, 14, 13).tip("Teclado en pantalla").skip();
    window.string("?STRING2", "Clave:").at(118, 61, 40, 10);
    // Up and Esc are alerted on the password field so the onKey handlers in Init can move back to
    // the user code.
    window.entry("?LOC:CLAVE", "@s10", password)
        .at(160, 60, 80, 11)
        .password()
        .tip("Clave Secreta del usuario")
        .msg("Indique la clave secreta asignada.")
        .alert(UpKey)
        .alert(EscKey);
    // ?PREGUNTA and ?MODIFICAR start hidden; the onSelected handlers show them once a known user
    // reaches the password, or once the full check passes.
    window.button("?PREGUNTA", "¿ &Olvidó su clave ?").at(160, 75, 80, 12).hide();
    window.string("?STRING111", "Usuario:").at(118, 45, 40, 10);
    window.button("?BUTTON1", "&Aceptar").at(206, 120, 60, 16).defaultButton();
    window.box("?BOX_UNDER:2").at(0, 112, Width, 1).fontColor(rgb(160, 160, 160));
    window.button("?BUTTON2", "&Cancelar").at(274, 120, 60, 16);
    window.box("?BOX_UNDER:3").at(0, 0, Width, 30).backColor(rgb(31, 73, 125)).fontColor(rgb(31, 73, 125));
    window.string("?PAR:NOMBRE", "@s60", company).at(10, 4, 320, 12).font("Segoe UI", 12, ColorWhite, FontBold);
    window.string("?PAR:NUMFISCAL", "@s30", fiscal).at(10, 17, 200, 10).fontColor(rgb(220, 230, 240));
    window.string("?VERSION", "Versión 5.0").at(12, 124, 80, 10).fontColor(rgb(110, 110, 110));
    window.button("?MODIFICAR", "Ca&mbiar").at(138, 120, 60, 16).tip("Cambiar la clave de acceso al sistema").hide();

    window.group("?GROUP1", "Teclado").at(4, 146, WideWidth - 8, 98).hide();
    // Rows hold up to 11 keys; the short fourth row leaves its remaining entries zeroed, so their
    // name is null and the loop below stops there.
    static const Key rows[][11] = {
        {{"?1", "1"}, {"?2", "2"}, {"?3", "3"}, {"?4", "4"}, {"?5", "5"}, {"?6", "6"}, {"?7", "7"}, {"?8", "8"},
         {"?9", "9"}, {"?0", "0"}, {"?MENOS", "-"}},
        {{"?Q", "Q"}, {"?W", "W"}, {"?E", "E"}, {"?R", "R"}, {"?T", "T"}, {"?Y", "Y"}, {"?U", "U"}, {"?I", "I"},
         {"?O", "O"}, {"?P", "P"}, {"?ASTERISCO", "*"}},
        {{"?A", "A"}, {"?S", "S"}, {"?D", "D"}, {"?F", "F"}, {"?G", "G"}, {"?H", "H"}, {"?J", "J"}, {"?K", "K"},
         {"?L", "L"}, {"?Ñ", "Ñ"}, {"?PUNTO", "."}},
        {{"?Z", "Z"}, {"?X", "X"}, {"?C", "C"}, {"?V", "V"}, {"?B", "B"}, {"?N", "N"}, {"?M", "M"}},
    };
    // Keys are 30 wide on a 33 step, and rows are 18 apart from y 158, so the fourth row lies at
    // 212, the line Espacio, Borrar and Enter share; its seven keys end at x 240, just before
    // Espacio at 243.
    int y = 158;
    for (const auto& row : rows) {
        int x = 12;
        for (const Key& k : row) {
            if (!k.name) break;
            window.button(k.name, k.text).at(x, y, 30, 16).skip();
            x += 33;
        }
        y += 18;
    }
    window.button("?ESPACIO", "Espacio").at(243, 212, 42, 16).skip();
    window.button("?BORRARTODO", "Borrar").at(288, 212, 42, 16).skip();
    window.button("?BUTTON17", "Enter").at(333, 212, 42, 16).skip();
    // Closes the group, so every key is a child of ?GROUP1, which Init relies on to find the keys
    // by parent.
    window.end();

    window.image("?IMGVENEZUELA", "..\\Imagenes\\Venezuela.JPG").at(14, 40, 90, 60);
    window.statusZones({-1, 90});
}

int SignIn::Init() {
    procedureName("Acceso");
    if (int rc = WindowManager::Init()) return rc;
    enterAsTab(EnterAsTab::Always);
    // Fields and the attempt count are reset on each Init, so each run of the dialog starts empty
    // with five fresh tries.
    user.clear();
    password.clear();
    attempts = 0;
    Open();
    window.status(2, "Telmaris");

    // target_ records which field the on-screen keyboard writes into: 0 once the user code is
    // selected, 1 once the password is.
    onSelected("?GLO:CODUSER", [this] {
        hide("?MODIFICAR");
        hide("?PREGUNTA");
        target_ = 0;
    });
    onSelected("?LOC:CLAVE", [this] {
        target_ = 1;
        hide("?MODIFICAR");
        if (knownUser()) unhide("?PREGUNTA");
    });
    // Selecting the accept button, for example by Enter acting as Tab from the password, runs the
    // full check before any Accepted event, so warnings can already show at that point.
    onSelected("?BUTTON1", [this] {
        hide("?PREGUNTA");
        if (fullCheck()) {
            unhide("?MODIFICAR");
            consumePending(true);
        }
    });
    onSelected("?BUTTON2", [this] { hide("?MODIFICAR"); });
    onKey("?LOC:CLAVE", UpKey, [this] { select("?GLO:CODUSER"); });
    onKey("?LOC:CLAVE", EscKey, [this] { select("?GLO:CODUSER"); });
    onAccepted("?GLO:CODUSER", [this] {
        if (!knownUser()) {
            sound(Sound::Exclamation);
            warning(" Ud. no está registrado como usuario.");
            select("?GLO:CODUSER");
        }
    });
    // The check runs again on accept because the field values may have changed since the button
    // was selected.
    onAccepted("?BUTTON1", [this] {
        if (!fullCheck()) return;
        result = 1;
        sound(Sound::Default);
        closeWith(core::RequestCompleted);
    });
    onAccepted("?BUTTON2", [this] {
        result = 0;
        closeWith(core::RequestCancelled);
    });
    onAccepted("?BUTTON48", [this] { toggleKeyboard(); });
    // Borrar clears only the field that target_ names, then puts the focus back on it.
    onAccepted("?BORRARTODO", [this] {
        const char* field = target_ == 0 ? "?GLO:CODUSER" : "?LOC:CLAVE";
        (target_ == 0 ? user : password).clear();
        display();
        select(field);
    });
    onAccepted("?ESPACIO", [this] { screenKey(" "); });
    // The on-screen Enter posts Accepted for the current field, so the user field still gets its
    // known-user check, and then moves the focus one step on.
    onAccepted("?BUTTON17", [this] {
        if (target_ == 0) {
            post(EVENT::Accepted, "?GLO:CODUSER");
            select("?LOC:CLAVE");
        } else {
            post(EVENT::Accepted, "?LOC:CLAVE");
            select("?BUTTON1");
        }
    });
    // Every button under ?GROUP1 except the three special ones types its own text; the text is
    // copied when the handler is bound, so changing a key's label later does not change what it
    // types.
    for (Control* c : window.controls()) {
        if (c->kind() != Kind::Button || c->parent() != feq("?GROUP1")) continue;
        const std::string name = c->name();
        if (name == "?ESPACIO" || name == "?BORRARTODO" || name == "?BUTTON17") continue;
        const std::string text = c->text();
        onAccepted(name, [this, text] { screenKey(text); });
    }
    return Level::Benign;
}

int SignIn::TakeEvent() {
    log.take(*this);
    return WindowManager::TakeEvent();
}

bool SignIn::knownUser() { return users.count(folded(user)) != 0; }

// Checks in order: empty user, empty password, unknown user, wrong password; each failure warns,
// selects the field to correct and returns false.
bool SignIn::fullCheck() {
    if (core::clipUtf8(user).empty()) {
        warning("No ha indicado el usuario.");
        select("?GLO:CODUSER");
        return false;
    }
    if (core::clipUtf8(password).empty()) {
        warning("No ha indicado la clave.");
        select("?LOC:CLAVE");
        return false;
    }
    if (!knownUser()) {
        sound(Sound::Exclamation);
        warning(" Ud. no está registrado como usuario");
        select("?GLO:CODUSER");
        return false;
    }
    // Both sides are folded, so "clave" matches CAJERO's stored "CLAVE".
    if (folded(users[folded(user)]) != folded(password)) {
        ++attempts;
        sound(Sound::Exclamation);
        warning("Clave desconocida");
        // Exactly the fifth failure closes the dialog with RequestCancelled, leaving result at 0;
        // attempts goes back to zero only in Init.
        if (attempts == 5) {
            warning(" Número de intentos excedido. Cancelando programa....");
            closeWith(core::RequestCancelled);
        } else {
            select("?LOC:CLAVE");
        }
        return false;
    }
    return true;
}

// update() runs first so what was typed is taken in before the window changes size.
void SignIn::toggleKeyboard() {
    update();
    keyboard_ = !keyboard_;
    const int width = keyboard_ ? WideWidth : Width;
    // The two bands are stretched to the new width, keeping their position and height.
    for (const char* band : {"?BOX_UNDER:2", "?BOX_UNDER:3"}) {
        Control& b = control(band);
        b.at(b.x(), b.y(), width, b.height());
    }
    if (keyboard_) {
        window.setSize(WideWidth, WideHeight);
        control("?BUTTON48").icon("..\\Imagenes\\Anterior.ico");
        unhide("?GROUP1");
    } else {
        window.setSize(Width, Height);
        control("?BUTTON48").icon("..\\Imagenes\\Proximo.ico");
        hide("?GROUP1");
    }
    refresh();
}

// Inserts the key's text at the caret of the field the keyboard writes into, cut to the
// field's width.
void SignIn::screenKey(const std::string& text) {
    const char* field = target_ == 0 ? "?GLO:CODUSER" : "?LOC:CLAVE";
    std::string& value = target_ == 0 ? user : password;
    // The user code can hold up to 19 characters and the password up to 10.
    const std::size_t capacity = target_ == 0 ? 19 : 10;
    update(field);
    const int caret = control(field).selStart();
    std::string key(core::clipUtf8(text));
    // A key text that clips to empty types one space.
    if (key.empty()) key = " ";
    // When the field is blank, the key replaces its contents whatever the caret says.
    if (core::clipUtf8(value).empty()) {
        value = key;
    } else {
        // The caret counts characters from 1; 0 means after the last one.
        std::size_t at = value.size();
        // The loop walks whole UTF-8 characters: in "ÑA" with caret 2, the first step passes Ñ's
        // two bytes, so the key is inserted at byte 2, after Ñ.
        if (caret > 0) {
            at = 0;
            for (int n = 1; at < value.size() && n < caret; ++n) {
                ++at;
                while (at < value.size() && (static_cast<unsigned char>(value[at]) & 0xC0) == 0x80) ++at;
            }
        }
        value.insert(at, key);
    }
    // Cut to the field's capacity in characters.
    std::size_t chars = 0, at = 0;
    // Only lead bytes are counted; the loop stops at the first byte of character capacity + 1, so
    // an 11-character password is cut back to 10.
    for (; at < value.size(); ++at)
        if ((static_cast<unsigned char>(value[at]) & 0xC0) != 0x80 && ++chars > capacity) break;
    value.resize(at);
    // A caret of 0 stays at 0, which means the end of the field.
    control(field).selStart(caret > 0 ? caret + 1 : 0);  // the caret moves past the key
    display();
    select(field);
}

}  // namespace demo
