// The point-of-sale keys of a workstation, in section "Sistemas" of the settings file Telmaris.ini:
// the two pages of 25 touch-screen sales buttons (a picture file, a product code and a caption
// each), a label per page, whether the station works with a card terminal and with cash-flow
// control, and the card terminal's device. One table names every key with its section, whether
// the program keeps it in a global, how many characters it keeps and what it reads as when it is
// missing; the station window loads and saves through it, in its order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/Settings.h"

namespace calvento {

inline constexpr int PosPages = 2;
inline constexpr int PosButtons = 25;

// The values the point-of-sale station window edits.
struct PosStation {
    std::uint8_t QUVANEPOS = 0;     // 1: the station works with a card terminal
    std::int32_t DEVICESERIAL = 0;  // the serial-control number of its device
    std::string IMAGEN[PosPages][PosButtons];    // picture file of each button
    std::string PRODUCTO[PosPages][PosButtons];  // product code it sells
    std::string DESCRIP[PosPages][PosButtons];   // its caption
    std::string ETIQUETA[PosPages];              // the label of each page
    std::uint8_t CONTROLFLUJOEFECTIVO = 0;       // 1: the station works with cash-flow control
};

struct PosKey {
    std::string name;
    const char* section;
    // The program global that holds the key while the program runs (DCT:QUVANEPOS, loaded at the
    // program's start), or none: the window takes the global, not the file, and sets it when it
    // saves the key.
    std::uint8_t* global;
    int width;        // characters kept; 0 for a number
    const char* def;  // what a missing key reads as
    std::function<std::string(const PosStation&)> get;
    std::function<void(PosStation&, const std::string&)> set;
};

// The keys in the order the window reads them: deviceserial, the 50 pictures (page 1 then page 2),
// page 1's products and captions, page 2's products and captions, Etiqueta1, Etiqueta2 and
// CONTROLFLUJOEFECTIVO; quvanepos comes from its global. 154 keys.
const std::vector<PosKey>& posKeysRead();
// The keys in the order they are written: quvanepos, then those above without deviceserial, which
// this program never writes. 154 keys.
const std::vector<PosKey>& posKeysWritten();

// What keeps a value out of the file as it is, as the end of a sentence ("tiene más de 15
// caracteres", "tiene un salto de línea"): more characters than its key keeps, which reading it
// back would cut, or a line break, which the file cannot hold. Empty when it can be written.
std::string posValueFault(const PosKey& key, const std::string& value);
// The first key whose value in `s` cannot be written; null when all can.
const PosKey* posUnwritableKey(const PosStation& s);
// A key the station writes, by its name; null for a name it does not have.
const PosKey* posKey(const std::string& name);

// Loads the station's values: each key from the file (a missing one as its default, a longer
// text cut to its width, a number from its leading digits), a global key from its global.
PosStation readPosStation(const std::filesystem::path& file);
// Adds the 154 keys in their order to `keys`, to be written in one save.
void addPosStation(common::SettingsWrite& keys, const PosStation& s);
// Once they are written: the program's globals of global keys take their values.
void takePosGlobals(const PosStation& s);
// Tells the user that the point-of-sale keys could not be written, and why.
void reportPosNotWritten(const common::SettingsWrite& keys);
// Writes the 154 keys, all of them or none, and then sets the global of a global key. A value that
// cannot be written stops it before any key is (posUnwritableKey). False (after one message) when
// the values were refused or the keys could not be written.
bool writePosStation(const std::filesystem::path& file, const PosStation& s);

}  // namespace calvento
