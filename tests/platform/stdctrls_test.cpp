// The standard windowed controls (edit, memo, buttons with keys and glyphs, radio buttons,
// check box, tab order) and the pictures built into a program.
#include "platform/Application.h"
#include "platform/Errors.h"
#include "platform/Forms.h"
#include "platform/Resources.h"
#include "platform/StdCtrls.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace testsupport;

namespace {

class TPanel : public TForm {
public:
    TPanel() { resize(300, 200); }
};

using StdCtrls = OneWindowTest<TPanel>;

// SetText with the text the edit already holds raises no OnChange. The handler is attached after
// the first "2", so of the three later SetText calls only "3" counts. A key typed by the user
// raises it as well, giving {"3", "34"}.
TEST_F(StdCtrls, EditChangesOnlyWhenItsTextDoes) {
    auto* edit = new TEdit(form);
    edit->SetText("2");
    std::vector<std::string> seen;
    edit->OnChange = [&](TObject*) { seen.push_back(edit->Text().toStdString()); };
    edit->SetText("2");
    edit->SetText("3");
    edit->SetText("3");
    // End puts the cursor after the existing "3", so the typed 4 appends and the text becomes "34"
    // rather than having the 4 land at some other cursor position.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_4);  // typed by the user
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "34"}));
}

TEST_F(StdCtrls, AFieldNobodySeesShowsItsLastTextOnceSeenOrFocused) {
    // Below the window, and hidden: the text is the field's at once, and so is OnChange; what
    // the field shows follows when it is painted or takes the keyboard.
    const struct {
        // Labels the case in SCOPED_TRACE. hide runs before any text is set and reveal after, so
        // each case checks a field that was unseen while its text changed.
        const char* where;
        std::function<void(TEdit*)> hide;
        std::function<void(TEdit*)> reveal;
    } cases[] = {
        {"below the window", [](TEdit* e) { e->SetBounds(10, 500, 121, 21); },
         [](TEdit* e) { e->SetBounds(10, 10, 121, 21); }},
        {"hidden", [](TEdit* e) { e->SetVisible(false); }, [](TEdit* e) { e->SetVisible(true); }},
        {"below the window, reached by Tab", [](TEdit* e) { e->SetBounds(10, 500, 121, 21); },
         [](TEdit* e) { e->setFocus(Qt::TabFocusReason); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto* edit = new TEdit(form);
        c.hide(edit);
        // Lets the move or hide take effect before the text changes, so SetText works on a field
        // that is truly out of view.
        ProcessEvents();
        int changes = 0;
        edit->OnChange = [&](TObject*) { ++changes; };
        // The repeated "Up=297" is no change, so four calls give three OnChange calls.
        for (const char* text : {"Up=198", "Up=297", "Up=297", "Up=396"}) edit->SetText(text);
        EXPECT_EQ(edit->Text().toStdString(), "Up=396");
        EXPECT_EQ(changes, 3);
        c.reveal(edit);
        ProcessEvents();
        // Lower-case text() is read from the widget itself and Text() through the control. Both
        // must agree once the field is revealed, and revealing must not add a fourth OnChange.
        EXPECT_EQ(edit->text().toStdString(), "Up=396");
        EXPECT_EQ(edit->Text().toStdString(), "Up=396");
        EXPECT_EQ(changes, 3);
        // Deleting the edit gives each case a fresh field, so one case's hidden or moved edit
        // cannot take focus or paint in the next.
        delete edit;
    }
}

TEST_F(StdCtrls, DisabledFieldsKeepTheirColourAndGreyTheirText) {
    auto* edit = new TEdit(form);
    auto* memo = new TMemo(form);
    // The colour value has red in its low byte: C1, 90 and 4F give the QColor(193, 144, 79)
    // checked below.
    memo->SetColor(0x004F90C1);
    // For the memo the palette is taken from its viewport, the widget its text area is painted on.
    // For the edit it is the widget itself.
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo->viewport())}) {
        const QPalette& pal = w->palette();
        EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::Base), pal.color(QPalette::Active, QPalette::Base));
        EXPECT_NE(pal.color(QPalette::Disabled, QPalette::Text), pal.color(QPalette::Active, QPalette::Text));
    }
    EXPECT_EQ(memo->viewport()->palette().color(QPalette::Disabled, QPalette::Base), QColor(193, 144, 79));
}

