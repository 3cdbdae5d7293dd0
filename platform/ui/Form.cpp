// Forms of one record: modes, titles, saving on completion, view mode and field history.
#include "platform/ui/Form.h"

#include "platform/ui/Kinds.h"

namespace ui {

namespace {
// The values each form saved last, by form, for the field-history key.
std::map<std::string, std::map<std::string, std::string>>& savedValues() {
    static std::map<std::string, std::map<std::string, std::string>> saved;
    return saved;
}
}  // namespace

FormManager::FormManager(FormFile& f, std::string title, int width, int height)
    : WindowManager(std::move(title), width, height), file(f) {}

// Fills the four titles in the order TakeWindowEvent indexes them: 0 insert, 1 change, 2 delete, 3
// view.
void FormManager::titles(std::string insert, std::string change, std::string remove, std::string view) {
    titles_[0] = std::move(insert);
    titles_[1] = std::move(change);
    titles_[2] = std::move(remove);
    titles_[3] = std::move(view);
}

// Alerting Ctrl+' on each control makes that key reach TakeFieldEvent as an AlertKey event while
// the control has the focus; the numbers kept here are what TakeFieldEvent and rememberHistory
// look up.
void FormManager::history(std::vector<ControlRef> controls) {
    for (const auto& c : controls) {
        Control& ctl = window.control(c);
        ctl.alert(CtrlQuote);
        history_.push_back(ctl.number());
    }
}

// Forms run from the same procedure share one set of saved values; when no procedure name is
// known, the window's title is used as the key instead.
std::string FormManager::historyKey() const {
    const std::string name = core::errors().procedureName();
    return name.empty() ? window.title() : name;
}

// The base Init runs first, and a nonzero result from it is returned before any record is primed.
int FormManager::Init() {
    if (int rc = WindowManager::Init()) return rc;
    PrimeUpdate();
    return Level::Benign;
}

// Only an insert primes; change, delete and view keep the record already in the buffer.
void FormManager::PrimeUpdate() {
    if (request() == core::InsertRecord) file.prime();
}

void FormManager::applyViewMode() {
    for (Control* c : window.controls()) {
        // The kind's traits decide the view-mode treatment of each control, so no single control
        // is configured here.
        switch (traits(c->kind()).viewed) {
            case Viewed::ReadOnly: c->readOnly(); break;
            case Viewed::Disabled: c->disable(); break;
            case Viewed::Unchanged: break;
        }
    }
}

int FormManager::TakeWindowEvent() {
    if (event() == EVENT::OpenWindow) {
        // Any request other than insert, change or delete is treated as view, index 3.
        int mode = 0;
        switch (request()) {
            case core::InsertRecord: mode = 0; break;
            case core::ChangeRecord: mode = 1; break;
            case core::DeleteRecord: mode = 2; break;
            default: mode = 3; break;
        }
        // The delete title is empty on purpose: the title shows only what a form edits.
        if (!titles_[mode].empty() || mode == 2) window.title(titles_[mode]);
        // a record shown to be deleted is not edited either: its fields are shown read-only
        if (request() == core::ViewRecord || request() == core::DeleteRecord) applyViewMode();
        // OK accepts every control only when the form edits, that is on insert or change.
        okAcceptsAll(request() == core::InsertRecord || request() == core::ChangeRecord);
        refresh();
    }
    return WindowManager::TakeWindowEvent();
}

int FormManager::TakeFieldEvent() {
    if (event() == EVENT::AlertKey && keyCode() == CtrlQuote) {
        // Only the focused field counts, and only if it is listed for history; a focused field
        // that is not listed falls through to the base handler.
        for (int n : history_) {
            if (n != field()) continue;
            const auto& saved = savedValues()[historyKey()];
            auto it = saved.find(window.control(n).name());
            // Notify is returned even when nothing was saved or the control is read-only, so the
            // key is consumed either way.
            if (it != saved.end() && !window.control(n).isReadOnly()) {
                // Marking the control touched makes the restored text count as a user change the
                // next time the control is accepted.
                window.control(n).contents(it->second).touch();
                refresh();
            }
            return Level::Notify;
        }
    }
    return WindowManager::TakeFieldEvent();
}

void FormManager::rememberHistory() {
    auto& saved = savedValues()[historyKey()];
    // Stores what the screen shows, not the bound variable; each save overwrites the earlier value
    // for the same control name.
    for (int n : history_) saved[window.control(n).name()] = window.control(n).contents();
}

int FormManager::TakeCompleted() {
    // The Completed event goes to the window first; a nonzero result stops the save and is
    // returned unchanged.
    if (int rc = dispatch(EVENT::Completed, 0, 0)) return rc;
    switch (request()) {
        case core::InsertRecord: {
            // A refused insert also skips rememberHistory, so the values of a record that was not
            // saved are never kept.
            if (file.insert() != Level::Benign) return Level::Notify;  // refused: the form stays open
            rememberHistory();
            // In batch mode the window stays open: the record is primed again, redisplayed, and
            // the focus goes to the first usable text control not marked skip.
            if (batchInsert_) {
                response(core::RequestCompleted);
                file.prime();
                display();
                for (Control* c : window.controls()) {
                    if (c->takesText() && window.isUsable(c->number()) && !c->isSkip()) {
                        select(c->number());
                        break;
                    }
                }
                return Level::Benign;
            }
            closeWith(core::RequestCompleted);
            return Level::Benign;
        }
        case core::ChangeRecord:
            if (file.update() != Level::Benign) return Level::Notify;
            rememberHistory();
            closeWith(core::RequestCompleted);
            return Level::Benign;
        case core::DeleteRecord:
            // A delete never updates the field history.
            if (file.remove(confirmDelete_) != Level::Benign) return Level::Notify;
            closeWith(core::RequestCompleted);
            return Level::Benign;
        default:
            // View, and any other request, closes the window as cancelled without touching the
            // file.
            closeWith(core::RequestCancelled);
            return Level::Benign;
    }
}

}  // namespace ui
