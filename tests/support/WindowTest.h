#pragma once
// Helpers for window tests: answer modal windows through their real buttons, press real
// keys on the window that has the keyboard, run a program's start-up in-process.
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Installs the layer's modal hook for its lifetime. Each modal window or message box that
// opens is recorded and answered by the next queued answer; with none queued the test fails
// and the modal is answered with Esc so the test does not hang.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget* modal)>;
    ModalAnswers();
    ~ModalAnswers();

    ModalAnswers& Then(Answer answer);
    // Clicks the button whose text (without '&') is `text`.
    ModalAnswers& ThenClick(const QString& text);
    ModalAnswers& ThenKey(int qtKey);

    struct Seen {
        QString title;
        QString text;  // a message box's text; empty for windows
    };
    const std::vector<Seen>& Opened() const { return opened_; }
    int Pending() const { return static_cast<int>(answers_.size()); }

private:
    std::deque<Answer> answers_;
    std::vector<Seen> opened_;
};

// A real mouse click at the middle of `w` (or at `pos`).
void Click(QWidget* w);
void Click(QWidget* w, QPoint pos);
// The button of `modal` with this text, without '&'; null when there is none.
QWidget* FindButton(QWidget* modal, const QString& text);
// A real key press on the widget that has the keyboard focus (else the active window).
void PressKey(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Lets queued work run (masks, deferred closes).
void ProcessEvents();

// A fresh application with one window of class TWindow, created and shown.
template <class TWindow>
class OneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<platform::TApplication>();
        app->CreateForm(form);
        form->Show();
        ProcessEvents();
    }
    void TearDown() override { app.reset(); }
    std::unique_ptr<platform::TApplication> app;
    TWindow* form = nullptr;
};

// Runs `fn` with the current directory set to `dir`, restoring it after.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::string& dir);
    ~ScopedCurrentDir();

private:
    std::string previous_;
};

}  // namespace testsupport
