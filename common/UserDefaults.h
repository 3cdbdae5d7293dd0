// The values a user's stored row may lack although its table's rules require them: a row brought
// from the legacy files, or written before these fields were filled, may hold a blank detail level,
// appointment type 0 or report zoom 0. The users forms give such a row its values when they open
// it, and whatever writes a user's row behind a window that does not show these fields (the
// password change, a counted deferral of it) gives them before writing, so that the write is not
// refused for a value the user cannot see there.
#pragma once

#include "dictionary/Security.h"

namespace common {

// The report zoom a user gets when none is set.
inline constexpr int UserReportZoom = 75;

// Fills what `SEC` lacks: a blank SEC:PUBLICOPRIV becomes "Basico", a SEC:TIPODECITA of 0 becomes
// 1, a SEC:ZOMMRPTDEFAULT of 0 becomes UserReportZoom. Every other value stays as it is.
void completeUserRow(SecUsuML_Record& SEC);

}  // namespace common
