// The families of the suite's table catalogue. Each family file declares its record layouts (in its
// header) and registers its tables, SQL declaration first and then its TopSpeed twin, in its .cpp.
#pragma once

namespace data {
class Catalogue;
}

namespace dict {

void registerConfiguration(data::Catalogue& c);     // company parameters and other configuration
void registerSecurity(data::Catalogue& c);          // users, notifications, payroll and accounting users
void registerCommercial(data::Catalogue& c);        // commercial catalogues
void registerFiscal(data::Catalogue& c);            // fiscal and geographic catalogues
void registerWorkTables(data::Catalogue& c);        // the tables outside the catalogue (work tables, IGTF, ...)
void registerParties(data::Catalogue& c);           // customers, suppliers and other parties
void registerCashHistoryAgenda(data::Catalogue& c); // cash, history and agenda
void registerDocuments(data::Catalogue& c);         // documents
void registerDocumentWork(data::Catalogue& c);      // document work tables
void registerInventory(data::Catalogue& c);         // inventory
void registerInventoryWork(data::Catalogue& c);     // inventory work tables
void registerBanks(data::Catalogue& c);             // banks
void registerClinical(data::Catalogue& c);          // clinical history
void registerMedicalCatalogues(data::Catalogue& c);       // specialties and questionnaires
void registerAppointments(data::Catalogue& c);      // appointments
void registerMedication(data::Catalogue& c);        // medication
void registerTariffs(data::Catalogue& c);           // tariff schedules
void registerHealthPlans(data::Catalogue& c);       // health plans
void registerGymAcademicVehicles(data::Catalogue& c);  // gym, academic and vehicles

// Gives every table the names the people using the programs know it by (its twin takes its SQL
// table's); a title for a label the catalogue lacks is one of its problems.
void titleTables(data::Catalogue& c);

// Registers every family in dependency-free order (relations are resolved by label afterwards).
void registerAll(data::Catalogue& c);

// Installs registerAll as the builder of data::Catalogue::instance(); programs call it at start-up,
// before the first table is touched. catalogue() installs it when needed and returns the catalogue.
void installCatalogue();
const data::Catalogue& catalogue();

}  // namespace dict
