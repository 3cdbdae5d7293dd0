// Marks the control that has the input focus in a window: its background colour and bold text, a
// filled box around it, an indicator character to its left (with their own colours for controls
// that require a value), and on touch screens the system's touch keyboard for editable controls.
// Every window of the suite's programs owns one: constructed with the window procedure, whose
// events it then sees before the procedure's own handling; Init and SetEnableOSK while it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Codes.h"
#include "platform/ui/WindowManager.h"

namespace common {

class FocusHighlightClass {
public:
    // What the class asks of the machine. The defaults fit this system; tests replace them.
    struct Machine {
        // the shared program-files folder as the system registry names it ("" when none)
        std::function<std::string()> registryCommonFolder;
        // the same folder as the shell reports it ("" when none)
        std::function<std::string()> shellCommonFolder;
        // the number of touch points the screen reports (0: no touch screen)
        std::function<int()> maximumTouches;
        // starts a program without waiting: 0 started, -4 not found, another code otherwise
        std::function<int(const std::string& program)> startProgram;
    };
    static Machine& machine();
    // Forgets the program-wide touch state (tests).
    static void resetTouchState();

    // Takes every event of the procedure's window (TakeEvent) before the procedure does.
    explicit FocusHighlightClass(ui::WindowManager& procedure);
    // Only marks controls of `window` when called (TakeEvent, HighlightControl).
    explicit FocusHighlightClass(ui::Window& window);
    ~FocusHighlightClass();
    FocusHighlightClass(const FocusHighlightClass&) = delete;
    FocusHighlightClass& operator=(const FocusHighlightClass&) = delete;

    // --- virtual operations, in the order of their slots
    virtual void Init(std::uint8_t changeColor, ui::Color backgroundColor, std::uint8_t useBoldText,
                      std::uint8_t excludeDropList, ui::Color backgroundColorRequired, std::uint8_t displayBox,
                      ui::Color boxFillColor, ui::Color boxBorderColor, std::int16_t boxSize,
                      ui::Color boxFillColorRequired, ui::Color boxBorderColorRequired,
                      std::uint8_t displayIndicator, ui::Color indicatorColor, const std::string& indicatorCharacter,
                      std::int16_t indicatorOffset);
    virtual void TakeEvent();
    virtual void RestoreControl();
    virtual void HighlightControl(int control);
    virtual bool CanHighlight(int control);
    virtual bool WantsTouchKeyboard(int control);

    // Keep 0: the program-wide touch flag becomes `enable` (0 or 1); the object's flag then
    // takes the program-wide one.
    void SetEnableOSK(std::uint8_t enable, std::uint8_t keep);
    void ShowTouchKeyboard();
    void AddExcludedType(int type);
    bool TouchAvailable();

    // Init with the administrative program's settings (every effect off), then SetEnableOSK(0, 0).
    void InitAdministrativo();

    // --- the object's fields
    std::uint8_t CHANGECOLOR = 0;
    ui::Color BACKGROUNDCOLOR = ui::NoColor;
    std::uint8_t USEBOLDTEXT = 0;
    std::uint8_t EXCLUDEDROPLIST = 0;  // always 0; nothing reads it
    ui::Color BACKGROUNDCOLORREQUIRED = ui::NoColor;
    std::uint8_t DISPLAYBOX = 0;
    ui::Color BOXFILLCOLOR = ui::NoColor;
    ui::Color BOXBORDERCOLOR = ui::NoColor;
    std::int16_t BOXSIZE = 0;
    ui::Color BOXFILLCOLORREQUIRED = ui::NoColor;
    ui::Color BOXBORDERCOLORREQUIRED = ui::NoColor;
    std::uint8_t DISPLAYINDICATOR = 0;
    ui::Color INDICATORCOLOR = ui::NoColor;
    std::string INDICATORCHARACTER;  // at most two characters
    std::int16_t INDICATOROFFSET = 0;
    std::uint8_t ENABLEOSK = 0;
    std::string _POPUPTOUCHKEYBOARDFOLDER;
    int SCFIELD = 0;  // the control highlighted now (0: none)
    ui::Color SCCOLOR = ui::NoColor;
    int SCSTYLE = 0;
    ui::Color SCPCOLOR = ui::NoColor;
    int SCX = 0, SCY = 0, SCW = 0, SCH = 0;
    std::vector<int> EXCLUDEDCONTROLTYPE;

private:
    // What hands the window's events to TakeEvent.
    struct Watch : ui::WindowPart {
        explicit Watch(FocusHighlightClass& h) : highlight(h) {}
        int TakeEvent() override {
            highlight.TakeEvent();
            return ui::Level::Benign;
        }
        FocusHighlightClass& highlight;
    };

    bool needsValue(int control);
    ui::Window& window_;
    Watch watch_{*this};
};

}  // namespace common
