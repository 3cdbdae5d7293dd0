// What the portal keeps in settings files: the six database settings of the suite's settings file
// (section "Sistemas"), which every program connects with, and the portal's own INI file with the
// password of the demonstration user that seeding gives a new database.
#pragma once

#include <filesystem>
#include <string>

#include "common/PasswordExpiry.h"

namespace ordanel {

// The portal's own INI file, in the folder the program starts in.
inline constexpr const char* ProgramIniFile = "Ordanel.INI";
// Where that file keeps the demonstration user's password, and its value when none is set.
inline constexpr const char* SectionDemostracion = "Demostracion";
inline constexpr const char* KeyClaveDemostracion = "Clave";
inline constexpr const char* ClaveDemostracionPorDefecto = common::ClaveDemostracionPublicada;

// Where that file keeps the address of the gateway that sends text messages (blank: none).
inline constexpr const char* SectionSms = "SMS";
inline constexpr const char* KeyPasarelaSms = "Pasarela";

// The program INI file: "<RUTAPROG>/Ordanel.INI".
std::filesystem::path programIniFile();
// The demonstration user's password: the setting, or "KAVP" when it is missing or blank.
std::string ClaveDemostracion();

// The text message gateway's address, without blanks around it; empty when none is set.
std::string PasarelaSms();

// Reads the six database settings of the settings file into DCT:SERVER_MYSQL ... DCT:PORT_MYSQL
// (key names in any case) and connects the SQL tables with them (AplicaConexion).
void LeeCredenciales();
// True when a setting the connection needs is empty: with SQLite (a blank driver, or one naming
// SQLite) only the driver and the database count, any other driver needs all six.
bool FaltanCredenciales();
// Whether the database the six globals name answers now: an SQLite file that exists and opens, or a
// server that accepts the connection (tried on a connection of its own, closed again).
bool BaseDatosAlcanzable();
// DCT:OWNER becomes the connection string of the six globals, and every SQL table is named after
// DCT:DATABASE_MYSQL; tables opened from now on use them.
void AplicaConexion();
// Writes the six globals to section "Sistemas" in one replacement of the file, kept private to its
// owner since it holds the password: all six, or none when the file cannot take them. False when
// nothing was written, with the reason, as the end of a sentence, in `why`.
bool GuardaCredenciales(std::string* why = nullptr);

}  // namespace ordanel
