// Pregunta_win: the secret question, and a new password after a correct answer.
#include "portal/Pregunta_win.h"

#include "common/Globals.h"
#include "common/PasswordHash.h"
#include "dictionary/Security.h"
#include "platform/core/Request.h"
#include "platform/data/Dictionary.h"
#include "platform/ui/Messages.h"
#include "portal/CambiaClave.h"
#include "portal/PortalHighlight.h"

namespace ordanel {

using common::DCT;
using common::GLO;

Pregunta_win::Pregunta_win(int& wrongAttempts)
    : ui::WindowManager("Recordatorio clave de acceso", 310, 100), wrongAttempts_(wrongAttempts), highlight_(*this) {
    auto& SEC = data::record(SecUsuML);
    window.icon("..\\Imagenes\\Ordanel.ico");
    window.prompt("?SEC:DESCRIP:PROMPT", "&Usuario:").at(8, 8, 50, 10);
    window.string("?SEC:DESCRIP", "@s60", SEC.DESCRIP).at(62, 8, 242, 10);
    window.prompt("?SEC:ACCPRE:PROMPT", "Pregunta:").at(8, 22, 50, 10);
    window.string("?SEC:ACCPRE", "@s60", SEC.ACCPRE).at(62, 22, 242, 10);
    window.prompt("?LOC:RESPUESTA:PROMPT", "Respuesta:").at(8, 36, 50, 10);
    window.entry("?LOC:RESPUESTA", "@s60", RESPUESTA).at(62, 36, 242, 10);
    window.prompt("?LOC:CLAVE:PROMPT", "Su clave es:").at(8, 50, 50, 10);
    window.string("?LOC:CLAVE", "@s10", CLAVE).at(62, 50, 60, 10);
    window.button("?BUTTON1", "Aceptar").at(192, 78, 52, 14);
    window.button("?BUTTON2", "Cancelar").at(250, 78, 52, 14);
}

int Pregunta_win::Init() {
    procedureName("Pregunta_win");
    if (int rc = ui::WindowManager::Init(); rc != core::Benign) return rc;
    GLO.ENTER = 1;
    RESPUESTA.clear();
    CLAVE.clear();
    if (data::Relate(SecUsuML).Open() != core::Benign) return core::Fatal;
    tableOpened_ = true;
    enterAsTab(ui::EnterAsTab::Always);
    Open();
    if (DCT.LANGUAGE == 1) {
        window.title("Recover your password");
        control("?SEC:DESCRIP:PROMPT").text("User:");
        control("?SEC:ACCPRE:PROMPT").text("Question:");
        control("?LOC:RESPUESTA:PROMPT").text("Answer:");
        control("?BUTTON1").text("Accept");
        control("?BUTTON2").text("Cancel");
    }
    InitPortalHighlight(highlight_);
    return core::Benign;
}

int Pregunta_win::TakeAccepted() {
    if (is("?LOC:RESPUESTA")) {
        // The answer is kept as a hash of its normalised form: letter case and trailing blanks do
        // not count; every other character does.
        if (!common::passwordMatches(RESPUESTA, data::record(SecUsuML).ACCRES.str())) {
            // counted with the wrong passwords: guessing the answer is no way round their limit
            ++wrongAttempts_;
            ui::warning("Su respuesta no es correcta.");
            if (wrongAttempts_ >= MaxWrongAttempts) {
                closeWith(core::RequestCancelled);
                return core::Benign;
            }
            RESPUESTA.clear();
            display("?LOC:RESPUESTA");
            select("?LOC:RESPUESTA");
            return core::Notify;
        }
        answered = true;
        closeWith(core::RequestCompleted);
        return core::Benign;
    }
    if (is("?BUTTON2")) {
        closeWith(core::RequestCancelled);
        return core::Benign;
    }
    return ui::WindowManager::TakeAccepted();
}

int Pregunta_win::Kill() {
    const int rc = ui::WindowManager::Kill();
    if (tableOpened_) {
        data::Relate(SecUsuML).Close();
        tableOpened_ = false;
    }
    return rc;
}

int RunPregunta_win(int& wrongAttempts) {
    bool answered = false;
    {
        Pregunta_win w(wrongAttempts);
        core::GLOBALRESPONSE = w.Run();
        answered = w.answered;
    }
    if (answered) {
        core::GLOBALREQUEST = core::ChangeRecord;
        RunCambiaClave();
    }
    return core::GLOBALRESPONSE;
}

}  // namespace ordanel
