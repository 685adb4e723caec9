// Text the player must read fits its control with the fonts that scripts/setup installs, or
// stays reachable through a scroll bar; measured with the real font metrics (the offscreen
// platform still loads fonts through the font configuration).
#include "GameWindowTest.h"

#include "food.h"
#include "index.h"
#include "rules.h"

#include "platform/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

using namespace game;
using namespace gametest;

class TextFit : public GameWindow {
protected:
    void SetUp() override {
        GameWindow::SetUp();
        start->show();
        testsupport::ProcessEvents();
    }
};

// The Windows faces get their metric-compatible stand-ins, so the layouts keep their lines.
TEST_F(TextFit, WindowsFacesGetMetricCompatibleStandIns) {
    const struct {
        const char* family;
        const char* standIn;
    } cases[] = {{"Tahoma", "Tahoma"}, {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}};
    for (const auto& c : cases) EXPECT_EQ(platform::InstalledFamily(c.family).toStdString(), c.standIn) << c.family;
    EXPECT_EQ(QFontInfo(start->mmo1->font()).family().toStdString(), "Tahoma");
}

// A memo shows all of its text down to its last word, or offers a scroll bar to the rest.
TEST_F(TextFit, MemosShowAllTheirTextOrScroll) {
    const struct {
        const char* name;
        platform::TMemo* memo;
    } cases[] = {{"story", start->mmo1}, {"controls", start->mmo2}, {"food-out", eatF->mmo1}};
    eatF->show();
    testsupport::ProcessEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextCursor end(c.memo->document());
        end.movePosition(QTextCursor::End);
        // Trailing empty lines hold nothing to read.
        while (end.block().text().trimmed().isEmpty() && end.movePosition(QTextCursor::PreviousBlock))
            end.movePosition(QTextCursor::EndOfBlock);
        const bool allShown = c.memo->cursorRect(end).bottom() < c.memo->viewport()->height();
        if (!allShown) EXPECT_TRUE(c.memo->verticalScrollBar()->isVisibleTo(c.memo)) << "text cut off, no way to it";
    }
    eatF->hide();
}

}  // namespace
