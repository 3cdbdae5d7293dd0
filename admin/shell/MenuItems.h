// The frame's menu bar: every menu, item and separator with its control number (the menu bar is
// control 1, its entries 2 to 198 in declaration order), caption, key, and what choosing it does:
// the procedure it calls (a module library's window, a window of this program or of a
// neighbouring subsystem) with the globals set just before the call, or a routine of the frame.
#pragma once

#include <vector>

namespace calvento {

// Globals the menu sets just before a call; -1 leaves one as it is.
struct Presets {
    int MOVIMIENTO = -1;   // MOV n: GLO:MOVIMIENTO
    int TIPSALIDA = -1;    // SAL n: GLO:TIPSALIDA
    int TIPCOMPRA = -1;    // COM n: GLO:TIPCOMPRA
    int TIPREG = -1;       // REG n: GLO:TIPREG
    int COMPRAVENTA = -1;  // DCT:COMPRAVENTA
};

// What an item does beyond calling its procedure.
enum class Do {
    None,               // calls its procedure, if it has one
    PrinterSetup,       // the printer dialog: the printer the program prints on
    Cut,                // the runtime's edit actions on the text that has the focus
    Copy,
    Paste,
    Tile,               // the runtime's arrangements of the program's open windows
    Cascade,
    ArrangeIcons,
    Help,               // the help page in the browser
    Exit,               // closes the frame
    AfterParameters,    // the frame's refresh after the company parameters
    AfterUsers,         // the rights again when a user is signed in
    FormatsDesigner,    // the run-time report items removed first
    Denominations,      // with the argument 0
    OpenCash,           // opening of the cash register, then its contents when it opened
    CloseDisplayFirst,  // the customer display's closing commands before the call
    MonthClose,         // the message line rebuilt before the call
    FiscalX,            // the fiscal printer's X report
    FiscalZ,            // the fiscal printer's Z report
    ExportAdmin,        // the confirmations of the master-data export and the transfer
    ExportContab,       // the confirmation of the accounting export
    NewThread,          // the window runs on a thread of its own
    ProductInformation, // the product's information page in the browser
};

struct MenuEntry {
    enum Kind { Menu, Item, Separator, Unused };
    int number;                       // control number
    int parent;                       // the menu that holds it (1: the menu bar)
    Kind kind;
    const char* name;                 // ?NAME
    const char* caption;
    int key = 0;                      // the item's key (0: none)
    const char* procedure = nullptr;  // null: none
    Presets presets{};                // a row names only the globals it sets
    Do action = Do::None;
};

// Entries 2 to 198 in control-number order.
const std::vector<MenuEntry>& menuEntries();
const MenuEntry* menuEntry(int number);

}  // namespace calvento
