// Controls bound to the variables the windows use: record fields (STRING, CSTRING, DECIMAL,
// BYTE, LONG), globals and locals, shown through their pictures and read back when the user
// leaves the control; text that does not fit is refused and the variable keeps its value.
#include <gtest/gtest.h>

#include "platform/data/FieldTypes.h"
#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/WindowManager.h"

using namespace ui;

// A Binding wraps one variable: get returns its text and set parses text into it. A DECIMAL field
// rounds to its places, so 4.567 becomes 4.57 in a Dec<9,2>. A plain Decimal keeps 0.125 and shows
// 12.50 as "12.5", and empty text sets a LONG to 0.
TEST(Binding, ReadsAndWritesEveryKindOfVariableAsPlainText) {
    std::string s = "abc";
    int i = 42;
    core::Decimal d = *core::Decimal::parse("12.50");
    data::Str<10> str;
    str = "Ñandú";
    data::CStr<6> cstr;
    cstr = "JOSÉ";
    data::Dec<9, 2> dec;
    dec = *core::Decimal::parse("-3.25");
    data::Byte byte;
    byte = 7;
    data::Long lng;
    lng = 73967;
    data::Real real;
    real = 2.5;

    struct Row {
        Binding b;
        std::string shown, typed, after;
    };
    // Each row holds the binding, its text before the change, what is typed, and its text
    // afterwards.
    std::vector<Row> rows = {
        {s, "abc", "xyz", "xyz"},
        {i, "42", "-7", "-7"},
        {d, "12.5", "0.125", "0.125"},
        {str, "Ñandú", "Peña", "Peña"},
        {cstr, "JOSÉ", "ANA", "ANA"},
        {dec, "-3.25", "4.567", "4.57"},
        {byte, "7", "200", "200"},
        {lng, "73967", "", "0"},
        {real, "2.5", "0.75", "0.75"},
    };
    for (auto& r : rows) {
        EXPECT_EQ(r.b.get(), r.shown);
        // Every row is expected to be accepted; refusals are covered by the tests that follow.
        EXPECT_TRUE(r.b.set(r.typed)) << r.typed;
        EXPECT_EQ(r.b.get(), r.after);
    }
    // In a record field, "ñ" is kept as the single byte F1 rather than as two UTF-8 bytes.
    EXPECT_EQ(str.raw(), "Pe\xF1" "a") << "a record field keeps Windows-1252 bytes";
}

TEST(Binding, RefusesWhatTheVariableCannotHold) {
    int i = 5;
    data::Str<10> str;
    str = "igual";
    Binding bi(i), bs(str);
    // A failed set returns false and leaves the variable alone: "12abc" is not an int, and "日本"
    // has characters a record string field cannot hold.
    EXPECT_FALSE(bi.set("12abc"));
    EXPECT_EQ(i, 5);
    EXPECT_FALSE(bs.set("日本"));
    EXPECT_EQ(str.str(), "igual");
    // numeric() is true for the int binding and false for the string field.
    EXPECT_TRUE(bi.numeric());
    EXPECT_FALSE(bs.numeric());
}

