// The shared settings file Telmaris.ini of the program folder: its name, its sections and the keys
// of "Sistemas" that more than one program reads, and the one-key-at-a-time access every program
// uses (a missing file, section or key reads as the default, one blank unless said otherwise).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Profile.h"

namespace common {

inline constexpr const char* SettingsFileName = "Telmaris.ini";

// Sections.
inline constexpr const char* SectionSistemas = "Sistemas";
inline constexpr const char* SectionFacturaElectronica = "Factura Electronica";
inline constexpr const char* SectionFacturaElectronicaDemo = "Factura Electronica demo";
inline constexpr const char* SectionFacturacionElectronica = "Facturacion Electronica";

// Keys of "Sistemas" read by several programs or by the frame.
namespace key {
// the database (names as the portal writes them; looked up whatever their case)
inline constexpr const char* Driver = "driver";
inline constexpr const char* Server = "server";
inline constexpr const char* Database = "database";
inline constexpr const char* User = "user";
inline constexpr const char* Password = "password";
inline constexpr const char* Port = "port";
inline constexpr const char* Pais = "pais";          // installation country (dialling prefix)
inline constexpr const char* Language = "language";  // the portal's language switch
// read by the administrative program's frame
inline constexpr const char* Quvanepos = "quvanepos";
inline constexpr const char* Igtf = "IGTF";
inline constexpr const char* PorcentajeIgtf = "porcentajeIGTF";
inline constexpr const char* ControlFlujoEfectivo = "CONTROLFLUJOEFECTIVO";
inline constexpr const char* CanTMenu = "CanTMenu";
inline constexpr const char* ModFecCD = "MODFECCD";
inline constexpr const char* Reportes = "Reportes";
// of "Factura Electronica"
inline constexpr const char* Activa = "Activa";
inline constexpr const char* ModoPrueba = "ModoPrueba";
}  // namespace key

// The value every key reads as when it is missing.
inline constexpr const char* MissingKey = " ";

// The settings file of the program folder GLO:RUTAPROG ("<RUTAPROG>/Telmaris.ini"); the current
// folder's while RUTAPROG is blank.
std::filesystem::path settingsFile();
// The settings file of the current folder (".\Telmaris.ini"), where the frame writes MODFECCD.
std::filesystem::path currentFolderSettingsFile();

// Reads one key (default one blank).
std::string readSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view def = MissingKey);
// The number a settings value stands for: its leading digits (with a sign), 0 for a blank or for
// text that is no number, as the runtime reads a text as a number.
std::int64_t settingNumber(std::string_view value);
// Writes one key; numbers are written as decimal text. False when the write failed (line break in
// the value, file not writable); the callers that the business lets ignore it may do so.
bool writeSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::string_view value);
bool writeSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::int64_t value);

// Several keys of the settings file saved as one: the file takes all of them or, when any cannot be
// written, none, so that a save that fails never leaves it half-written. What the keys held before
// is kept, so that the save can be undone when what goes with it (rows of the database) fails.
class SettingsWrite {
public:
    explicit SettingsWrite(std::filesystem::path file) : file_(std::move(file)) {}

    void set(std::string_view section, std::string_view key, std::string_view value);
    void set(std::string_view section, std::string_view key, std::int64_t value);
    // The file holds a password or a token: it is kept private to its owner.
    void secret() { secret_ = true; }

    // The first key whose value the file cannot hold (a line break); nullopt when all can.
    std::optional<std::string> refusedKey() const;
    // Writes every key; false when nothing was written (failure() says why).
    bool write();
    // Puts back what the keys held before write(), a key that was missing removed again.
    bool undo();
    // Why the write failed, as the end of a sentence: "el disco está lleno", "el valor de la clave Url
    // tiene un salto de línea".
    std::string failure() const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<core::ProfileChange> changes_;
    std::vector<core::ProfileChange> before_;
    bool secret_ = false;
    int error_ = 0;
};

}  // namespace common
