// The thirteen module libraries that hold most business windows of the administrative program:
// QORGLOBAL, QORBANCOS, QORCOMPRAS, QORCXC, QORCXP, QORINVENTARIO, QORPROCESOS, QORREPORTES,
// QORVENTAS, QORCONSULTAS, QORCONTABILIZAR, QORCAJA, QORVENTASPOS. Their INIT entries run in this
// order before the frame opens and their KILL entries in the same order after it closes.
//
// None of these modules is part of this installation: each window procedure shows that and
// returns; the five lookups the user form and the company parameters need (SELECDEPARTAMENTOS,
// SELECGRUPOS, SELECLINEAS, ZONAS_BRW, SERVICIOS_BRW) are real select lists over their tables
// (Lookups.h); APERTURARCERRARCAJA answers 0 (the cash register was neither opened nor closed).
#pragma once

#include <string>

#include "platform/services/ModuleLibraries.h"

namespace common {

// The libraries in the order of their INIT.
const services::ModuleLibraries& moduleLibraries();
// The library that holds a procedure ("" when none).
std::string libraryOf(const std::string& procedure);

// Installs the five lookups and the stand-in of every other library entry where nothing is
// installed yet.
void installModuleStandIns();

// INIT and KILL of every library in order (services::initModules, services::killModules).
void initModules(core::ErrorManager& errors, services::IniManager& ini);
void killModules();

// Entries with arguments or a result.
void DENOMINACION(long value);                                                 // QORCAJA
long APERTURARCERRARCAJA(const std::string& action, const std::string& user);  // QORGLOBAL
void CONTENIDOAPERTURACIERRECAJA(long value);                                  // QORCAJA
void PROCESOS(const std::string& menuLevel);                                   // QORREPORTES

}  // namespace common
