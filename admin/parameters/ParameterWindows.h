// The windows of the company and workstation parameters, as the frame's configuration menu calls
// them: each opens on the caller's thread, takes its request from GLOBALREQUEST and leaves its
// response in GLOBALRESPONSE.
#pragma once

namespace calvento {

// The workstation's parameters: document formats and printers, copies, station and branch, the
// products of the function keys, the fiscal printer, the serial cash drawer and pole display and
// the Colombian electronic-invoice fields. Saves the settings file, company row 1 and the
// fiscal-printer row "1"; a cancel leaves every global as it was before the window opened.
void UpdateParaEstacion();

// The company's general parameters (company row 1), the tax and fiscal-printer keys of the
// settings file, the IGTF settings, the notification recipients and the installation's
// registration with the notification service.
void UpdateParameML();

// Puts the two windows in place of the frame's stand-ins, under the names the menu calls.
void installParameterWindows();

}  // namespace calvento
