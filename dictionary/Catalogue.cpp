// Builds the suite's catalogue: every family registers its tables, then the catalogue is installed as
// the one the programs read through data::Catalogue::instance().
#include "platform/data/Declaration.h"

#include "dictionary/Families.h"

namespace dict {

void registerAll(data::Catalogue& c) {
    registerConfiguration(c);
    registerSecurity(c);
    registerCommercial(c);
    registerFiscal(c);
    registerWorkTables(c);
    registerParties(c);
    registerCashHistoryAgenda(c);
    registerDocuments(c);
    registerDocumentWork(c);
    registerInventory(c);
    registerInventoryWork(c);
    registerBanks(c);
    registerClinical(c);
    registerMedicalCatalogues(c);
    registerAppointments(c);
    registerMedication(c);
    registerTariffs(c);
    registerHealthPlans(c);
    registerGymAcademicVehicles(c);
    titleTables(c);
}

void installCatalogue() {
    data::Catalogue::setCatalogueBuilder(&registerAll);
}

const data::Catalogue& catalogue() {
    static const bool installed = [] {
        installCatalogue();
        return true;
    }();
    (void)installed;
    return data::Catalogue::instance();
}

}  // namespace dict
