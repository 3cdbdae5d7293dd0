// The parameters windows put in place of the frame's stand-ins, under the names its menu calls.
#include "admin/parameters/ParameterWindows.h"
#include "platform/core/Request.h"
#include "platform/services/Procedures.h"

namespace calvento {

void installParameterWindows() {
    services::install("UpdateParaEstacion", [](const services::ProcedureArgs&) {
        UpdateParaEstacion();
        return static_cast<long>(core::GLOBALRESPONSE);
    });
    services::install("UpdateParameML", [](const services::ProcedureArgs&) {
        UpdateParameML();
        return static_cast<long>(core::GLOBALRESPONSE);
    });
}

}  // namespace calvento
