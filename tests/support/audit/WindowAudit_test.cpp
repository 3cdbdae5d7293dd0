// The window audit finds what a person could not read, on small windows made for each fault,
// and reaches a fault that only shows once a check box has been ticked.
#include "tests/support/audit/WindowAudit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/WindowManager.h"

namespace {

std::string all(const std::set<std::string>& faults) { return testsupport::listed(faults); }

bool mentions(const std::set<std::string>& faults, const std::string& text) {
    for (const auto& f : faults)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

struct Case {
    const char* what;
    std::function<void(ui::Window&)> declare;
    const char* fault;  // "": none
};

std::string text;
std::string number;
std::uint8_t flag = 0;

TEST(WindowAudit, FindsEachFaultOnAWindowMadeForIt) {
    const Case cases[] = {
        {"a prompt beside its entry and one above its entry, radios inside their frame",
         [](ui::Window& w) {
             text.clear();
             w.prompt("?PROMPT:A", "Nombre:").at(8, 10);
             w.entry("?A", "@s20", text).at(60, 8, 80, 12);
             w.prompt("?PROMPT:B", "Dirección:").at(8, 26);
             w.entry("?B", "@s20", text).at(8, 36, 80, 12);
             w.option("?OPTION", "Tipo", number).at(8, 54, 150, 30);
             w.radio("?OPTION:1", "Uno", "1").at(14, 66);
             w.radio("?OPTION:2", "Dos", "2").at(70, 66);
             w.end();
             w.string("?S", "@s10", text).at(8, 90, 60, 10);
         },
         ""},
        {"a control past the window's right edge",
         [](ui::Window& w) {
             w.prompt("?PROMPT:A", "Nombre:").at(8, 10);
             w.entry("?A", "@s20", text).at(150, 8, 80, 12);
         },
         "?A is cut by the window's edge"},
        {"a radio on the top line of its option's frame",
         [](ui::Window& w) {
             w.option("?OPTION", "Tipo", number).at(8, 20, 150, 30);
             w.radio("?OPTION:1", "Uno", "1").at(80, 20);
             w.end();
         },
         "?OPTION:1 lies on the frame line of ?OPTION"},
        {"a prompt in another column than its entry",
         [](ui::Window& w) {
             w.prompt("?PROMPT:A", "Nombre:").at(8, 10);
             w.entry("?A", "@s20", text).at(90, 40, 80, 12);
         },
         "the prompt ?PROMPT:A stands neither beside nor above its entry ?A"},
        {"a prompt beside its entry with another entry between them",
         [](ui::Window& w) {
             w.prompt("?PROMPT:A", "Nombre:").at(8, 10);
             w.entry("?A", "@s20", text).at(120, 8, 60, 12);
             w.prompt("?PROMPT:B", "X:").at(50, 10);
             w.entry("?B", "@s5", text).at(62, 8, 40, 12);
         },
         "the prompt ?PROMPT:A stands neither beside nor above its entry ?A"},
        {"a prompt shown without its entry",
         [](ui::Window& w) {
             w.prompt("?PROMPT:A", "Nombre:").at(8, 10);
             w.entry("?A", "@s20", text).at(60, 8, 80, 12).hide();
         },
         "the prompt ?PROMPT:A shows without its entry ?A"},
        {"an entry without a caption",
         [](ui::Window& w) {
             w.prompt("?PROMPT:A", "Nombre:").at(8, 10);
             w.entry("?A", "@s20", text).at(60, 8, 80, 12);
             w.entry("?B", "@s20", text).at(60, 40, 80, 12);
         },
         "?B has no caption beside or above it"},
        {"a display string narrower than its picture's longest value",
         [](ui::Window& w) { w.string("?S", "@s40", text).at(8, 10, 60, 10); },
         "the display string ?S is narrower than the longest value of @s40"},
        {"a variable of the program narrower than the value it shows",
         [](ui::Window& w) {
             text = "Procesando el documento 1.000 de 25.000";
             w.string("?LOC:MENSAJE", "@s80", text).at(8, 10, 60, 10);
             w.display();
         },
         "the display string ?LOC:MENSAJE is narrower than the value it shows"},
        {"tabs that do not all show",
         [](ui::Window& w) {
             w.sheet("?SHEET").at(4, 4, 150, 80);
             for (int t = 1; t <= 8; ++t) {
                 w.tab("?TAB" + std::to_string(t), "Pestaña número " + std::to_string(t));
                 w.end();
             }
             w.end();
         },
         "not every tab of ?SHEET shows"},
        {"a box whose controls are all hidden, under its caption",
         [](ui::Window& w) {
             w.box("?BOX").at(4, 4, 80, 40);
             w.string("?S", "clientes").at(6, 4, 60, 10);
             w.button("?B", "&Clientes").at(10, 16, 60, 14).hide();
         },
         "the box ?BOX shows with nothing in it"},
    };
    for (const Case& c : cases) {
        ui::Window w("Ventana", 200, 120);
        c.declare(w);
        const auto faults = testsupport::audit::faultsOf(w);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.what << ":" << all(faults);
        } else {
            EXPECT_TRUE(mentions(faults, c.fault))
                << c.what << ": expected \"" << c.fault << "\", found:" << all(faults);
            EXPECT_EQ(faults.size(), 1u) << c.what << ":" << all(faults);
        }
    }
}

// A form whose group of details shows only when a box is ticked; in the group two entries lie
// over each other.
class Details : public ui::WindowManager {
public:
    Details() : WindowManager("Detalles", 200, 100) {
        window.check("?DETALLES", "¿Con detalles?", flag).at(8, 8);
        window.group("?GROUP").at(4, 24, 190, 50).hide();
        window.prompt("?PROMPT:A", "Código:").at(10, 38);
        window.entry("?A", "@s10", text).at(60, 36, 60, 12);
        window.entry("?B", "@s10", text).at(90, 37, 60, 12);
        window.end();
        window.button("?CANCEL", "&Cancelar").at(140, 80, 50, 14);
    }
    int Init() override {
        if (int rc = WindowManager::Init()) return rc;
        Open();
        onAccepted("?DETALLES", [this] { flag == 1 ? unhide("?GROUP") : hide("?GROUP"); });
        addItem("?CANCEL", RequestCancelled);
        return core::Level::Benign;
    }
};

TEST(WindowAudit, ReachesAFaultInAGroupThatATickShows) {
    for (const bool explore : {false, true}) {
        flag = 0;
        ui::HeadlessScreen screen;
        testsupport::WindowAudit audit(screen, explore);
        int looks = 0;
        audit.afterLook = [&](ui::Window& w) {
            ++looks;
            EXPECT_TRUE(w.control("?GROUP").isHidden()) << "the script finds the window as it opened";
        };
        screen.press("?CANCEL");
        Details().Run();
        EXPECT_EQ(looks, 1) << "the script's own wait";
        if (!explore) {
            EXPECT_TRUE(audit.faults().empty()) << "the first state alone hides the fault:" << all(audit.faults());
            continue;
        }
        EXPECT_TRUE(mentions(audit.faults(), "?A and ?B lie over each other")) << all(audit.faults());
        EXPECT_EQ(flag, 0) << "the box is unticked again before the script goes on";
        EXPECT_EQ(audit.states(), 2u);
    }
}

}  // namespace
