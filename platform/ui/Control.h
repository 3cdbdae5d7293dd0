// One control of a window: its kind, number and ?NAME, the variable it shows through its
// picture, what the screen shows now (its contents), and its properties. The setters return
// the control, so a window's declaration reads as a list of controls with their attributes.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Binding.h"
#include "platform/ui/Codes.h"

namespace ui {

class Window;

// The height of a list's row in dialog units.
inline constexpr int ListRowUnits = 10;

// A column of a list: its header, the picture of its cells and, for lists filled from a
// record (browses), the field it shows.
struct ListColumn {
    std::string header;
    std::string picture;
    Binding value;
    int width = 0;    // dialog units; 0 = as wide as the picture
    char align = 'L'; // 'L', 'C' or 'R'
};

// A row of a list as shown: its cells already formatted, and its colours.
struct ListRow {
    std::vector<std::string> cells;
    Color fore = NoColor;
    Color back = NoColor;
};

// An entry of a drop list: the text shown and the value stored.
struct ListItem {
    std::string text;
    std::string value;
};

class Control {
public:
    Control(Kind kind, int number, std::string name) : kind_(kind), number_(number), name_(std::move(name)) {}

    Kind kind() const { return kind_; }
    int number() const { return number_; }
    const std::string& name() const { return name_; }
    int parent() const { return parent_; }

    // Design text: a caption, a prompt, a button's text, an image's file name.
    const std::string& text() const { return text_; }
    Control& text(std::string t) { text_ = std::move(t); return *this; }
    const std::string& picture() const { return picture_; }
    Control& picture(std::string p) { picture_ = std::move(p); return *this; }
    const Binding& use() const { return use_; }
    Control& use(Binding b) { use_ = std::move(b); return *this; }

    // What the screen shows or the user typed, not yet in the variable until an update.
    // Check box: its true or false value; option: the chosen radio's value; spin and
    // entries: the formatted text.
    const std::string& contents() const { return contents_; }
    Control& contents(std::string c) { contents_ = std::move(c); return *this; }
    // Set when the user changed the contents since the last accept of the control.
    bool isTouched() const { return touched_; }
    Control& touch(bool on = true) { touched_ = on; return *this; }

    bool isHidden() const { return hidden_; }
    Control& hide(bool on = true) { hidden_ = on; return *this; }
    Control& unhide() { return hide(false); }
    bool isDisabled() const { return disabled_; }
    Control& disable(bool on = true) { disabled_ = on; return *this; }
    Control& enable() { return disable(false); }
    bool isReadOnly() const { return readOnly_; }
    Control& readOnly(bool on = true) { readOnly_ = on; return *this; }
    // Tab and Enter pass over a control marked skip; the mouse still reaches it.
    bool isSkip() const { return skip_; }
    Control& skip(bool on = true) { skip_ = on; return *this; }
    bool isRequired() const { return required_; }
    Control& required(bool on = true) { required_ = on; return *this; }
    // Password entries show a mask instead of what is typed.
    bool isPassword() const { return password_; }
    Control& password(bool on = true) { password_ = on; return *this; }
    // Upper-case entries fold what is typed to capitals.
    bool isUpper() const { return upper_; }
    Control& upper(bool on = true) { upper_ = on; return *this; }
    // A text control marked single-line takes no line breaks.
    bool isSingleLine() const { return singleLine_; }
    Control& singleLine(bool on = true) { singleLine_ = on; return *this; }
    // The window's default button (Enter) and cancel button (Esc).
    bool isDefault() const { return default_; }
    Control& defaultButton(bool on = true) { default_ = on; return *this; }
    bool isCancel() const { return cancel_; }
    Control& cancelButton(bool on = true) { cancel_ = on; return *this; }
    // A button that leaves the window without saving (the cancel button, or one registered as
    // giving up): pressing it never accepts the field being left, whatever that field holds.
    bool isLeaving() const { return leaving_ || cancel_; }
    Control& leaving(bool on = true) { leaving_ = on; return *this; }

    const std::string& icon() const { return icon_; }
    Control& icon(std::string i) { icon_ = std::move(i); return *this; }
    const std::string& tip() const { return tip_; }
    Control& tip(std::string t) { tip_ = std::move(t); return *this; }
    // The status-bar text shown while the control has the focus.
    const std::string& msg() const { return msg_; }
    Control& msg(std::string m) { msg_ = std::move(m); return *this; }

    Color fontColor() const { return fontColor_; }
    Control& fontColor(Color c) { fontColor_ = c; return *this; }
    Color backColor() const { return backColor_; }
    Control& backColor(Color c) { backColor_ = c; return *this; }
    const std::string& fontName() const { return fontName_; }
    int fontSize() const { return fontSize_; }
    int fontStyle() const { return fontStyle_; }
    Control& fontStyle(int style) { fontStyle_ = style; return *this; }
    Control& font(std::string name, int size = 0, Color color = NoColor, int style = 0) {
        fontName_ = std::move(name); fontSize_ = size; fontColor_ = color; fontStyle_ = style;
        return *this;
    }

    // Position and size in dialog units.
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    Control& at(int x, int y, int w = 0, int h = 0) { x_ = x; y_ = y; w_ = w; h_ = h; return *this; }

    // Caret position in an entry, 1-based (one past the last character when at the end);
    // setting 0 puts it at the end.
    int selStart() const;
    Control& selStart(int pos) { selStart_ = pos; whole_ = false; return *this; }
    // The whole text selected, as the window's select() leaves an entry: what is typed next
    // replaces it and a deletion empties it; a move of the caret ends the selection.
    // selections() counts the times it was selected, so that a screen applies each one.
    bool isWholeSelected() const { return whole_; }
    Control& selectWhole() { whole_ = true; selStart_ = 0; ++selections_; return *this; }
    int selections() const { return selections_; }

