// The portal's only main window: the tiles that start the administrative, accounting and payroll
// programs and open the user maintenance, the agenda and contacts panels, and the company's name.
// Before it shows, it makes sure the database settings exist, opens the tables, seeds an empty
// database and signs the user in; when the sign-in fails the window never opens and the portal ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/FocusHighlightClass.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/OpenTables.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

class CalendarioAgenda;

class Main_Administrativo : public ui::WindowManager {
public:
    Main_Administrativo();

    int Init() override;
    int Kill() override;
    void Ask() override;
    int TakeWindowEvent() override;
    int TakeAccepted() override;

    // --- routines of the window
    int AplicaAccesos();
    void RecargaParametros();
    void MuestraContabilidad();
    void OcultaContabilidad();
    void MuestraNomina();
    void OcultaNomina();
    void TraduceIngles();

    // --- locals of the window
    std::string USUARIO, USUARIO2;  // LOC:USUARIO, LOC:USUARIO:2: the user shown on the agenda and contacts tiles
    std::string FECHA, HORA;        // LOC:FECHA, LOC:HORA
    std::string VERSION;            // LOC:VERSION
    std::uint8_t MONTH = 0;         // LOC:MONTH
    std::int16_t YEAR = 0;          // LOC:YEAR
    std::string NOMBREDIR;          // the contacts panel's search entry
    // the text message panel: the signed-in user's SMS account, the mobile prefix and number, the text
    data::CStr<33> USUARIO_SMS{}, CLAVE_SMS{};
    data::CStr<5> PREFIJO_MOVIL{};  // LOC:PREFIJO_MOVIL
    std::string NUMERO_MOVIL;       // LOC:NUMERO_MOVIL
    // LOG:TEXTO_SMS: the text as typed; at most SmsTextLength characters are sent, a longer one
    // is refused, never cut
    std::string TEXTO_SMS;

    // True when the start failed before the window opened because a table could not be opened.
    bool tablesFailed = false;

private:
    void declareWindow();
    int changeOfUser();
    void showPanel(const char* group);
    void closePanels();
    void timerTick();

    data::OpenTables tables_;
    common::FocusHighlightClass highlight_;
    std::shared_ptr<CalendarioAgenda> agenda_;
};

// Keeps a window's display percentage within 1 to 100: any other value becomes 100.
void KeepDisplayPercent(ui::Window& w);

// Runs the main window; its result goes to GLOBALRESPONSE (3 when the start or a sign-in failed,
// or the user left). Returns false when the start failed because a table could not be opened.
bool RunMain_Administrativo();

}  // namespace ordanel
