// The company values the session works with: the copies of company row 1 (ParameML) that the
// frame makes when it opens and that the parameters windows make again after they save the row.
#pragma once

#include "dictionary/Configuration.h"

namespace calvento {

// Copies the company row into its session globals (taxes, prices, counters' switches, categories,
// text-message alerts, the notification service's address, customer extra fields, observation
// lengths, geographic level names ...) and sets the open period from the last closed month. The
// currency label and exchange factor of the message line are the frame's own and are not touched.
void copyCompanyGlobals(const ParameML_Record& PAR);

// The open period after the last closed month GLO:FECCIERRE: GLO:FECPRODES the first day of the
// next month, GLO:FECPROHAS the last day of that month.
void setOpenPeriod();

}  // namespace calvento
