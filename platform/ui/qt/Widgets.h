// Small widgets for what Qt has no widget for: the window's client area with what is drawn
// on it, boxes, lines and ellipses, a spin box that leaves its stepping to the window, and
// entries that fold what is typed to capitals.
#pragma once

#include <QAbstractSpinBox>
#include <QColor>
#include <QValidator>
#include <QWidget>
#include <functional>

#include "platform/ui/Codes.h"
#include "platform/ui/Window.h"
#include "platform/ui/qt/Layout.h"

namespace ui::qt {

// The runtime's colour (red in the low byte); an invalid colour for the default.
QColor toColor(Color c);

// The client area (or toolbar) that holds a window's controls; the client area also shows
// the boxes and texts the window draws on itself.
class Canvas : public QWidget {
public:
    Canvas(QWidget* parent, const Window* drawingsOf);
    void setUnits(const DialogUnits& u) { units_ = u; }
    // The size a resizable window's client area asks for (its window's size in the model).
    void setHint(QSize size) { hint_ = size; updateGeometry(); }
    QSize sizeHint() const override { return hint_.isValid() ? hint_ : QWidget::sizeHint(); }
    // Called when the person changes its size with the window's border.
    std::function<void()> onResized;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override {
        if (onResized) onResized();
    }

private:
    const Window* window_;
    DialogUnits units_;
    QSize hint_;
};

// A box, ellipse or line control.
class Shape : public QWidget {
public:
    Shape(QWidget* parent, Kind kind);
    void setColors(QColor pen, QColor fill);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind kind_;
    QColor pen_, fill_;
};

// A spin box whose arrows and Up/Down keys are handed to the window (it steps the value
// through the control's picture, as the headless screen does).
class SpinEdit : public QAbstractSpinBox {
public:
    explicit SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {}
    std::function<void(int steps)> onStep;
    void stepBy(int steps) override {
        if (onStep) onStep(steps);
    }
    QLineEdit* edit() const { return lineEdit(); }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// Folds what is typed in an upper-case entry to capitals as it is typed.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace ui::qt