TEST(Binding, AnIntegerVariableRefusesANumberOutsideItsRange) {
    // What is stored is the whole part of the number typed; a number the variable cannot hold
    // is refused like text, instead of being stored wrapped around (300 as 44 in a BYTE).
    data::Byte byte;
    data::Short shrt;
    std::uint16_t ushort = 0;
    data::Long lng;
    data::ULong ulng;
    int i = 0;
    long long big = 0;
    unsigned char uc = 0;
    data::Real real;
    struct Row {
        const char* variable;
        Binding b;
        std::string typed;
        bool stored;
        std::string after;  // the variable's value afterwards (it starts at 9)
    };
    // The fraction is dropped before the range check, so "255.75" stores 255 and "-0.5" stores 0
    // in a BYTE, while "-1" and "256" are refused. Each integer type is tried at its limits and
    // one step past them.
    const std::vector<Row> rows = {
        {"BYTE", byte, "1", true, "1"},
        {"BYTE", byte, "255", true, "255"},
        {"BYTE", byte, "0", true, "0"},
        {"BYTE", byte, "255.75", true, "255"},
        {"BYTE", byte, "-0.5", true, "0"},
        {"BYTE", byte, "256", false, "9"},
        {"BYTE", byte, "300", false, "9"},
        {"BYTE", byte, "-1", false, "9"},
        {"BYTE", byte, "100000000000000000000000000", false, "9"},
        {"SHORT", shrt, "32767", true, "32767"},
        {"SHORT", shrt, "-32768", true, "-32768"},
        {"SHORT", shrt, "32768", false, "9"},
        {"SHORT", shrt, "-32769", false, "9"},
        {"USHORT", ushort, "65535", true, "65535"},
        {"USHORT", ushort, "65536", false, "9"},
        {"USHORT", ushort, "-1", false, "9"},
        {"LONG", lng, "2147483647", true, "2147483647"},
        {"LONG", lng, "-2147483648", true, "-2147483648"},
        {"LONG", lng, "2147483648", false, "9"},
        {"LONG", lng, "-2147483649", false, "9"},
        {"ULONG", ulng, "4294967295", true, "4294967295"},
        {"ULONG", ulng, "4294967296", false, "9"},
        {"ULONG", ulng, "-1", false, "9"},
        {"int", i, "-2147483648", true, "-2147483648"},
        {"int", i, "3000000000", false, "9"},
        {"long long", big, "9223372036854775807", true, "9223372036854775807"},
        {"long long", big, "9223372036854775808", false, "9"},
        {"unsigned char", uc, "256", false, "9"},
        {"REAL", real, "3000000000.5", true, "3000000000.5"},
    };
    // The REAL row shows that a real keeps a value past any 32-bit limit, fraction included.
    for (const auto& r : rows) {
        // Every variable goes back to 9 before each row, so a refused set shows as "9".
        byte = 9;
        shrt = 9;
        ushort = 9;
        lng = 9;
        ulng = 9;
        i = 9;
        big = 9;
        uc = 9;
        real = 9;
        EXPECT_EQ(r.b.set(r.typed), r.stored) << r.variable << " " << r.typed;
        EXPECT_EQ(r.b.get(), r.after) << r.variable << " " << r.typed;
    }
}

namespace {

// A window with one bound control of each kind: a text entry, a numeric entry, a check box with
// declared values, a drop list, and an option group of two radios.
struct Form : WindowManager {
    data::Str<20> name;
    core::Decimal amount;
    data::Byte allpvp;
    std::string regimen;
    int plan = 0;
    Form() : WindowManager("Ficha") {
        window.entry("?NAME", "@s20", name);
        window.entry("?AMOUNT", "@n-14.2", amount);
        // When ticked the box stores "1" into allpvp; when unticked it stores "2".
        window.check("?ALLPVP", "¿Cambiar a cualquier precio?", allpvp).values("1", "2");
        // The list text alternates a shown entry with its "#"-marked stored value, so choosing
        // "Regimen Especial" stores "Regimen Especias".
        window.dropList("?REGIMEN", regimen, "Ordinario|#Ordinario|Regimen Especial|#Regimen Especias|Exportación|#Exportacion");
        window.option("?PLAN", "Plan", plan);
        window.radio("?PLAN:1", "Básico", "1");
        window.radio("?PLAN:2", "Completo", "2");
        // end closes the option group, so the radios belong to ?PLAN and the button after them
        // does not.
        window.end();
        window.button("?OK", "&Aceptar");
    }
    int Init() override {
        WindowManager::Init();
        Open();
        // ?OK completes the window with RequestCompleted.
        addItem("?OK", core::RequestCompleted);
        return Level::Benign;
    }
};

}  // namespace

TEST(Binding, ControlsShowVariablesThroughPicturesAndStoreWhatTheUserChose) {
    HeadlessScreen screen;
    Form w;
    w.name = "Pérez";
    w.amount = *core::Decimal::parse("1234.5");
    w.allpvp = 1;
    screen.inspect([](Window& win) {
              EXPECT_EQ(win.control("?NAME").contents(), "Pérez");
              // The "@n-14.2" picture pads to 14 characters and adds a thousands separator and two
              // decimals, so 1234.5 shows as "      1,234.50".
              EXPECT_EQ(win.control("?AMOUNT").contents(), "      1,234.50");
              EXPECT_TRUE(win.control("?ALLPVP").isChecked());
          })
        .type("?AMOUNT", "-5.5")
        .press("?ALLPVP")
        .type("?REGIMEN", "Regimen Especial")
        .press("?PLAN:2")
        .inspect([](Window& win) {
            EXPECT_EQ(win.control("?AMOUNT").contents(), "         -5.50") << "shown again in its picture once left";
            EXPECT_EQ(win.shownText("?REGIMEN"), "Regimen Especial");
        })
        .press("?OK");
    // Run plays the scripted screen actions, so the variables are checked only after it returns.
    w.Run();
    EXPECT_EQ(w.amount, *core::Decimal::parse("-5.5"));
    EXPECT_EQ(w.allpvp.get(), 2) << "an unticked box stores its declared false value";
    EXPECT_EQ(w.regimen, "Regimen Especias") << "a drop list stores the entry's value, not its text";
    // The second radio's value, "2", ends up in plan.
    EXPECT_EQ(w.plan, 2);
}

