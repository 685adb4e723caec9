// Key codes from key events as a real X server sends them: Qt's key together with the
// native keysym. Only the keys the programs name have a code; every other key is VK_NONE.
#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <memory>
#include <vector>

using namespace platform;
using namespace testsupport;

namespace {

struct NativeKey {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    quint32 keysym;  // what X11 puts into nativeVirtualKey
    const char* text;
    Word code;
};

// The keysyms of ' % & ( are 0x27, 0x25, 0x26, 0x28: the numbers of the arrow keys.
const NativeKey kKeys[] = {
    {"apostrophe", Qt::Key_Apostrophe, Qt::NoModifier, 0x27, "'", VK_NONE},
    {"percent", Qt::Key_Percent, Qt::ShiftModifier, 0x25, "%", VK_NONE},
    {"ampersand", Qt::Key_Ampersand, Qt::ShiftModifier, 0x26, "&", VK_NONE},
    {"parenleft", Qt::Key_ParenLeft, Qt::ShiftModifier, 0x28, "(", VK_NONE},
    {"letter a", Qt::Key_A, Qt::NoModifier, 0x61, "a", VK_NONE},
    {"F4", Qt::Key_F4, Qt::NoModifier, 0xffc1, "", VK_NONE},
    {"Home", Qt::Key_Home, Qt::NoModifier, 0xff50, "", VK_NONE},
    {"keypad 4 with NumLock", Qt::Key_4, Qt::KeypadModifier, 0xffb4, "4", VK_NONE},
    {"Left", Qt::Key_Left, Qt::NoModifier, 0xff51, "", VK_LEFT},
    {"Up", Qt::Key_Up, Qt::NoModifier, 0xff52, "", VK_UP},
    {"Right", Qt::Key_Right, Qt::NoModifier, 0xff53, "", VK_RIGHT},
    {"Down", Qt::Key_Down, Qt::NoModifier, 0xff54, "", VK_DOWN},
    {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, 0xff54, "", VK_DOWN},
    {"keypad Left without NumLock", Qt::Key_Left, Qt::KeypadModifier, 0xff96, "", VK_LEFT},
    {"keypad Up without NumLock", Qt::Key_Up, Qt::KeypadModifier, 0xff97, "", VK_UP},
    {"keypad Right without NumLock", Qt::Key_Right, Qt::KeypadModifier, 0xff98, "", VK_RIGHT},
    {"keypad Down without NumLock", Qt::Key_Down, Qt::KeypadModifier, 0xff99, "", VK_DOWN},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, 0xff1b, "\x1b", VK_ESCAPE},
    {"Return", Qt::Key_Return, Qt::NoModifier, 0xff0d, "\r", VK_RETURN},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0xff8d, "\r", VK_RETURN},
    {"space", Qt::Key_Space, Qt::NoModifier, 0x20, " ", VK_SPACE},
};

void SendNativeKey(QWidget* target, const NativeKey& k) {
    QKeyEvent press(QEvent::KeyPress, k.qtKey, k.mods, 0, k.keysym, 0, QString::fromUtf8(k.text));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k.qtKey, k.mods, 0, k.keysym, 0, QString::fromUtf8(k.text));
    QApplication::sendEvent(target, &release);
}

class TKeyWindow : public TForm {
public:
    TKeyWindow() {
        resize(300, 200);
        memo = new TMemo(this);
        memo->SetBounds(10, 10, 200, 100);
    }
    TMemo* memo;
};

using NativeKeys = OneWindowTest<TKeyWindow>;

TEST_F(NativeKeys, OnlyTheNamedKeysHaveACodeOnTheWindowAndOnAControl) {
    std::vector<Word> formSaw, memoSaw;
    form->OnKeyDown = [&](TObject*, Word& key, TShiftState) { formSaw.push_back(key); };
    form->memo->OnKeyDown = [&](TObject*, Word& key, TShiftState) { memoSaw.push_back(key); };
    for (const NativeKey& k : kKeys) {
        SCOPED_TRACE(k.name);
        formSaw.clear();
        memoSaw.clear();
        // The window itself has the keyboard (the board of tarvik)...
        SendNativeKey(form, k);
        EXPECT_EQ(formSaw, std::vector<Word>{k.code});
        // ...or a control does, seen first by the window with KeyPreview (the memo of game).
        form->SetKeyPreview(true);
        formSaw.clear();
        SendNativeKey(form->memo, k);
        form->SetKeyPreview(false);
        EXPECT_EQ(formSaw, std::vector<Word>{k.code});
        EXPECT_EQ(memoSaw, std::vector<Word>{k.code});
    }
}

TEST_F(NativeKeys, AKeyWithoutACodeStillTypesIntoTheControl) {
    form->memo->SetLines({});
    form->memo->setFocus();
    for (const NativeKey& k : kKeys)
        if (k.qtKey == Qt::Key_Apostrophe || k.qtKey == Qt::Key_ParenLeft) SendNativeKey(form->memo, k);
    EXPECT_EQ(form->memo->Text(), "'(");
}

TEST_F(NativeKeys, AClearedKeyIsConsumedButANoKeyIsNot) {
    form->SetKeyPreview(true);
    form->OnKeyDown = [](TObject*, Word& key, TShiftState) { key = VK_NONE; };
    int memoSaw = 0;
    form->memo->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++memoSaw; };
    form->memo->SetLines({"a", "b"});
    form->memo->setFocus();
    form->memo->moveCursor(QTextCursor::Start);
    SendNativeKey(form->memo, kKeys[11]);  // Down, cleared by the window
    EXPECT_EQ(memoSaw, 0);
    EXPECT_EQ(form->memo->textCursor().blockNumber(), 0) << "a consumed key must not reach the control";
    SendNativeKey(form->memo, kKeys[0]);  // apostrophe: no code, nothing to consume
    EXPECT_EQ(memoSaw, 1);
    EXPECT_EQ(form->memo->Text(), "'a\nb");
}

}  // namespace
