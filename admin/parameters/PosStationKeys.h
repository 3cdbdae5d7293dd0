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

// Loads the station's values: each key from the file (a missing one as its default, a longer
// text cut to its width, a number from its leading digits), a global key from its global.
PosStation readPosStation(const std::filesystem::path& file);
// Writes the 154 keys in their order and sets the global of a global key. False (after one
// message) when a key could not be written; the others are written all the same.
bool writePosStation(const std::filesystem::path& file, const PosStation& s);

}  // namespace calvento
