// The small window of the sign-in's globe button that chooses the interface language: Spanish or
// English. The choice is written to the settings file (key "language") and holds for the rest of
// the run, until the sign-in opens again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/FocusHighlightClass.h"
#include "platform/ui/WindowManager.h"

namespace ordanel {

class Update_Idioma : public ui::WindowManager {
public:
    Update_Idioma();

    int Init() override;
    int TakeAccepted() override;

private:
    void choose(int language);
    common::FocusHighlightClass highlight_;
};

// Runs the window; its response goes to GLOBALRESPONSE.
void RunUpdate_Idioma();

// The English caption list of a window by its procedure code, items ended by "|"; empty for a
// code without one. Only the sign-in ("002") has one.
std::string TextosIngles(std::string_view procedureCode);
// Applies a caption list: item n becomes the text of the n-th control named in `controls`; text
// after the last "|" and items without a control change nothing.
void AplicaTextosIngles(ui::Window& window, std::string_view list, const std::vector<std::string>& controls);

}  // namespace ordanel
