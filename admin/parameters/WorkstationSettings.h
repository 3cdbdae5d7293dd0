// The workstation's settings in the shared settings file Telmaris.ini of the program folder: which
// format and printer each document type uses, the fiscal printer's ports and options, the cash
// drawer, the customer pole display, station and branch numbers and the products of the function
// keys. LeeIniEstacion loads them (and the fiscal-printer configuration row) into the DCT: and
// GLO: globals; GrabaIniEstacion rebuilds the formats queue and writes them back.
#pragma once

#include <filesystem>

#include "common/Settings.h"
#include "dictionary/Configuration.h"

namespace calvento {

// Loads the station keys into the globals; sets GLO:RUTAPROG to the current folder first. A
// missing file, section or key leaves a text global blank and a number 0. An unreadable
// fiscal-printer row ("1" of ConfigFiscal) shows "Error leyendo configuración fiscal..Error: "
// with the error text and leaves the nine fiscal globals as they were.
void LeeIniEstacion();

// Rebuilds the formats queue from the globals, then writes the 214 station keys, all of them or,
// when one cannot be written, none (said once: the settings file must not silently keep old
// values); gives false then. RutaDatos, Colombia, Reportes and Orlivo are never written.
bool GrabaIniEstacion();
// The same for a window that saves keys of its own with the station's: rebuilds the formats queue
// and adds the 214 station keys to `keys`, written with the window's in one save.
void GrabaIniEstacion(common::SettingsWrite& keys);

// Copies the nine fields of the fiscal-printer row that the session keeps in globals (print columns,
// serial port settings, drawer bits and model) into DCT:NROCOLUMNAS ... DCT:MODELOIMPFISCAL.
void copyFiscalGlobals(const ConfigFiscal_Record& CFI);

// Tells the user that the station's keys could not be written, and why (a caption of error): the
// file must not be taken to hold values it does not.
void reportSettingsNotWritten(const common::SettingsWrite& keys);

// How many keys GrabaIniEstacion writes.
inline constexpr int StationKeysWritten = 214;

}  // namespace calvento
