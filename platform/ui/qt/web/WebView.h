// Web page controls on Qt: each shows its pages in a Qt WebEngine view over one private,
// off-the-record profile of the program, with no HTTP cache (nothing read from or written to a
// cache, nothing kept on disk) and no history (a page opened leaves no entry to go back to).
// A program that shows web pages calls prepareWebViews() before it creates its QApplication
// and installWebViews() before its first window opens.
#pragma once

namespace ui::qt {

void prepareWebViews();
void installWebViews();

}  // namespace ui::qt
