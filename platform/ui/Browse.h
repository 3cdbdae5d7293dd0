// A browse: a list showing a page of a table's records in the order of the chosen tab's key,
// with locators, insert/change/delete buttons that call the form with the request and show
// the list again afterwards, and selection when the window was called to select a record.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/BrowseSource.h"
#include "platform/ui/IniStore.h"
#include "platform/ui/WindowManager.h"

namespace ui {

class Browse : public WindowPart {
public:
    // `list` names the window's list (declared before the window opens); its columns are
    // bound to the record's fields.
    Browse(WindowManager& owner, std::string list, BrowseSource& source);

    // A sort order: the source's order `key`, used while `tab` is the chosen tab of its sheet
    // (0: whatever tab), showing only the records `filter` keeps.
    Browse& addSortOrder(int key, ControlRef tab = 0, std::function<bool()> filter = {});
    // Locators of the last order added: a character typed on the list goes to the first
    // record at or after it (step); the text typed in `entry` goes there when it is accepted.
    Browse& stepLocator();
    Browse& entryLocator(ControlRef entry);
    // An alphabetic scroll-bar step of the last order added: the list's scroll bar thumb stands
    // at the letter `field` begins with in the highlighted record, and dragging it to a letter
    // shows the records from that letter on.
    Browse& alphaStep(Binding field);
    // A range of the last order added: only records whose first key components equal the
    // values given, read again each time the list is reset (the values usually come from
    // variables, such as the code of the parent record).
    Browse& range(std::function<std::vector<std::string>()> values);

    Browse& insertControl(ControlRef c);
    Browse& changeControl(ControlRef c);
    Browse& deleteControl(ControlRef c);
    Browse& selectControl(ControlRef c);
    // The window's close button: cancelled when selecting, completed otherwise.
    Browse& closeControl(ControlRef c);
    // The form the buttons call: `run` opens it with GLOBALREQUEST set to the request, and its
    // response (GLOBALRESPONSE) decides how the list is shown again. When `ready` says no, the
    // form is not called and the request counts as cancelled.
    Browse& form(std::function<void()> run, std::function<bool()> ready = {});
    // Delete through the form (request 3) instead of the class library's confirmed delete.
    Browse& deleteThroughForm(bool on = true);
    // Offer selection even when the window was not called to select.
    Browse& selectAlways(bool on = true);
    // Colours of each row of a page by its place in the page (1-based).
    Browse& rowStyle(std::function<void(ListRow&, int place)> style);
    Browse& stripes(Color odd, Color even);
    // Column headers sort the list: a click orders it by that column within the current tab's
    // limits (its locators then search that column), a second click reverses it, and a change
    // of tab goes back to the tab's own order. With `ini`, the last choice is kept under
    // `procedure` in the program's INI file and applied again when the list next opens.
    Browse& sortHeaders(IniStore* ini = nullptr, std::string procedure = {});
    // The column the list is sorted by (1-based; negative: reversed; 0: the order's key).
    int sortColumn() const { return sortColumn_; }

    // The highlighted record's position ("" when the list is empty) and the page's positions.
    std::string current() const;
    const std::vector<std::string>& positions() const { return positions_; }
    bool selecting() const;
    // Shows the list again from the first record, or around a record.
    void resetToTop();
    void resetTo(const std::string& position);

    // Runs the buttons' actions (also reachable by key or by the procedure).
    void ask(int request);
    void selectRecord();

    int TakeEvent() override;
    int TakeAccepted() override;
    void Reset() override;

private:
    struct Order {
        int key = 1;
        int tab = 0;
        std::function<bool()> filter;
        std::function<std::vector<std::string>()> range;
        bool step = false;
        int entry = 0;
        Binding alpha;
    };
    Control& list();
    const Order& order() const;
    void chooseOrder();
    void page(const BrowseStart& start, int selectPlace);
    void fillFrom(const std::string& anchor, int place);
    void show(int selectPlace);
    void locate(const std::string& text);
    void scroll(int event);
    void loadCurrent();
    void applySort();
    void headerPressed(int column);
    void restoreSort();
    std::string sortKey() const;
    void stepTo(int thumb);
    void showThumb();
    void enableButtons();
    int callForm(int request);
    std::string highlightedText() const;
    ListRow rowFromColumns();

    int listNumber() const;

    WindowManager& owner_;
    std::string listName_;
    BrowseSource& source_;
    std::vector<Order> orders_;
    int active_ = -1;
    int insert_ = 0, change_ = 0, delete_ = 0, select_ = 0, close_ = 0;
    std::function<void()> form_;
    std::function<bool()> formReady_;
    bool deleteThroughForm_ = false, selectAlways_ = false;
    std::function<void(ListRow&, int)> style_;
    std::vector<std::string> positions_;
    std::vector<ListRow> rows_;
    bool headers_ = false;
    IniStore* ini_ = nullptr;
    std::string procedure_;
    int sortColumn_ = 0;
};

}  // namespace ui
