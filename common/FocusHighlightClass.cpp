// The focus highlight of every window, and the touch keyboard it may open.
#include "common/FocusHighlightClass.h"

#include <algorithm>

#include "platform/services/OutsidePrograms.h"
#include "platform/ui/Window.h"

namespace common {

namespace {

// The program-wide touch state: computed at the first construction, changed only by SetEnableOSK.
std::uint8_t touchFlag = 0;
// Guards touchFlag so that only the first object constructed asks the machine about touch; each
// later object copies touchFlag, including any value SetEnableOSK has set since. resetTouchState
// clears both.
bool touchComputed = false;

// ShowTouchKeyboard compares the folder with this text so that it does not try the same folder a
// second time.
constexpr const char* DefaultCommonFolder = "C:\\Program Files\\Common Files";
constexpr const char* TouchKeyboardProgram = "Microsoft Shared\\ink\\TabTip.EXE";

// Control kinds that keep their colours and style when they gain the focus.
bool keepsColours(int type) { return type == 14 || type == 33 || type == 40; }

// The first `n` characters of UTF-8 text.
std::string firstCharacters(const std::string& s, int n) {
    // Counts whole characters, not bytes: each lead byte advances i once, then the continuation
    // bytes (10xxxxxx) are skipped. For example, "»x" with n = 1 steps over C2 and BB and returns
    // "»".
    std::size_t i = 0;
    for (int count = 0; i < s.size() && count < n; ++count) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

}  // namespace

// A function-local static, built on first use; tests replace its members in place. With these
// defaults both folders are blank and maximumTouches is 0, so touch stays off unless SetEnableOSK
// turns it on.
FocusHighlightClass::Machine& FocusHighlightClass::machine() {
    static Machine m{
        // This system keeps no registry: the folder stays blank unless a test names one.
        [] { return std::string(); },
        [] { return std::string(); },
        [] { return 0; },
        [](const std::string& program) { return services::run(program).code; },
    };
    return m;
}

void FocusHighlightClass::resetTouchState() {
    touchFlag = 0;
    touchComputed = false;
}

FocusHighlightClass::FocusHighlightClass(ui::Window& window) : window_(window) {
    _POPUPTOUCHKEYBOARDFOLDER = machine().registryCommonFolder();
    // Also true for an empty string, so a blank or all-space registry value falls back to the
    // shell's folder.
    if (_POPUPTOUCHKEYBOARDFOLDER.find_first_not_of(' ') == std::string::npos)
        _POPUPTOUCHKEYBOARDFOLDER = machine().shellCommonFolder();
    if (!touchComputed) {
        touchFlag = TouchAvailable() ? 1 : 0;
        touchComputed = true;
    }
    ENABLEOSK = touchFlag;
}

// watch_ is a member initialised before this body runs, so the procedure is handed a complete
// Watch.
FocusHighlightClass::FocusHighlightClass(ui::WindowManager& procedure) : FocusHighlightClass(procedure.window) {
    procedure.watchEvents(watch_);
}

FocusHighlightClass::~FocusHighlightClass() { EXCLUDEDCONTROLTYPE.clear(); }

// The fourth argument is not read; EXCLUDEDROPLIST is set to 0 whatever is passed.
void FocusHighlightClass::Init(std::uint8_t changeColor, ui::Color backgroundColor, std::uint8_t useBoldText,
                               std::uint8_t, ui::Color backgroundColorRequired, std::uint8_t displayBox,
                               ui::Color boxFillColor, ui::Color boxBorderColor, std::int16_t boxSize,
                               ui::Color boxFillColorRequired, ui::Color boxBorderColorRequired,
                               std::uint8_t displayIndicator, ui::Color indicatorColor,
                               const std::string& indicatorCharacter, std::int16_t indicatorOffset) {
    CHANGECOLOR = changeColor;
    BACKGROUNDCOLOR = backgroundColor;
    USEBOLDTEXT = useBoldText;
    EXCLUDEDROPLIST = 0;
    BACKGROUNDCOLORREQUIRED = backgroundColorRequired;
    DISPLAYBOX = displayBox;
    BOXFILLCOLOR = boxFillColor;
    BOXBORDERCOLOR = boxBorderColor;
    BOXSIZE = boxSize;
    BOXFILLCOLORREQUIRED = boxFillColorRequired;
    BOXBORDERCOLORREQUIRED = boxBorderColorRequired;
    DISPLAYINDICATOR = displayIndicator;
    INDICATORCOLOR = indicatorColor;
    // Trailing spaces are trimmed before the cut, so "» " keeps "»" rather than a space as its
    // second character.
    std::string indicator = indicatorCharacter;
    while (!indicator.empty() && indicator.back() == ' ') indicator.pop_back();
    INDICATORCHARACTER = firstCharacters(indicator, 2);
    INDICATOROFFSET = indicatorOffset;
    // Never highlighted: display texts, images and drawings, prompts, groups, custom controls,
    // windows, progress bars, menus, toolbars and buttons. A second Init adds them again.
    for (int type : {1, 2, 3, 4, 5, 6, 7, 10, 13, 18, 25, 32, 35, 270, 128, 19, 20, 22, 24, 37, 38, 39, 9})
        AddExcludedType(type);
}

void FocusHighlightClass::InitAdministrativo() {
    // CHANGECOLOR, DISPLAYBOX and DISPLAYINDICATOR are all 0, so the colours given are stored but
    // never drawn. SetEnableOSK(0, 0) also clears the program-wide flag, which later-constructed
    // objects will copy.
    Init(0, ui::NoColor, 0, 0, ui::NoColor, 0, 0x00FFFF, 0, 2, 0x00FFFF, 0, 0, 0x808080, "\u00BB", 8);
    SetEnableOSK(0, 0);
}

void FocusHighlightClass::TakeEvent() {
    // Each change first gives the old control back and then marks the new one. On a maximize or
    // resize the same SCFIELD is marked again, so its position is read afresh.
    switch (window_.event()) {
    case ui::EVENT::Selected:
    case 21:
        RestoreControl();
        HighlightControl(window_.field() ? window_.field() : window_.focus());
        break;
    case ui::EVENT::Maximized:
    case ui::EVENT::DoResize:
        RestoreControl();
        HighlightControl(SCFIELD);
        break;
    default:
        break;
    }
}

bool FocusHighlightClass::CanHighlight(int control) {
    // has() is checked before control() is used.
    if (control == 0 || !window_.has(control)) return false;
    // A disabled control, or one not shown, is left as it is.
    if (window_.control(control).isDisabled() || !window_.isShown(control)) return false;
    const int type = static_cast<int>(window_.control(control).kind());
    return std::find(EXCLUDEDCONTROLTYPE.begin(), EXCLUDEDCONTROLTYPE.end(), type) == EXCLUDEDCONTROLTYPE.end();
}

bool FocusHighlightClass::WantsTouchKeyboard(int control) {
    if (!window_.has(control)) return false;
    const int type = static_cast<int>(window_.control(control).kind());
    return type == 8 || type == 15 || type == 16 || type == 17 || type == 40;
}

bool FocusHighlightClass::needsValue(int control) { return window_.control(control).isRequired(); }

void FocusHighlightClass::HighlightControl(int control) {
    // Setting SCFIELD to 0 makes a later RestoreControl do nothing.
    if (!CanHighlight(control)) {
        SCFIELD = 0;
        return;
    }
    ui::Control& c = window_.control(control);
    SCFIELD = control;
    // The style and colour are saved even when CHANGECOLOR is 0; RestoreControl uses them only
    // when it changed them.
    SCSTYLE = c.fontStyle();
    SCCOLOR = c.backColor();
    if (ENABLEOSK == 1 && WantsTouchKeyboard(control)) ShowTouchKeyboard();
    const int type = static_cast<int>(c.kind());
    // A combo's own edit part keeps its colours; the window model has no separate child control,
    // so there is nothing to give back for types 15 and 34.
    if (!keepsColours(type) && CHANGECOLOR == 1) {
        if (USEBOLDTEXT == 1) c.fontStyle(ui::FontBold);
        c.backColor(needsValue(control) ? BACKGROUNDCOLORREQUIRED : BACKGROUNDCOLOR);
    }
    // The geometry is saved only when a box or an indicator is drawn; RestoreControl blanks that
    // area.
    if (DISPLAYINDICATOR == 1 || DISPLAYBOX == 1) {
        SCX = c.x();
        SCY = c.y();
        SCW = c.width();
        SCH = c.height();
    }
    if (DISPLAYBOX == 1) {
        // The pen colour is put back after the box, so the window's later drawing is unaffected.
        // SCPCOLOR is reused below for the font colour.
        SCPCOLOR = window_.penColor();
        window_.penColor(needsValue(control) ? BOXBORDERCOLORREQUIRED : BOXBORDERCOLOR);
        // For example, a control at 100,50 sized 80×20 with BOXSIZE 2 gets a box at 98,48 sized
        // 84×24.
        window_.drawBox(SCX - BOXSIZE, SCY - BOXSIZE, SCW + 2 * BOXSIZE, SCH + 2 * BOXSIZE,
                        needsValue(control) ? BOXFILLCOLORREQUIRED : BOXFILLCOLOR);
        window_.penColor(SCPCOLOR);
    }
    if (DISPLAYINDICATOR == 1) {
        SCPCOLOR = window_.fontColor();
        window_.fontColor(INDICATORCOLOR);
        window_.drawText(SCX - INDICATOROFFSET, SCY, INDICATORCHARACTER);
        window_.fontColor(SCPCOLOR);
    }
}

void FocusHighlightClass::RestoreControl() {
    if (SCFIELD == 0 || !window_.has(SCFIELD)) return;
    ui::Control& c = window_.control(SCFIELD);
    if (!keepsColours(static_cast<int>(c.kind())) && CHANGECOLOR == 1) {
        c.backColor(SCCOLOR);
        if (USEBOLDTEXT == 1) c.fontStyle(SCSTYLE);
    }
    // When the indicator sticks out past the box, the wider area is blanked. With offset 8, box 2,
    // x 100 and width 80, that is from x 92 with width 96; otherwise only the box's area is
    // blanked.
    if (DISPLAYINDICATOR == 1 && (DISPLAYBOX == 0 || BOXSIZE < INDICATOROFFSET)) {
        window_.blank(SCX - INDICATOROFFSET, SCY - BOXSIZE, SCW + 2 * INDICATOROFFSET, SCH + 2 * BOXSIZE);
    } else if (DISPLAYBOX == 1) {
        window_.blank(SCX - BOXSIZE, SCY - BOXSIZE, SCW + 2 * BOXSIZE, SCH + 2 * BOXSIZE);
    }
    // SCFIELD keeps its value: the next highlight replaces it.
}

// A nonzero keep only copies the program-wide flag, so SetEnableOSK(1, 1) while that flag is 0
// leaves ENABLEOSK at 0.
void FocusHighlightClass::SetEnableOSK(std::uint8_t enable, std::uint8_t keep) {
    if (keep == 0) touchFlag = enable != 0 ? 1 : 0;
    ENABLEOSK = touchFlag;
}

void FocusHighlightClass::ShowTouchKeyboard() {
    if (ENABLEOSK != 1) return;
    int code = machine().startProgram(_POPUPTOUCHKEYBOARDFOLDER + "\\" + TouchKeyboardProgram);
    // Only a not-found result is retried; any other failure leaves ENABLEOSK as it is. The drive
    // part, such as "D:\\", is kept; a folder without one gives "Program Files\\Common Files". The
    // new folder stays in place for later calls.
    if (code == services::RunNotFound && _POPUPTOUCHKEYBOARDFOLDER != DefaultCommonFolder) {
        const auto drive = _POPUPTOUCHKEYBOARDFOLDER.find(":\\");
        const std::string drivePart =
            drive == std::string::npos ? std::string() : _POPUPTOUCHKEYBOARDFOLDER.substr(0, drive + 2);
        _POPUPTOUCHKEYBOARDFOLDER = drivePart + "Program Files\\Common Files";
        code = machine().startProgram(_POPUPTOUCHKEYBOARDFOLDER + "\\" + TouchKeyboardProgram);
        // Once missing in both places, the object stops trying.
        if (code != services::RunStarted) ENABLEOSK = 0;
    }
}

void FocusHighlightClass::AddExcludedType(int type) { EXCLUDEDCONTROLTYPE.push_back(type); }

bool FocusHighlightClass::TouchAvailable() { return machine().maximumTouches() != 0; }

}  // namespace common
