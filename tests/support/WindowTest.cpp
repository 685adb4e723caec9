/*
 * Helpers for driving Qt windows from tests. ModalAnswers installs a platform hook that gets each
 * modal window as it opens, records its title and, for a message box, its text, then runs the next
 * queued answer; with none queued the test fails and the window is dismissed. Answers are chained
 * with Then, ThenClick and ThenKey in the order the modals are expected. Click and PressKey send
 * input through QTest, and ScopedCurrentDir changes the working directory until it is destroyed.
 */
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <filesystem>

namespace testsupport {

namespace {
// Drops the '&' shortcut markers so "&Yes" and "Yes" compare equal.
QString Plain(QString s) { return s.remove('&'); }
}  // namespace

ModalAnswers::ModalAnswers() {
    // The hook captures this, so it is cleared in the destructor before the object goes away.
    platform::testing::SetModalHook([this](QWidget* modal) {
        Seen seen{modal->windowTitle(), {}};
        if (auto* box = qobject_cast<QMessageBox*>(modal)) seen.text = box->text();
        opened_.push_back(seen);
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected modal window: " << seen.title.toStdString() << " / "
                          << seen.text.toStdString();
            // Escape dismisses most dialogs; close covers one still showing afterwards.
            QTest::keyClick(modal, Qt::Key_Escape);
            if (modal->isVisible()) modal->close();
            return;
        }
        // Taken off the queue before it runs, so a modal opened from inside this answer gets the
        // following answer.
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(modal);
    });
}

ModalAnswers::~ModalAnswers() { platform::testing::SetModalHook(nullptr); }

ModalAnswers& ModalAnswers::Then(Answer answer) {
    answers_.push_back(std::move(answer));
    // Returns itself so answers can be chained.
    return *this;
}

ModalAnswers& ModalAnswers::ThenClick(const QString& text) {
    return Then([text](QWidget* modal) {
        QWidget* button = FindButton(modal, text);
        ASSERT_NE(button, nullptr) << "no button " << text.toStdString() << " on " << modal->windowTitle().toStdString();
        Click(button);
    });
}

ModalAnswers& ModalAnswers::ThenKey(int qtKey) {
    return Then([qtKey](QWidget* modal) {
        QWidget* target = QApplication::focusWidget();
        // The key goes to the focused widget only if it lies inside this modal; otherwise the
        // modal itself receives it.
        if (!target || target->window() != modal) target = modal;
        QTest::keyClick(target, static_cast<Qt::Key>(qtKey));
    });
}

QWidget* FindButton(QWidget* modal, const QString& text) {
    // Returns the first matching button in findChildren order.
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
        if (Plain(b->text()) == Plain(text)) return b;
    return nullptr;
}

void Click(QWidget* w) { Click(w, w->rect().center()); }

void Click(QWidget* w, QPoint pos) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pos); }

void PressKey(int qtKey, Qt::KeyboardModifiers mods) {
    // A person's next key comes after the window system has settled the focus.
    ProcessEvents();
    QWidget* target = QApplication::focusWidget();
    // Falls back to the active window when no widget has focus.
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey), mods);
}

void ProcessEvents() {
    // Three passes so events posted while earlier ones are handled are also delivered.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The old directory is saved before changing it; if the change throws, the constructor fails and
// no restore runs.
ScopedCurrentDir::ScopedCurrentDir(const std::string& dir) : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() { std::filesystem::current_path(previous_); }

}  // namespace testsupport
