// How what the user does becomes events, as the runtime orders them: a control being left
// is accepted first when its contents changed; the focus then moves and the new control is
// selected; a button clicked is pressed only if it still has the focus after its selection.
// Keys go through the aliases, then to alerts, then to their ordinary meaning.
#include <algorithm>

#include "platform/core/Language.h"
#include "platform/core/Picture.h"
#include "platform/core/Text1252.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Byte offset of character `index` (0-based) in UTF-8 text; the end when past it.
std::size_t byteOfChar(const std::string& s, int index) {
    // Steps over one lead byte, then over any continuation bytes (10xxxxxx). In "añb" (a, a
    // two-byte ñ, b), index 2 gives byte 3. An index past the last character stops at s.size(),
    // and a negative index gives 0.
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < index; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Counts characters as the bytes that are not UTF-8 continuation bytes, so "añb" is 4 bytes and 3
// characters.
int charCount(const std::string& s) {
    int n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// Only plain lists count; the row-picking input and the drag from a row accept no other kind.
bool isListKind(Kind k) { return k == Kind::List; }

}  // namespace

// Queued events go out first. Then one pending step runs, then one typed-ahead key, and only when
// all three are empty does it wait on the screen. A step or key may queue events or more steps, so
// the loop turns again instead of returning.
bool Window::nextEvent() {
    while (open_) {
        if (!events_.empty()) {
            current_ = events_.front();
            events_.pop_front();
            return true;
        }
        // Steps run only when no event waits, so the program handles the events an action caused
        // (Accepted, Selected) before the rest of that action goes on.
        if (!steps_.empty()) {
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
            continue;
        }
        // Typed-ahead keys carry no text, so takeKey works out the character from the key code.
        if (!typeAhead_.empty()) {
            const int k = typeAhead_.front();
            typeAhead_.pop_front();
            takeKey(k, {});
            continue;
        }
        if (!screen_) throw WindowError("window \"" + title_ + "\" is not open on a screen");
        // take() only queues events and steps; the next turn of the loop hands them out.
        take(screen_->waitInput(*this));
    }
    // Reached once open_ is false, also when a step or an input handled above turned it false.
    return false;
}

// Each input is checked first (the control exists, is usable, is of the right kind), and a
// WindowError is thrown otherwise. Work that must wait for the focus change (typing, picking a
// row, placing the caret, header and thumb) is queued as a step behind moveFocus.
void Window::take(const Input& in) {
    // A nonzero number names the control; 0 means it is named by name.
    auto target = [&](int number, const std::string& name) {
        return resolve(number ? ControlRef(number) : ControlRef(name));
    };
    // A control that is shown but not usable must be disabled, so the message tells the two apart
    // by isShown.
    auto usable = [&](int n, const char* what) {
        if (!isUsable(n))
            throw WindowError("window \"" + title_ + "\": cannot " + what + " " + control(n).name() + ", it is " +
                              (isShown(n) ? "disabled" : "hidden"));
    };
    switch (in.kind) {
        case Input::Kind::Type: {
            const int n = target(in.control, in.name);
            usable(n, "type into");
            Control& c = control(n);
            // A drop list takes typed text as the entry to choose; any other control must take
            // text.
            if (!c.takesText() && c.kind() != Kind::DropList)
                throw WindowError("window \"" + title_ + "\": " + c.name() + " does not take typed text");
            moveFocus(n, false);
            std::string text = in.text;
            // The text is copied into the step because it lands only after the focus arrives and
            // after the Accepted of the field being left was handled.
            steps_.push_back([this, n, text] {
                // Typing is dropped when the focus did not arrive (a refusal, or a handler that
                // selected another control) or the control was destroyed meanwhile.
                if (focus_ != n || !has(n)) return;
                Control& c = control(n);
                if (c.isReadOnly()) return;
                if (c.kind() == Kind::DropList) {
                    // An entry matches by its shown text or by its stored value, and the contents
                    // always get the stored value.
                    auto it = std::find_if(c.items().begin(), c.items().end(),
                                           [&](const ListItem& i) { return i.text == text || i.value == text; });
                    if (it == c.items().end())
                        throw WindowError("window \"" + title_ + "\": " + c.name() + " has no entry \"" + text + "\"");
                    c.contents(it->value);
                    c.touch();
                    return;
                }
                // Typing replaces the whole contents. A string picture cuts the text to its width:
                // "hello world" into a width-5 picture keeps "hello".
                std::string t = c.isUpper() ? core::upperUtf8(text) : text;
                if (!c.picture().empty()) {
                    core::Picture pic(c.picture());
                    if (pic.kind() == 's' && pic.width() > 0 && charCount(t) > pic.width())
                        t.resize(byteOfChar(t, pic.width()));
                }
                c.contents(std::move(t));
                // 0 is also what editText stores once the caret passes the end of the text.
                c.selStart(0);
                // Marked as changed, so leaving the control accepts it (moveFocus and Enter check
                // isTouched).
                c.touch();
            });
            break;
        }
        case Input::Kind::Focus: {
            const int n = target(in.control, in.name);
            usable(n, "move the focus to");
            if (!control(n).takesFocus())
                throw WindowError("window \"" + title_ + "\": " + control(n).name() + " does not take the focus");
            moveFocus(n, false);
            break;
        }
        case Input::Kind::Press: {
            const int n = target(in.control, in.name);
            usable(n, "press");
            const Control& c = control(n);
            // A control that holds the focus is pressed through moveFocus: it is selected first
            // and pressed only if it keeps the focus. Skip controls and controls that never take
            // the focus are pressed at once, and the focus stays where it is.
            if (c.takesFocus() && !c.isSkip()) moveFocus(n, true);
            else pressControl(n);
            break;
        }
        case Input::Kind::Key:
            takeKey(in.key, in.text);
            break;
        case Input::Kind::PickRow: {
            const int n = target(in.control, in.name);
            usable(n, "pick a row of");
            if (!isListKind(control(n).kind()))
                throw WindowError("window \"" + title_ + "\": " + control(n).name() + " is not a list");
            moveFocus(n, false);
            const int row = in.row;
            const bool twice = in.twice;
            steps_.push_back([this, n, row, twice] {
                if (focus_ != n) return;
                Control& c = control(n);
                // The row is checked against the rows the list has when the step runs, that is
                // after the events queued before it were handled.
                if (row < 1 || row > static_cast<int>(c.rows().size()))
                    throw WindowError("window \"" + title_ + "\": " + c.name() + " has no row " + std::to_string(row) +
                                      " (it shows " + std::to_string(c.rows().size()) + ")");
                // Picking the row already chosen raises no NewSelection.
                if (c.choice() != row) {
                    c.choice(row);
                    events_.push_back({EVENT::NewSelection, n});
                }
                // A double click sets keyCode to MouseLeft2 and puts its Accepted step at the
                // front, so Accepted follows right after NewSelection is handled, ahead of any
                // other pending step.
                if (twice) {
                    keyCode_ = MouseLeft2;
                    steps_.push_front([this, n] { events_.push_back({EVENT::Accepted, n}); });
                }
            });
            break;
        }
        case Input::Kind::Caret: {
            const int n = target(in.control, in.name);
            usable(n, "put the caret in");
            moveFocus(n, false);
            const int pos = in.row;
            // The caret is placed only if the focus arrived; in.row carries its position.
            steps_.push_back([this, n, pos] {
                if (focus_ == n) control(n).selStart(pos);
            });
            break;
        }
        case Input::Kind::Drag: {
            const int from = target(in.control, in.name);
            const int to = target(in.target, in.targetName);
            Control& a = control(from);
            const Control& b = control(to);
            std::string id;
            // The drag id used is the last of the source's drag ids that the target also lists as
            // a drop id; none shared throws. Neither control's usability is checked and the focus
            // does not move.
            for (const auto& d : a.dragIds())
                if (std::find(b.dropIds().begin(), b.dropIds().end(), d) != b.dropIds().end()) id = d;
            if (id.empty())
                throw WindowError("window \"" + title_ + "\": " + a.name() + " cannot be dropped on " + b.name());
            // A row on a list source is chosen first, as picking it would, so the Drag handler
            // sees the dragged row. Row 0 or less leaves the choice alone.
            if (in.row > 0 && a.kind() == Kind::List) {
                if (in.row > static_cast<int>(a.rows().size()))
                    throw WindowError("window \"" + title_ + "\": " + a.name() + " has no row " + std::to_string(in.row));
                if (a.choice() != in.row) {
                    a.choice(in.row);
                    events_.push_back({EVENT::NewSelection, from});
                }
            }
            dropId_ = id;
            // Drag goes to the source and then Drop to the target; dropId() tells both which id
            // matched.
            events_.push_back({EVENT::Drag, from});
            events_.push_back({EVENT::Drop, to});
            break;
        }
        case Input::Kind::Header:
        case Input::Kind::Thumb: {
            const int n = target(in.control, in.name);
            usable(n, in.kind == Input::Kind::Header ? "click a header of" : "drag the scroll bar of");
            const Control& c = control(n);
            if (c.kind() != Kind::List)
                throw WindowError("window \"" + title_ + "\": " + c.name() + " is not a list");
            if (in.kind == Input::Kind::Header && (in.row < 1 || in.row > static_cast<int>(c.columns().size())))
                throw WindowError("window \"" + title_ + "\": " + c.name() + " has no column " + std::to_string(in.row));
            // The list takes the focus as a click on it does, then hears of the header or thumb.
            moveFocus(n, false);
            const bool header = in.kind == Input::Kind::Header;
            // A header carries a 1-based column; a thumb position is clamped into 0..100, so 130
            // becomes 100 and -5 becomes 0.
            const int value = header ? in.row : std::clamp(in.row, 0, 100);
            steps_.push_back([this, n, header, value] {
                // The value is stored only when the step runs, just before its event is queued, so
                // the handler reads the new value.
                if (!has(n)) return;
                if (header) headerColumn_ = value;
                else thumbAt_ = value;
                events_.push_back({header ? EVENT::HeaderPressed : EVENT::ScrollDrag, n});
            });
            break;
        }
        case Input::Kind::Resize:
            if (!resizable_) throw WindowError("window \"" + title_ + "\" cannot be resized");
            if (in.width != width_ || in.height != height_) {
                const int w = width_, h = height_;
                resize(in.width, in.height);
                // Sized is queued only if resize() really changed the size. A window declared 100
                // wide, asked for 50, stays at 100; if it was already 100 wide, no event is
                // queued.
                if (w != width_ || h != height_) events_.push_back({EVENT::Sized, 0});
            }
            break;
        case Input::Kind::Timer:
            // Timer ticks are dropped while the window's timer is off (0).
            if (timer_ > 0) events_.push_back({EVENT::Timer, 0});
            break;
        case Input::Kind::Close:
            // The close box only queues CloseWindow; the window stays open until the program acts
            // on it.
            events_.push_back({EVENT::CloseWindow, 0});
            break;
        case Input::Kind::None:
            break;
    }
}

// ---- Focus -----------------------------------------------------------------------------

int Window::optionOf(int n) const {
    // Walks up the parents until 0, so the nearest enclosing option wins, and a radio outside
    // every option gets 0.
    for (int p = control(n).parent(); p; p = control(p).parent())
        if (control(p).kind() == Kind::Option) return p;
    return 0;
}

bool Window::focusable(int n) const {
    if (n < 1 || n > static_cast<int>(controls_.size()) || !controls_[n - 1]) return false;
    const Control& c = *controls_[n - 1];
    // A Tab stop must exist, take the focus, not be a skip control, and be usable along with its
    // containers.
    if (!c.takesFocus() || c.isSkip() || !isUsable(n)) return false;
    if (c.kind() == Kind::Radio) {
        // Only the chosen radio of an option is a stop (the first one when none is chosen).
        const int opt = optionOf(n);
        if (opt) {
            // Say an option holds "B" and its radios hold "A", "B" and "C": only the second radio
            // is a stop. If the option held "Z", only the first would be.
            int first = 0, chosen = 0;
            for (const auto& o : controls_) {
                if (!o || o->kind() != Kind::Radio || optionOf(o->number()) != opt) continue;
                if (!first) first = o->number();
                if (!chosen && o->value() == control(opt).contents()) chosen = o->number();
            }
            return n == (chosen ? chosen : first);
        }
    }
    // A radio in no option is an ordinary stop.
    return true;
}

// Walks the numbers in a cycle from `from`, wrapping between count and 1, for at most count steps.
// With 5 controls, going forward from 5 tries 1, 2, 3 and 4. With no other stop it returns `from`,
// and from 0 it returns 0.
int Window::nextFocusable(int from, int direction) const {
    const int count = static_cast<int>(controls_.size());
    if (count == 0) return 0;
    int n = from;
    for (int i = 0; i < count; ++i) {
        n += direction;
        if (n > count) n = 1;
        if (n < 1) n = count;
        if (n != from && focusable(n)) return n;
    }
    return from;
}

void Window::moveFocus(int target, bool press) {
    // Leaving the window by its cancel button never accepts the field being left: the window
    // closes whatever that field holds.
    const bool leaving = press && has(target) && control(target).isLeaving();
    // A changed field being left is accepted first. If its text cannot be stored, refuse() has
    // already put the focus back and nothing moves. Otherwise Accepted is queued and arrival waits
    // as a step, so the program hears Accepted of the old control before Selected of the new one.
    if (!leaving && focus_ && focus_ != target && has(focus_) && control(focus_).isTouched()) {
        const int leaving = focus_;
        if (!acceptFromScreen(leaving)) return;
        events_.push_back({EVENT::Accepted, leaving});
        steps_.push_back([this, target, press] { arrive(target, press); });
        return;
    }
    arrive(target, press);
}

void Window::arrive(int target, bool press) {
    // Checked again, because the Accepted handlers that ran before this step may have hidden,
    // disabled or destroyed the target.
    if (!has(target) || !isUsable(target)) return;
    if (target != focus_) {
        focus_ = target;
        events_.push_back({EVENT::Selected, target});
        // The click goes on only if the control kept the focus through its selection.
        if (press) steps_.push_front([this, target] {
            if (focus_ == target && has(target)) pressControl(target);
        });
    } else if (press) {
        // A control that already has the focus is pressed straight away, with no Selected.
        pressControl(target);
    }
}

bool Window::acceptFromScreen(int n) {
    Control& c = control(n);
    // A control with no variable, with a variable it cannot write, or of a kind that does not
    // write only loses its touched mark, and always passes.
    if (!c.use() || !c.use().writable() || !traits(c.kind()).writes) {
        c.touch(false);
        return true;
    }
    bool ok = true;
    // plainOf reads the screen text back through the picture; text the picture cannot read, or
    // that the variable's set() rejects, is refused.
    const std::string plain = plainOf(c, ok);
    if (!ok || !c.use().set(plain)) {
        refuse(n);
        return false;
    }
    display(n);  // shown again in the picture's form ("5" becomes "5.00")
    return true;
}

// Why a control's text cannot be stored in its variable: the picture does not read it, the
// variable cannot hold the number, or the text has a character the records cannot keep.
std::string Window::refusalText(const Control& c) {
    // The parse is repeated to tell the failures apart. Text the picture cannot read, or that is
    // not a number for a numeric variable, gets a message by picture kind, and no picture counts
    // as 'n'. A number that parsed is out of range, and anything else has a character that cannot
    // be stored.
    bool ok = true;
    const std::string plain = plainOf(c, ok);
    core::Decimal number;
    if (!ok || (c.use().numeric() && !detail::parseNumber(plain, number))) {
        switch (c.picture().empty() ? 'n' : core::Picture(c.picture()).kind()) {
            case 'd': return core::inLanguage("El valor indicado no es una fecha válida.", "The value entered is not a valid date.");
            case 't': return core::inLanguage("El valor indicado no es una hora válida.", "The value entered is not a valid time.");
            case 'n': return core::inLanguage("El valor indicado no es un número válido.", "The value entered is not a valid number.");
            default:
                return core::inLanguage("El valor indicado no tiene la forma que pide el campo.",
                                        "The value entered does not have the form the field asks for.");
        }
    }
    if (c.use().numeric())
        return core::inLanguage("El número indicado está fuera de los valores que admite el campo.",
                                "The number entered is outside the values the field accepts.");
    return core::inLanguage("El texto contiene caracteres que no se pueden guardar.",
                            "The text contains characters that cannot be stored.");
}

void Window::refuse(int n) {
    // Dropping every pending step ends a pending focus move, a press and an acceptAll run. Events
    // already queued stay.
    steps_.clear();
    acceptingAll_ = false;
    if (screen_) {
        screen_->sound(Sound::Beep);
        core::Message m;
        m.caption = core::inLanguage("Mensaje de Advertencia", "Warning");
        m.text = refusalText(control(n));
        m.icon = core::Icon::Exclamation;
        m.buttons = {core::ButtonOk};
        screen_->message(m);
    }
    // Selected is raised only if the focus really moves back; Rejected always follows it.
    if (focus_ != n) {
        focus_ = n;
        events_.push_back({EVENT::Selected, n});
    }
    events_.push_back({EVENT::Rejected, n});
}

void Window::pressControl(int n) {
    Control& c = control(n);
    // The kind's traits decide what a press does.
    switch (traits(c.kind()).press) {
        case Press::Accept:
            events_.push_back({EVENT::Accepted, n});
            break;
        case Press::Toggle:
            if (c.isReadOnly()) return;
            // The value flips between the false and true values and goes straight to the variable
            // through update(). Touched is then cleared, so leaving the check does not accept it a
            // second time.
            c.contents(c.isChecked() ? c.falseValue() : c.trueValue());
            update(n);
            c.touch(false);
            events_.push_back({EVENT::Accepted, n});
            break;
        case Press::Choose: {
            const int opt = optionOf(n);
            if (!opt || c.isReadOnly()) return;
            // The option takes the radio's value, and Accepted is raised for the option, not the
            // radio. A radio outside any option, or a read-only one, does nothing.
            control(opt).contents(c.value());
            update(opt);
            events_.push_back({EVENT::Accepted, opt});
            break;
        }
        case Press::ShowTab: {
            Control& sheet = control(c.parent());
            const int index = tabIndex(c);
            // Clicking the tab already chosen raises nothing. Otherwise TabChanging and then
            // NewSelection are queued for the sheet, both after its choice has already changed.
            if (sheet.choice() != index) {
                events_.push_back({EVENT::TabChanging, sheet.number()});
                sheet.choice(index);
                events_.push_back({EVENT::NewSelection, sheet.number()});
            }
            break;
        }
        case Press::Nothing:
            break;
    }
}

// ---- Keys ------------------------------------------------------------------------------

void Window::takeKey(int key, const std::string& given) {
    // The character a key types when the screen did not say: letters in lower case unless
    // Shift is held, digits and signs as they are.
    std::string typed = given;
    // 'A' without Shift types "a" and with Shift types "A"; combinations with Ctrl or Alt type no
    // character.
    if (typed.empty() && baseKey(key) >= 32 && baseKey(key) < 127 && !(key & (CtrlMask | AltMask))) {
        char ch = static_cast<char>(baseKey(key));
        if (ch >= 'A' && ch <= 'Z' && !(key & ShiftMask)) ch = char(ch - 'A' + 'a');
        typed = std::string(1, ch);
    }
    // The character comes from the key as pressed, before aliasing; keyCode() reports the aliased
    // key.
    key = aliasOf(key);
    keyCode_ = key;
    // A key alerted on the focused control wins over one alerted on the window, and either one
    // stops the key's ordinary meaning.
    if (focus_ && has(focus_) && control(focus_).isAlerted(key)) {
        events_.push_back({EVENT::AlertKey, focus_});
        return;
    }
    if (isAlerted(key)) {
        events_.push_back({EVENT::AlertKey, 0});
        return;
    }
    defaultKey(key, typed);
}

void Window::defaultKey(int key, const std::string& typed) {
    Control* f = focus_ && has(focus_) ? &control(focus_) : nullptr;
    // Used for buttons that do not take the focus. A changed field is accepted first and the
    // button is pressed in a later step, if it is still usable then; a refusal stops the press.
    auto pressAfterLeaving = [this, f](int button) {
        if (f && f->isTouched()) {
            const int leaving = focus_;
            if (!acceptFromScreen(leaving)) return;
            events_.push_back({EVENT::Accepted, leaving});
            steps_.push_back([this, button] {
                if (isUsable(button)) pressControl(button);
            });
        } else {
            pressControl(button);
        }
    };
    switch (key) {
        case TabKey:
            // With no other stop, nextFocusable returns the focused control, and arriving where
            // the focus already is raises nothing.
            moveFocus(nextFocusable(focus_, +1), false);
            return;
        case ShiftTab:
            moveFocus(nextFocusable(focus_, -1), false);
            return;
        case EnterKey: {
            // The focused kind decides first: it is pressed, or a multi-line text gets a new line.
            // Otherwise a usable default button is pressed after the field is accepted. With no
            // default button, a changed field is only accepted and the focus stays.
            const Enter enter = f ? traits(f->kind()).enter : Enter::Default;
            if (enter == Enter::Press || enter == Enter::Row) return pressControl(focus_);
            if (enter == Enter::NewLine && !f->isSingleLine()) return editText(*f, ShiftEnter, {});
            const int d = defaultButton();
            if (d && isUsable(d)) return pressAfterLeaving(d);
            if (f && f->isTouched() && acceptFromScreen(focus_)) events_.push_back({EVENT::Accepted, focus_});
            return;
        }
        case ShiftEnter:
            if (f && traits(f->kind()).enter == Enter::NewLine && !f->isSingleLine()) editText(*f, ShiftEnter, {});
            return;
        case EscKey: {
            // An application frame is left by its close box or its exit item only: one Esc too
            // many would end the program.
            if (isFrame()) return;
            // A usable cancel button is pressed at once, without accepting the field being left;
            // without one, the window is asked to close.
            const int c = cancelButton();
            if (c && isUsable(c)) pressControl(c);
            else events_.push_back({EVENT::CloseWindow, 0});
            return;
        }
        default:
            break;
    }
    // The remaining keys need a focused control.
    if (!f) return;
    switch (key) {
        case UpKey: case DownKey: case PgUpKey: case PgDnKey: case HomeKey: case EndKey:
            if (f->kind() == Kind::List) listKey(*f, key);
            else if (f->kind() == Kind::Spin && (key == UpKey || key == DownKey)) {
                if (f->isReadOnly()) return;
                core::Decimal v;
                bool ok = true;
                const std::string plain = plainOf(*f, ok);
                if (!ok || !detail::parseNumber(plain, v)) return;
                double next = v.toDouble() + (key == UpKey ? f->step() : -f->step());
                next = std::clamp(next, f->low(), f->high());
                const std::string text = detail::numberText(next);
                f->contents(f->picture().empty() ? text : core::format(text, f->picture()));
                f->touch();
            }
            return;
        case BSKey: case DeleteKey:
            if (f->takesText()) editText(*f, key, {});
            return;
        case SpaceKey:
            // For kinds whose traits do not press on Space, the key goes on as a typed space.
            if (traits(f->kind()).spacePresses) return pressControl(focus_);
            break;
        default:
            break;
    }
    if (typed.empty()) return;
    // Characters go into text controls. In a paged list they raise Locate instead, and keyCode()
    // holds the key.
    if (f->takesText()) {
        editText(*f, key, typed);
    } else if (f->kind() == Kind::List && f->isPaged()) {
        events_.push_back({EVENT::Locate, focus_});
    }
}

// Without paging, the keys move the choice within 1..count: with no row chosen and 3 rows, Down
// chooses row 1. In a paged list, paging keys and moves past the first or last row become scroll
// events. An empty list's choice never changes.
void Window::listKey(Control& c, int key) {
    const int count = static_cast<int>(c.rows().size());
    const int n = c.number();
    int sel = c.choice();
    auto choose = [&](int row) {
        if (count == 0) return;
        row = std::clamp(row, 1, count);
        if (row != sel) {
            c.choice(row);
            events_.push_back({EVENT::NewSelection, n});
        }
    };
    switch (key) {
        case DownKey:
            if (sel < count) choose(sel + 1);
            else if (c.isPaged()) events_.push_back({EVENT::ScrollDown, n});
            break;
        case UpKey:
            if (sel > 1) choose(sel - 1);
            else if (c.isPaged()) events_.push_back({EVENT::ScrollUp, n});
            break;
        case PgDnKey:
            if (c.isPaged()) events_.push_back({EVENT::PageDown, n});
            else choose(count);
            break;
        case PgUpKey:
            if (c.isPaged()) events_.push_back({EVENT::PageUp, n});
            else choose(1);
            break;
        case HomeKey:
            if (c.isPaged()) events_.push_back({EVENT::ScrollTop, n});
            else choose(1);
            break;
        case EndKey:
            if (c.isPaged()) events_.push_back({EVENT::ScrollBottom, n});
            else choose(count);
            break;
        default:
            break;
    }
}

void Window::editText(Control& c, int key, const std::string& typed) {
    if (c.isReadOnly()) return;
    // a whole text selected goes with the first key typed or deleted
    if (c.isWholeSelected()) c.contents({}).selStart(0);
    std::string s = c.contents();
    const int count = charCount(s);
    // selStart is a 1-based character position. With "abc" and the caret at 2, Backspace removes
    // "a" and leaves the caret at 1, while Delete removes "b".
    int caret = c.selStart();  // 1-based
    if (key == BSKey) {
        if (caret <= 1) return;
        const std::size_t a = byteOfChar(s, caret - 2), b = byteOfChar(s, caret - 1);
        s.erase(a, b - a);
        --caret;
    } else if (key == DeleteKey) {
        // With the caret after the last character there is nothing to delete.
        if (caret > count) return;
        const std::size_t a = byteOfChar(s, caret - 1), b = byteOfChar(s, caret);
        s.erase(a, b - a);
    } else {
        std::string add = key == ShiftEnter ? std::string("\n") : typed;
        if (c.isUpper()) add = core::upperUtf8(add);
        if (!c.picture().empty()) {
            core::Picture pic(c.picture());
            // A character that would pass a string picture's width is refused and the text stays
            // as it was, whereas the Type input cuts its text instead.
            if (pic.kind() == 's' && pic.width() > 0 && count + charCount(add) > pic.width()) return;
        }
        s.insert(byteOfChar(s, caret - 1), add);
        caret += charCount(add);
    }
    c.contents(std::move(s));
    // A caret past the last character is stored as 0. Inserting "c" into "ab" at caret 3 gives 4,
    // which is past 3 characters, so 0 is stored.
    c.selStart(caret > charCount(c.contents()) ? 0 : caret);
    // Marked as changed, so leaving the control or pressing Enter accepts it.
    c.touch();
}

}  // namespace ui
