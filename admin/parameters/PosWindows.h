// The point-of-sale station's windows: its settings window, reached from the frame's configuration
// menu, and the lookup of products and services that the settings window opens for a product code
// that no product has; and the launcher of the maker's card-terminal device chooser.
#pragma once

namespace calvento {

// The point-of-sale station settings window: the touch-screen sales buttons, the products of the
// programmed keys Alt+F3 to Alt+F12, the card terminal and the cash-flow control. Its response is
// left in GLOBALRESPONSE.
void UpdateParaEstacion_POS();

// The lookup of products and services: with the select request (GLOBALREQUEST 4) the chosen one
// stays in InventML's record buffer and GLOBALRESPONSE says completed; cancelled otherwise.
void SeleccInventario_POS();

// The maker's card-terminal device chooser, an outside program: started and waited for; the
// device it chose, by the serial-control number it leaves as "deviceserial" in the settings file,
// is then in QUVANEPOSSERIALDEVICES' record buffer. A chooser that cannot be started says so and
// leaves the buffer as it was. Gives 0.
long QUVANEPOSDEVICESERIAL();

// Puts the two windows and the device chooser under the names the menus and windows call.
void installPosWindows();

}  // namespace calvento
