// A look at how a window is drawn for a person on a 1366x768 screen, whatever test drives it:
// the window model is drawn off screen by the Qt screen's own view, each tab of each sheet in
// turn, and what a person could not read is listed: two visible controls over each other (a
// control lying wholly inside a group or sheet is not, unless it covers the group's caption or
// the sheet's tabs), a control under a picture, a caption wider than its control, a button that
// shows neither caption nor picture, a window larger than the screen at its design size, and a
// picture or icon named but neither beside the program nor shipped.
// Pictures, backgrounds and the areas laid over them (images, regions, boxes, lines) may lie
// under other controls: that is what they are for.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/HeadlessScreen.h"
#include "platform/ui/qt/Files.h"
#include "platform/ui/qt/Keys.h"
#include "platform/ui/qt/WindowView.h"
#include "tests/support/LaptopScreen.h"

namespace testsupport {

// One application on an offscreen screen of 1366x768 pixels at 96 dots per inch.
inline QApplication& laptopApplication() { return laptop("window_audit"); }

namespace audit {

inline bool isBackground(ui::Kind k) {
    return k == ui::Kind::Image || k == ui::Kind::Region || k == ui::Kind::Box || k == ui::Kind::Line ||
           k == ui::Kind::Ellipse;
}

inline std::string nameOf(const ui::Control& c) {
    return c.name().empty() ? "control " + std::to_string(c.number()) : c.name();
}

struct Item {
    const ui::Control* control;
    QWidget* widget;
    QRect rect;  // in the window's coordinates
};

// The part of a container that nothing may cover: a group's caption, a sheet's tabs.
inline QRect headOf(const Item& g) {
    if (auto* box = qobject_cast<QGroupBox*>(g.widget)) {
        if (box->title().isEmpty()) return {};
        const QFontMetrics fm(box->font());
        return QRect(g.rect.x(), g.rect.y(), std::min(g.rect.width(), fm.horizontalAdvance(box->title()) + 16),
                     fm.height());
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(g.widget)) {
        QTabBar* bar = tabs->tabBar();
        return QRect(bar->mapTo(g.widget->window(), QPoint(0, 0)), bar->size());
    }
    return {};
}

inline bool isContainer(const Item& i) {
    const ui::Kind k = i.control->kind();
    return k == ui::Kind::Group || k == ui::Kind::Option || k == ui::Kind::Sheet;
}

// The width a caption needs in its control, in pixels (0 for what shows no caption).
inline int captionNeeds(const Item& i) {
    const ui::Control& c = *i.control;
    if (auto* b = qobject_cast<QPushButton*>(i.widget)) {
        if (b->text().isEmpty()) return 0;
        const QFontMetrics fm(b->font());
        // the text inside the button's frame with a little room on each side
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return fm.horizontalAdvance(ui::qt::plainCaption(b->text().toStdString())) + icon + 2 * frame + 4;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(i.widget)) {  // check boxes and radio buttons
        if (b->text().isEmpty()) return 0;
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QFontMetrics fm(b->font());
        const bool radio = c.kind() == ui::Kind::Radio;
        const int indicator = b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &opt, b);
        const int spacing = b->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &opt, b);
        return indicator + spacing + fm.horizontalAdvance(ui::qt::plainCaption(b->text().toStdString()));
    }
    if (auto* box = qobject_cast<QGroupBox*>(i.widget)) {
        if (box->title().isEmpty()) return 0;
        return QFontMetrics(box->font()).horizontalAdvance(box->title()) + 16;
    }
    if (auto* l = qobject_cast<QLabel*>(i.widget)) {
        // fixed captions only: what a variable shows is its picture's business
        if (c.kind() != ui::Kind::Prompt && c.kind() != ui::Kind::String) return 0;
        if (!c.picture().empty() || l->text().isEmpty()) return 0;
        if (l->wordWrap())  // a caption in lines needs their height
            return l->heightForWidth(l->width()) > l->height() + 1 ? l->width() + 2 : 0;
        return QFontMetrics(l->font()).horizontalAdvance(l->text()) + 2 * l->margin();
    }
    return 0;
}

