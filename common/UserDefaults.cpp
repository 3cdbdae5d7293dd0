// The values a user's stored row may lack although its table's rules require them.
#include "common/UserDefaults.h"

namespace common {

void completeUserRow(SecUsuML_Record& SEC) {
    if (SEC.PUBLICOPRIV.empty()) SEC.PUBLICOPRIV = "Basico";
    if (SEC.TIPODECITA == 0) SEC.TIPODECITA = 1;
    if (SEC.ZOMMRPTDEFAULT == 0) SEC.ZOMMRPTDEFAULT = UserReportZoom;
}

}  // namespace common