TEST(Binding, TextOutsideTheRecordsCharacterSetIsRefusedWithAMessage) {
    HeadlessScreen screen;
    Form w;
    w.name = "Ana";
    std::vector<int> rejected;
    // Pressing OK with text the field cannot store keeps the focus on the field and shows one
    // warning. The variable then takes only the second, storable text.
    screen.type("?NAME", "Zoë ☃").press("?OK")
        .inspect([](Window& win) { EXPECT_EQ(win.focus(), win.feq("?NAME")) << "the focus stays on the field"; })
        .type("?NAME", "Zoë").press("?OK");
    w.Run();
    EXPECT_EQ(w.name.str(), "Zoë");
    ASSERT_EQ(screen.messages().size(), 1u);
    EXPECT_EQ(screen.messages()[0].message.caption, "Mensaje de Advertencia");
    EXPECT_EQ(screen.messages()[0].message.text, "El texto contiene caracteres que no se pueden guardar.");
}

TEST(Binding, ANumberThatDoesNotFitIsRejectedAndTheVariableKept) {
    HeadlessScreen screen;
    Form w;
    w.amount = 7;
    int rejected = 0;
    // Counts each Rejected event raised for ?AMOUNT.
    w.onEvent(EVENT::Rejected, "?AMOUNT", [&] { ++rejected; });
    // Text that is not a number is refused once, with one sound, and the amount stays 7 until "12"
    // is typed.
    screen.type("?AMOUNT", "doce").press("?OK")
        .inspect([](Window& win) { EXPECT_EQ(win.focus(), win.feq("?AMOUNT")); })
        .type("?AMOUNT", "12").press("?OK");
    w.Run();
    EXPECT_EQ(rejected, 1);
    EXPECT_EQ(w.amount, 12);
    EXPECT_EQ(screen.sounds().size(), 1u);
}

TEST(Binding, ANumberTooLargeForItsFieldIsRejectedWithTheReasonAndTheFieldKept) {
    // "@n3" shows 300, but a BYTE cannot hold it
    HeadlessScreen screen;
    struct Small : WindowManager {
        data::Byte model;
        Small() : WindowManager("Modelo") {
            // The picture allows three digits, so "300" can be typed, but the BYTE it is bound to
            // tops out at 255.
            window.entry("?MODEL", "@n3", model);
            window.button("?OK", "&Aceptar");
        }
        int Init() override {
            WindowManager::Init();
            Open();
            addItem("?OK", core::RequestCompleted);
            return Level::Benign;
        }
    } w;
    w.model = 5;
    int rejected = 0;
    w.onEvent(EVENT::Rejected, "?MODEL", [&] { ++rejected; });
    screen.type("?MODEL", "300").press("?OK")
        .inspect([&](Window& win) {
            EXPECT_EQ(win.focus(), win.feq("?MODEL")) << "the focus stays on the field";
            // The check runs while the window is still open, so it shows the refused value was
            // never stored, not that it was put back later.
            EXPECT_EQ(w.model.get(), 5) << "the field keeps its value";
        })
        .type("?MODEL", "255").press("?OK");
    w.Run();
    EXPECT_EQ(rejected, 1);
    EXPECT_EQ(w.model.get(), 255);
    // Exactly one sound, a beep, comes along with the message checked below.
    EXPECT_EQ(screen.sounds(), (std::vector<Sound>{Sound::Beep}));
    ASSERT_EQ(screen.messages().size(), 1u) << "a beep and the reason";
    EXPECT_EQ(screen.messages()[0].message.text, "El número indicado está fuera de los valores que admite el campo.");
}