TEST_F(StdCtrls, MemoSeesKeysBeforeItsTextAndPassesTab) {
    auto* memo = new TMemo(form);
    memo->SetLines({"one", "two", ""});
    EXPECT_EQ(memo->Lines(), (QStringList{"one", "two", ""}));
    auto* edit = new TEdit(form);
    edit->SetTabStop(true);
    // The memo comes first and the edit next, so Tab in the memo must move focus to the edit.
    SetTabOrder({memo, edit});
    std::vector<Word> keys;
    memo->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        keys.push_back(key);
        // Checking the text inside the handler also shows that no earlier key had altered the
        // memo.
        EXPECT_EQ(memo->Text(), "one\ntwo\n");  // the memo has not seen the key yet
    };
    memo->setFocus();
    ProcessEvents();
    QTest::keyClick(memo, Qt::Key_Home);
    // Home goes to the start of the first line. Down then moves to block 1, the second line.
    QTest::keyClick(memo, Qt::Key_Down);
    // The key still reaches the memo: the cursor went down a line.
    EXPECT_EQ(memo->textCursor().blockNumber(), 1);
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(keys, (std::vector<Word>{VK_NONE, VK_DOWN}));  // Home has no code of its own
    // The text is unchanged after Tab, so the Tab moved focus instead of being typed into the
    // memo.
    EXPECT_EQ(memo->Text(), "one\ntwo\n");
}

TEST_F(StdCtrls, EnterAndSpacePressTheFocusedButtonEscDoesNot) {
    auto* button = new TButton(form);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    button->setFocus();
    const struct {
        Qt::Key key;
        int clicks;
    } cases[] = {{Qt::Key_Return, 1}, {Qt::Key_Enter, 2}, {Qt::Key_Space, 3}, {Qt::Key_Escape, 3}, {Qt::Key_A, 3}};
    for (const auto& c : cases) {
        QTest::keyClick(button, c.key);
        EXPECT_EQ(clicks, c.clicks) << c.key;
    }
}

