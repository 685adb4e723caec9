// Text the player must read fits its control with the fonts that scripts/setup installs, or
// stays reachable through a scroll bar; measured with the real font metrics (the offscreen
// platform still loads fonts through the font configuration).
#include "GameWindowTest.h"

#include "Unit3.h"
#include "food.h"
#include "index.h"
#include "rules.h"

#include "platform/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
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
        if (!allShown) {
            EXPECT_TRUE(c.memo->verticalScrollBar()->isVisibleTo(c.memo)) << "text cut off, no way to it";
        }
    }
    eatF->hide();
}

// The columns [first, last] of an image that hold anything other than its background (the
// colour of its bottom-left pixel); {-1, -1} when none does.
std::pair<int, int> InkColumns(const QImage& image) {
    const QRgb ground = image.pixel(0, image.height() - 1);
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != ground) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The island dialog's line is shown whole, for each text the game puts there: drawn as the
// edit draws it, its ink is as wide as the same text drawn freely, and it starts at the
// edit's left edge as a borderless edit's text does.
TEST_F(TextFit, TheIslandLineShowsItsWholeText) {
    QLineEdit* edit = island->edt1;
    island->show();
    for (const game::IslandDialogText& t : {game::kEmptyIslandText, game::kMutinyText}) {
        SCOPED_TRACE(t.line);
        island->edt1->SetText(QString::fromUtf8(t.line));
        testsupport::ProcessEvents();
        const QImage shown = edit->grab().toImage();
        const QFontMetrics metrics(edit->font());
        const int advance = metrics.horizontalAdvance(edit->text());
        QImage free(advance + 40, shown.height(), shown.format());
        free.fill(shown.pixel(0, shown.height() - 1));
        {
            QPainter p(&free);
            p.setFont(edit->font());
            p.setPen(edit->palette().color(edit->foregroundRole()));
            p.drawText(20, metrics.ascent() + 2, edit->text());
        }
        const auto [left, right] = InkColumns(shown);
        const auto [freeLeft, freeRight] = InkColumns(free);
        ASSERT_GE(left, 0) << "no text drawn";
        EXPECT_LE(left, freeLeft - 20 + 1) << "the text does not start at the left edge";
        EXPECT_EQ(right - left, freeRight - freeLeft) << "the line is cut off: " << advance << " px of text in "
                                                      << edit->width() << " px";
    }
    island->hide();
}

}  // namespace
