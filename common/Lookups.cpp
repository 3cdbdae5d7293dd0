// The five lookups of the module libraries: select lists over their tables.
#include "common/Lookups.h"

#include <string>
#include <utility>
#include <vector>

#include "dictionary/CommercialCatalogues.h"
#include "dictionary/Inventory.h"
#include "platform/core/Request.h"
#include "platform/services/Procedures.h"
#include "platform/services/TableBrowseSource.h"
#include "platform/ui/Browse.h"
#include "platform/ui/WindowManager.h"

namespace common {

namespace {

struct Column {
    std::string header, picture;
    ui::Binding value;
};

// A list of one table in the order of its first key, with a step locator: Select takes the
// highlighted row, Close gives up. The window is as wide as its list's columns.
class SelectList : public ui::WindowManager {
public:
    SelectList(std::string procedure, std::string title, std::string_view table, std::vector<Column> columns)
        : ui::WindowManager(std::move(title), 0, 200), procedure_(std::move(procedure)), source_(table) {
        auto& list = window.list("?BROWSE:1").pageRows(12);
        for (auto& c : columns) list.column(c.header, c.picture, c.value);
        window.button("?SELECT", "&Seleccionar").defaultButton();
        window.button("?CLOSE", "&Cerrar").cancelButton();
    }

    int Init() override {
        procedureName(procedure_);
        if (int rc = ui::WindowManager::Init()) return rc;
        if (source_.openLevel() != core::Level::Benign) return core::Level::Fatal;
        browse_.addSortOrder(1).stepLocator();
        browse_.selectControl("?SELECT").closeControl("?CLOSE");
        Open();
        return core::Level::Benign;
    }

private:
    std::string procedure_;
    services::TableBrowseSource source_;
    ui::Browse browse_{*this, "?BROWSE:1", source_};
};

int runList(std::string procedure, std::string title, std::string_view table, std::vector<Column> columns) {
    SelectList w(std::move(procedure), std::move(title), table, std::move(columns));
    w.Run();
    return core::GLOBALRESPONSE;
}

}  // namespace

int SELECDEPARTAMENTOS() {
    auto& DEP = data::record(DepartML);
    return runList("SELECDEPARTAMENTOS", "Seleccionar departamento", DepartML.label,
                   {{"Código", "@s15", DEP.CODIGO}, {"Nombre", "@s60", DEP.NOMBRE}});
}

int SELECGRUPOS() {
    auto& GRU = data::record(Grupos);
    return runList("SELECGRUPOS", "Seleccionar grupo", Grupos.label, {{"Grupo", "@s19", GRU.GRUPOINV}});
}

int SELECLINEAS() {
    auto& LIN = data::record(Lineas);
    return runList("SELECLINEAS", "Seleccionar línea", Lineas.label, {{"Línea", "@s19", LIN.LINEAINV}});
}

int ZONAS_BRW() {
    auto& ZON = data::record(Zonas);
    return runList("ZONAS_BRW", "Zonas", Zonas.label, {{"Código", "@s4", ZON.CODZON}, {"Nombre", "@s60", ZON.NOMBRE}});
}

int SERVICIOS_BRW() {
    auto& INV = data::record(InventML);
    return runList("SERVICIOS_BRW", "Servicios", InventML.label,
                   {{"Código", "@s15", INV.CODPRO}, {"Descripción", "@s60", INV.DESCRIP1}});
}

void installLookups() {
    const std::pair<const char*, int (*)()> lookups[] = {{"SELECDEPARTAMENTOS", SELECDEPARTAMENTOS},
                                                         {"SELECGRUPOS", SELECGRUPOS},
                                                         {"SELECLINEAS", SELECLINEAS},
                                                         {"ZONAS_BRW", ZONAS_BRW},
                                                         {"SERVICIOS_BRW", SERVICIOS_BRW}};
    for (const auto& [name, run] : lookups) {
        services::installDefault(name, [run = run](const services::ProcedureArgs&) { return long(run()); });
    }
}

}  // namespace common
