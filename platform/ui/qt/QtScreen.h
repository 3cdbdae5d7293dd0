// The screen people use: each window the program opens becomes a Qt Widgets window, and
// what the person does there reaches the window code as the same events the headless
// screen's scripts produce. A window procedure that waits runs a nested Qt event loop
// until the person acts or its timer elapses; only the window that waits takes input (the
// windows under it are modal-blocked). Message boxes, file and folder choosers and the
// printer dialog are Qt dialogs with the suite's captions and Spanish buttons. Needs a
// QApplication; the program's main.cpp creates one and installs the screen.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

class QWidget;

namespace ui {

class QtScreen : public Screen {
public:
    // Installs itself as the program's screen (and the error manager's message box).
    QtScreen();
    ~QtScreen() override;
    QtScreen(const QtScreen&) = delete;
    QtScreen& operator=(const QtScreen&) = delete;

    void open(Window& w) override;
    void close(Window& w) override;
    void refresh(Window& w) override;
    Input waitInput(Window& w) override;
    void yield() override;
    void discardTypeAhead(bool throughEnter) override;
    int message(const core::Message& m) override;
    std::optional<std::string> chooseFile(const FileRequest& r) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override;
    void sound(Sound s) override;
    void standardAction(StandardAction a) override;
    std::string preview(const Report& r, const std::string& placement) override;
    std::optional<PrinterSetup> choosePrinter(const std::string& title, const PrinterSetup& current) override;

    // ---- For rendering tests and screenshots.
    // Called each time a window is about to wait for the person, after it is shown as it
    // stands: a test clicks and types through Qt here. When it leaves nothing for the
    // window to take, the window handles what was posted to it and waits again (a window
    // with a timer waits for its timer), so the hook is asked again rather than the test
    // hanging.
    void onWait(std::function<void(Window&)> hook);
    // Called once a message box, file chooser or report preview is showing, with its dialog.
    void onDialog(std::function<void(QWidget&)> hook);
    // The widget that shows a control of an open window (null for menu entries and tabs),
    // and the window's top-level widget.
    QWidget* widget(Window& w, ControlRef c) const;
    QWidget* topLevel(Window& w) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ui
