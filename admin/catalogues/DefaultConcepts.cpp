// The default withholding concepts, in the order they are written.
#include "admin/catalogues/DefaultConcepts.h"

#include <utility>

#include "dictionary/FiscalCatalogues.h"
#include "platform/data/Dictionary.h"

namespace catalogues {

namespace {

// The 21 concepts are written in this order, which is not sorted by code: "91" and "92" come
// before "10". The list itself still shows them in code order.
const std::pair<const char*, const char*> DefaultConcepts[] = {
    {"1", "Unico"},
    {"1B", "Honorarios profesionales"},
    {"2A", "Comisiones mercantiles, venta inmuebles"},
    {"2B", "Otras distintas a remuneraciones acesorias"},
    {"3C", "Pagados por personas juridicas a otras"},
    {"91", "Juegos y apuestas"},
    {"92", "Premios de loterias hipodromos,otros"},
    {"10", "Premios pagados a propietarios de animales"},
    {"11", "Pagos a empresas contratistas"},
    {"12", "Alquiler de bienes inmuebles"},
    {"13", "Arrendamientos de bienes inmuebles"},
    {"14A", "Tarjetas de crédito consumo"},
    {"14B", "Consumo de gasolina en estaciones Serv."},
    {"15", "Gastos de transporte por fletes"},
    {"16", "Pago corredores y agentes de seguro"},
    {"17", "Pago reparaciones,atencion hosp."},
    {"18", "Adquisición de fondos de comercio"},
    {"19A", "Serv. de publicidad y propagandas"},
    {"19B", "Serv. pub. y propag. Emisoras radio"},
    {"20", "Enajenación de acciones bolsa"},
    {"21", "Enajenación de acciones comercio"},
};

}  // namespace

void addDefaultConcepts() {
    data::File& f = data::file(ConceptosRet);
    auto& RET = data::record(ConceptosRet);
    for (const auto& [code, name] : DefaultConcepts) {
        // The record is cleared for each concept, so every field except the code and the
        // description starts empty instead of carrying the previous concept's values.
        f.clear();
        RET.CODRET = code;
        RET.NOMBRE = name;
        // The result of add() is not checked: a concept that fails is skipped and the loop goes on
        // with the next one.
        f.add();
    }
}

}  // namespace catalogues
