// Electronic invoicing's settings: sections "Factura Electronica" (production, and the switches)
// and "Factura Electronica demo" (the test service) of Telmaris.ini, loaded into the globals the
// invoicing code of the module libraries reads. Two ways of invoicing: database mode for the
// installation country 502 (documents exchanged through three tables of the suite's database or
// of a separate SQL Server), service mode for every other country (tokens, address, user and
// password of the invoicing service, and the number ranges of invoices, credit and debit notes).
// The settings window edits a copy of the values; the globals take them only once they are saved.
#pragma once

#include <string>

#include "common/Globals.h"
#include "platform/data/ConnectionSettings.h"

namespace catalogues {

// The country whose invoices go through the database.
inline constexpr const char* PaisFacturaPorBaseDatos = "502";

// One number range of service mode: prefix, first and last number authorised, last number used.
struct RangoFactElect {
    common::CStr<9> PREFIJO;
    common::Long DESDE = 0, HASTA = 0, ULTIMO = 0;
};

// What the settings window edits, field for field the globals of the same names.
struct FacturaElectronicaValores {
    common::Byte IMPELECTRONICA = 0, MODOPRUEBA = 0;
    // database mode
    common::Short SQLSERVERCR = 0;
    common::CStr<101> SERVERCR;
    common::CStr<51> DATABASECR;
    common::CStr<21> USERCR, PASSWORDCR;
    common::CStr<41> DRIVERCR;
    common::CStr<6> PORTCR;
    // service mode
    common::CStr<61> TOKENEMPRESA, TOKENPASSWORD;
    common::CStr<121> URL;
    common::CStr<21> USUARIOFACTELECT, CLAVEFACTELECT;
    common::CStr<121> CORREOFACTELECT;
    RangoFactElect FAC, NC, ND;  // invoices, sales credit notes, sales debit notes

    static FacturaElectronicaValores fromGlobals();
    void toGlobals() const;
};

bool databaseMode(const std::string& country);

// The suite's own database connection: the six keys of "Sistemas".
data::ConnectionSettings LeeIniBaseDatos();
// Database mode: "SQLSERVER" and, when it is 1, the separate connection of "Factura Electronica"
// (otherwise the suite's own from "Sistemas"). Service mode: the service keys of "Factura
// Electronica".
void LeeIniFacturaElectronica(const std::string& country, FacturaElectronicaValores& v);
// The service keys of "Factura Electronica demo".
void LeeIniFacturaDemo(FacturaElectronicaValores& v);
// The six connection fields from "Factura Electronica" (SQL Server) or "Sistemas" (the suite's).
void LeeConexionFacturaElectronica(bool sqlServer, FacturaElectronicaValores& v);

// Saves the settings: "Activa", then by mode the connection or the service keys (of the test
// section in test mode), in one save of the file: all of them or none. Passwords and tokens make
// the file private to its owner. On success the globals take the values, the connection string
// DCT:OWNERCR and the three table names of database mode. Refused or failed: a message says why
// and the globals are left as they were. A database name that cannot name tables is refused
// before anything is written.
bool GrabaIniFacturaElectronica(const std::string& country, const FacturaElectronicaValores& v);

}  // namespace catalogues
