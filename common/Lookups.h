// The five lookups the module libraries lend to the user form and the company parameters window:
// departments (SELECDEPARTAMENTOS), groups (SELECGRUPOS), lines (SELECLINEAS), zones (ZONAS_BRW)
// and services (SERVICIOS_BRW). Called with GLOBALREQUEST = 4 (select) they let the user pick a
// row, leave it in the table's record buffer of the calling thread and answer GLOBALRESPONSE = 1;
// called without a request they show the table until the user closes them.
#pragma once

namespace common {

// Installs the five lookups as procedures (platform/services/Procedures.h) of their names.
void installLookups();

// Each returns the response it left in GLOBALRESPONSE.
int SELECDEPARTAMENTOS();
int SELECGRUPOS();
int SELECLINEAS();
int ZONAS_BRW();
int SERVICIOS_BRW();

}  // namespace common