// What is wrong with the window as drawn now (the controls of the sheets' chosen tabs).
inline void lookAtControls(ui::Window& w, ui::qt::WindowView& view, std::set<std::string>& faults) {
    QMainWindow* top = view.top();
    std::vector<Item> items;
    for (ui::Control* c : w.controls()) {
        QWidget* widget = view.widgetOf(c->number());
        if (!widget || widget->isWindow() || !widget->isVisibleTo(top)) continue;
        const QRect r(widget->mapTo(top, QPoint(0, 0)), widget->size());
        if (r.isEmpty()) continue;
        items.push_back({c, widget, r});
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        if (const int needs = captionNeeds(a); needs > a.widget->width() + 1)
            faults.insert("the caption of " + nameOf(*a.control) + " is cut: it needs " + std::to_string(needs) +
                          " pixels and has " + std::to_string(a.widget->width()));
        if (auto* b = qobject_cast<QPushButton*>(a.widget); b && b->text().isEmpty() && b->icon().isNull())
            faults.insert(nameOf(*a.control) + " is a button that shows neither a caption nor a picture");
        if (a.control->kind() == ui::Kind::Image) {
            // a picture lies under what it is the background of
            const QObjectList& stack = a.widget->parentWidget()->children();
            for (const Item& b : items) {
                if (isBackground(b.control->kind()) || isContainer(b)) continue;
                if (b.widget->parentWidget() != a.widget->parentWidget() || !(a.rect & b.rect).isValid()) continue;
                if (stack.indexOf(a.widget) > stack.indexOf(b.widget))
                    faults.insert(nameOf(*b.control) + " is hidden under the picture " + nameOf(*a.control));
            }
        }
        if (isBackground(a.control->kind())) continue;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& b = items[j];
            if (isBackground(b.control->kind())) continue;
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
            const QRect both = a.rect & b.rect;
            if (both.width() <= 1 || both.height() <= 1) continue;
            if (isContainer(a) || isContainer(b)) {
                const Item& g = isContainer(a) && (a.rect.contains(b.rect) || !isContainer(b)) ? a : b;
                const Item& o = &g == &a ? b : a;
                if (isContainer(g) && g.rect.contains(o.rect)) {
                    const QRect head = headOf(g) & o.rect;
                    if (head.width() > 1 && head.height() > 1 && !isContainer(o))
                        faults.insert(nameOf(*o.control) + " covers the caption of " + nameOf(*g.control));
                    continue;
                }
                faults.insert(nameOf(*o.control) + " crosses the frame of " + nameOf(*g.control));
                continue;
            }
            faults.insert(nameOf(*a.control) + " and " + nameOf(*b.control) + " lie over each other");
        }
    }
}

// Everything wrong with the window as it stands, each tab of each sheet looked at.
inline std::set<std::string> faultsOf(ui::Window& w) {
    laptopApplication();
    std::set<std::string> faults;
    auto shipped = [&](const std::string& name, const std::string& what) {
        if (!name.empty() && ui::qt::imageFile(name).isEmpty())
            faults.insert(what + " names the picture \"" + name + "\", which is not shipped");
    };
    shipped(w.icon(), "the window");
    for (ui::Control* c : w.controls()) {
        if (c->kind() == ui::Kind::Image) shipped(c->text(), nameOf(*c));
        shipped(c->icon(), nameOf(*c));
    }

    ui::qt::WindowView view(w, nullptr);
    view.top()->show();
    QApplication::processEvents();
    // the design's size (its display percentage of it): a smaller font means it did not fit
    const double design = (w.fontSize() > 0 ? w.fontSize() : 9) *
                          (w.displayPercent() >= 1 && w.displayPercent() <= 100 ? w.displayPercent() : 100) / 100.0;
    if (view.top()->font().pointSizeF() < design - 0.01)
        faults.insert("the window does not fit a 1366x768 screen at its design size");

    // TEL_WINDOW_PICTURES names a folder for a picture of each window looked at, to see by eye
    const QString pictures = qEnvironmentVariable("TEL_WINDOW_PICTURES");
    int picture = 0;
    auto keepPicture = [&] {
        if (pictures.isEmpty()) return;
        QDir().mkpath(pictures);
        QString name = QString::fromStdString(w.title()).trimmed();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        view.top()->grab().save(QDir(pictures).filePath(
            QStringLiteral("%1-%2-%3.png").arg(name).arg(reinterpret_cast<quintptr>(&w) % 1000).arg(picture++)));
    };
    lookAtControls(w, view, faults);
    keepPicture();
    for (ui::Control* sheet : w.controls()) {
        if (sheet->kind() != ui::Kind::Sheet || sheet->isHidden()) continue;
        const int chosen = sheet->choice();
        int tab = 0;
        for (ui::Control* t : w.controls()) {
            if (t->parent() != sheet->number() || t->kind() != ui::Kind::Tab) continue;
            ++tab;
            if (t->isHidden()) continue;
            sheet->choice(tab);
            view.sync();
            QApplication::processEvents();
            lookAtControls(w, view, faults);
            keepPicture();
        }
        sheet->choice(chosen);
    }
    return faults;
}

}  // namespace audit

// Watches every window a headless run shows: each window is looked at each time it waits (each
// state once), and its faults are kept under its title.
class WindowAudit {
public:
    explicit WindowAudit(ui::HeadlessScreen& screen) {
        laptopApplication();
        screen.watch([this](ui::Window& w) { look(w); });
    }
    // Called after each look at a window: a test may end the run there.
    std::function<void(ui::Window&)> afterLook;

    void look(ui::Window& w) {
        seen_.insert(w.title());
        // a window whose controls show and read as when it was last looked at is not drawn again
        // (a progress window waits for its timer many times)
        std::string state = w.title();
        for (const ui::Control* c : w.controls())
            state += "|" + std::to_string(c->isHidden()) + c->text() + c->icon() + std::to_string(c->choice());
        if (states_.insert(state).second)
            for (const std::string& f : audit::faultsOf(w)) faults_.insert("\"" + w.title() + "\": " + f);
        if (afterLook) afterLook(w);
    }
    const std::set<std::string>& faults() const { return faults_; }
    bool saw(const std::string& title) const { return seen_.count(title) != 0; }
    const std::set<std::string>& seen() const { return seen_; }

private:
    std::set<std::string> faults_;
    std::set<std::string> seen_;
    std::set<std::string> states_;
};

inline std::string listed(const std::set<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f;
    return out;
}

}  // namespace testsupport