TEST_F(StdCtrls, BitBtnGlyphKeysOutItsBottomLeftColour) {
    // Two 4 x 3 images side by side on an olive background: red dot normal, grey dot disabled.
    QImage strip(8, 3, QImage::Format_RGB888);
    // Olive fills every pixel that is not a dot, including the bottom-left corner, so all of it
    // becomes transparent. Both (0, 0) and (3, 2) end up with alpha 0.
    strip.fill(QColor(128, 128, 0));
    strip.setPixelColor(1, 1, Qt::red);
    strip.setPixelColor(5, 1, Qt::gray);
    auto* button = new TBitBtn(form);
    // The 2 splits the 8-pixel-wide strip into two 4 x 3 glyphs. Strip pixel (5, 1) becomes (1, 1)
    // of the disabled glyph.
    button->SetGlyph(strip, 2);
    EXPECT_EQ(button->iconSize(), QSize(4, 3));
    const QImage normal = button->icon().pixmap(QSize(4, 3), QIcon::Normal).toImage();
    const QImage disabled = button->icon().pixmap(QSize(4, 3), QIcon::Disabled).toImage();
    EXPECT_EQ(normal.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(normal.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(disabled.pixelColor(1, 1), QColor(Qt::gray));
    EXPECT_EQ(disabled.pixelColor(3, 2).alpha(), 0);
    // A strip that cannot be split gives no glyph rather than a broken one.
    button->SetGlyph(QImage(), 2);
    // The earlier glyph is cleared too; a null image leaves no icon at all.
    EXPECT_TRUE(button->icon().isNull());
}

TEST_F(StdCtrls, RadioButtonsOfAContainerFormOneGroupWithNoneChosenAtFirst) {
    auto* box = new TGroupBox(form);
    box->SetBounds(0, 0, 150, 90);
    std::vector<TRadioButton*> rbs;
    for (int i = 0; i < 3; ++i) {
        rbs.push_back(new TRadioButton(box));
        rbs.back()->SetBounds(8, 20 + 20 * i, 113, 17);
        rbs.back()->SetCaption("x");
    }
    // The earlier glyph is cleared too; a null image leaves no icon at all.
    auto* other = new TRadioButton(form);  // another container, another group
    other->SetBounds(8, 120, 113, 17);
    other->SetChecked(true);
    for (auto* rb : rbs) EXPECT_FALSE(rb->Checked());
    // A click far right of the short caption still chooses.
    Click(rbs[1], QPoint(100, 8));
    EXPECT_TRUE(rbs[1]->Checked());
    Click(rbs[2], QPoint(100, 8));
    // Choosing rbs[2] clears rbs[1] in the same box while `other`, on the form, stays checked.
    EXPECT_FALSE(rbs[1]->Checked());
    EXPECT_TRUE(rbs[2]->Checked());
    EXPECT_TRUE(other->Checked());

    auto* chk = new TCheckBox(form);
    chk->SetBounds(8, 150, 153, 15);
    chk->SetChecked(true);
    // The click at x = 140 of the 153-pixel-wide box, far from its box mark, still toggles the
    // check off.
    Click(chk, QPoint(140, 7));
    EXPECT_FALSE(chk->Checked());
}

TEST_F(StdCtrls, TabFollowsTheGivenOrder) {
    std::vector<TEdit*> edits;
    for (int i = 0; i < 3; ++i) edits.push_back(new TEdit(form));
    // The order differs from creation order (0, 1, 2), so passing the test shows Tab follows
    // SetTabOrder and not the order the edits were made.
    SetTabOrder({edits[2], edits[0], edits[1]});
    edits[2]->setFocus();
    ProcessEvents();
    QTest::keyClick(edits[2], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edits[0]);
    QTest::keyClick(edits[0], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edits[1]);
}

TEST(Resources, PicturesDecodeByTheirExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(6, 4, QImage::Format_RGB888);
    img.fill(QColor(10, 200, 30));
    const QString jpg = dir.filePath("a.jpg");
    const QString bmp = dir.filePath("a.BMP");
    // At quality 100 JPEG is still lossy, so only the size is compared for it. The BMP, with its
    // upper-case extension, is checked pixel for pixel.
    ASSERT_TRUE(img.save(jpg, "JPEG", 100));
    ASSERT_TRUE(img.save(bmp, "BMP"));
    EXPECT_EQ(LoadPictureResource(jpg).size(), QSize(6, 4));
    EXPECT_EQ(LoadPictureResource(bmp).pixelColor(2, 2), QColor(10, 200, 30));

    try {
        LoadPictureResource(":/no/such/picture.jpg");
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(":/no/such/picture.jpg"), std::string::npos) << e.what();
    }
    // a.png was never written, yet the error is EInvalidGraphic rather than EFOpenError, so for
    // .png the extension is refused before the file is opened.
    EXPECT_THROW(LoadPictureResource(dir.filePath("a.png")), EInvalidGraphic);
    QFile damaged(dir.filePath("bad.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\xFF\xD8\xFF\xE0 not a picture");
    damaged.close();
    // A .jpg whose contents fail to decode raises EJPEG, a separate error from the unknown
    // extension above.
    EXPECT_THROW(LoadPictureResource(damaged.fileName()), EJPEG);
    EXPECT_THROW(LoadIconResource({":/no/such/icon.png"}), EFOpenError);
}

}  // namespace

namespace {

TEST(Resources, AnIconDecodesASizeOnlyWhenItIsAskedFor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QColor small(200, 0, 0), large(0, 0, 200);
    const QString smallPath = dir.filePath("16.png"), largePath = dir.filePath("32.png");
    QImage s(16, 16, QImage::Format_ARGB32);
    s.fill(small);
    QImage l(32, 32, QImage::Format_ARGB32);
    l.fill(large);
    ASSERT_TRUE(s.save(smallPath) && l.save(largePath));

    // availableSizes lists the sizes in the order the paths were given, read without decoding the
    // pixels.
    const QIcon icon = LoadIconResource({largePath, smallPath});
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
    // The large picture goes before anything asks for it: it was never decoded.
    ASSERT_TRUE(QFile::remove(largePath));
    // Copied after the removal, so the copy can only draw on what the shared icon has decoded or
    // can still read.
    const QIcon copy = icon;  // copies share what is decoded
    const struct {
        QSize asked;
        QSize given;
        QColor colour;
    } cases[] = {
        {{16, 16}, {16, 16}, small},  // its own size
        {{12, 12}, {12, 12}, small},  // the smallest that covers it, scaled down
        {{32, 32}, {0, 0}, {}},       // gone before it was decoded
    };
    for (const auto& c : cases) {
        const QPixmap pm = copy.pixmap(c.asked);
        EXPECT_EQ(pm.size(), c.given) << c.asked.width();
        // The colour is checked only for a pixmap that was produced; the gone-size case gives a
        // null one.
        if (!pm.isNull()) {
            EXPECT_EQ(pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2), c.colour);
        }
    }
}

}  // namespace