    // Check box: the values stored when ticked and when not ("1" and "0" unless declared).
    Control& values(std::string whenTicked, std::string whenNot) {
        trueValue_ = std::move(whenTicked); falseValue_ = std::move(whenNot); return *this;
    }
    const std::string& trueValue() const { return trueValue_; }
    const std::string& falseValue() const { return falseValue_; }
    bool isChecked() const { return contents_ == trueValue_; }
    // Radio button: the value its option stores when it is chosen (its text unless declared).
    const std::string& value() const { return value_.empty() ? text_ : value_; }
    Control& value(std::string v) { value_ = std::move(v); return *this; }

    // Drop list entries in the runtime's form: "Text|#value|Other|#other" (a '#' entry is the
    // value of the entry before it; an entry without one stores its text).
    Control& from(std::string_view items);
    const std::vector<ListItem>& items() const { return items_; }
    std::vector<ListItem>& items() { return items_; }

    // Lists.
    Control& column(std::string header, std::string picture, Binding value = {}, int width = 0, char align = 'L');
    const std::vector<ListColumn>& columns() const { return columns_; }
    std::vector<ListColumn>& columns() { return columns_; }
    std::vector<ListRow>& rows() { return rows_; }
    const std::vector<ListRow>& rows() const { return rows_; }
    // Adds a row from the columns' bound variables as they stand now.
    Control& addRowFromColumns();
    // Rows a list shows at once (a row takes ListRowUnits dialog units of its height).
    int pageRows() const { return pageRows_; }
    Control& pageRows(int n) { pageRows_ = n < 1 ? 1 : n; return *this; }
    // A paged list is fed a page at a time by a browse; its scroll keys become events.
    bool isPaged() const { return paged_; }
    Control& paged(bool on = true) { paged_ = on; return *this; }
    // Highlighted row of a list, chosen tab of a sheet (1-based; 0 none).
    int choice() const { return choice_; }
    Control& choice(int c) { choice_ = c; return *this; }
    // A list whose column headers sort it, and the column it is sorted by now (1-based;
    // negative: in reverse; 0: in its own order).
    bool hasSortHeaders() const { return sortHeaders_; }
    Control& sortHeaders(bool on = true) { sortHeaders_ = on; return *this; }
    int sortedBy() const { return sortedBy_; }
    Control& sortedBy(int column) { sortedBy_ = column; return *this; }
    // A control that neither moves nor stretches when a resizable window grows (a calendar's grid
    // beside a list); what it holds keeps its place too.
    bool keepsPlace() const { return keepPlace_; }
    Control& keepPlace(bool on = true) { keepPlace_ = on; return *this; }
    // Where a paged list's scroll bar thumb stands (0 top to 100 bottom), for a list whose
    // browse knows its place in the table (-1: it does not, the thumb rests in the middle).
    int thumb() const { return thumb_; }
    Control& thumb(int at) { thumb_ = at; return *this; }

    // Spin boxes and progress bars.
    Control& range(double low, double high, double step = 1) { low_ = low; high_ = high; step_ = step; return *this; }
    double low() const { return low_; }
    double high() const { return high_; }
    double step() const { return step_; }

    // Keys alerted on this control reach the window as EVENT::AlertKey while it has the focus.
    Control& alert(int key) { alerts_.insert(key); return *this; }
    Control& unalert(int key) { alerts_.erase(key); return *this; }
    Control& unalertAll() { alerts_.clear(); return *this; }
    bool isAlerted(int key) const { return alerts_.count(key) != 0; }

    // Web pages: every address the control was told to open, in order (the same address opened
    // twice counts twice); its contents hold the last one.
    Control& navigate(std::string address) {
        contents_ = address;
        addresses_.push_back(std::move(address));
        return *this;
    }
    const std::vector<std::string>& addresses() const { return addresses_; }

    // Drag and drop: a drag from a control with a drag id onto one with the same drop id.
    Control& dragId(std::string id) { dragIds_.push_back(std::move(id)); return *this; }
    Control& dropId(std::string id) { dropIds_.push_back(std::move(id)); return *this; }
    const std::vector<std::string>& dragIds() const { return dragIds_; }
    const std::vector<std::string>& dropIds() const { return dropIds_; }

    // What kind of control takes the focus and typed input.
    bool takesFocus() const;
    bool takesText() const;
    bool isContainer() const;

private:
    friend class Window;
    Kind kind_;
    int number_;
    std::string name_;
    int parent_ = 0;
    std::string text_, picture_;
    Binding use_;
    std::string contents_;
    bool touched_ = false;
    bool hidden_ = false, disabled_ = false, readOnly_ = false, skip_ = false, required_ = false;
    bool password_ = false, upper_ = false, singleLine_ = false, default_ = false, cancel_ = false, leaving_ = false;
    std::string icon_, tip_, msg_;
    Color fontColor_ = NoColor, backColor_ = NoColor;
    std::string fontName_;
    int fontSize_ = 0, fontStyle_ = 0;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    int selStart_ = 0;
    bool whole_ = false;
    int selections_ = 0;
    std::string trueValue_ = "1", falseValue_ = "0", value_;
    std::vector<ListItem> items_;
    std::vector<ListColumn> columns_;
    std::vector<ListRow> rows_;
    int pageRows_ = 10;
    bool paged_ = false;
    int choice_ = 0;
    bool sortHeaders_ = false;
    int sortedBy_ = 0;
    int thumb_ = -1;
    bool keepPlace_ = false;
    double low_ = 0, high_ = 100, step_ = 1;
    std::set<int> alerts_;
    std::vector<std::string> dragIds_, dropIds_;
    std::vector<std::string> addresses_;
};

}  // namespace ui
