// Every kind of control the runtime knows has a way to show on Qt, and the other way round:
// a kind added to one side only would show nothing, or never be created.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Kinds.h"
#include "platform/ui/qt/KindView.h"

using namespace ui;

TEST(KindsOnQt, EveryKindOfTheRuntimeHasAnAdapterAndNoOther) {
    std::set<int> runtime, shown;
    for (const KindTraits& k : allKinds()) {
        EXPECT_TRUE(runtime.insert(static_cast<int>(k.kind)).second) << "kind " << static_cast<int>(k.kind) << " twice";
    }
    for (Kind k : qt::shownKinds()) shown.insert(static_cast<int>(k));
    // web pages are shown by qt/web (Qt WebEngine), which the programs that show them install
    runtime.erase(static_cast<int>(Kind::Web));
    EXPECT_EQ(runtime, shown);
    // The codes the window declarations use are all there.
    for (Kind k : {Kind::String, Kind::Entry, Kind::Button, Kind::List, Kind::Sheet, Kind::Tab, Kind::MenuBar,
                   Kind::Item, Kind::Toolbar, Kind::Progress, Kind::DropCombo})
        EXPECT_TRUE(runtime.count(static_cast<int>(k))) << static_cast<int>(k);
}
