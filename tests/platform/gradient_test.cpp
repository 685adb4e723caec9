// The pyramid gradient: the start colour at every edge, the end colour at the centre, each
// edge's triangle shading across its half of the control; the direction swaps the colours.
#include "platform/SRControls.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdlib>

using namespace platform;

namespace {

QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

void ExpectNear(const QColor& got, const QColor& want, int tolerance, const char* where) {
    EXPECT_LE(std::abs(got.red() - want.red()), tolerance) << where;
    EXPECT_LE(std::abs(got.green() - want.green()), tolerance) << where;
    EXPECT_LE(std::abs(got.blue() - want.blue()), tolerance) << where;
    EXPECT_EQ(got.alpha(), 255) << where;
}

TEST(PyramidGradient, EdgesStartCentreEndsAndEachTriangleShadesAcrossItsHalf) {
    const QColor start(0xD9, 0x80, 0x46), end(0xFF, 0xEC, 0x6C);  // $004680D9 to $006CECFF
    struct Case {
        const char* name;
        TGradientDirection direction;
        QColor edge, centre;
    } cases[] = {
        {"down right", TGradientDirection::gdDownRight, start, end},
        {"up left", TGradientDirection::gdUpLeft, end, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(400, 200);
        TSRGradient g(&window);
        g.SetBounds(0, 0, 400, 200);
        g.SetStyle(TGradientStyle::gsPyramid);
        g.SetDirection(c.direction);
        g.SetStartColor(0x004680D9);
        g.SetEndColor(0x006CECFF);
        const QImage img = g.grab().toImage();
        ASSERT_EQ(img.size(), QSize(400, 200));
        for (const QPoint p : {QPoint(0, 0), QPoint(200, 0), QPoint(399, 100), QPoint(200, 199), QPoint(0, 100)})
            ExpectNear(At(img, p.x(), p.y()), c.edge, 3, "edge");
        ExpectNear(At(img, 199, 99), c.centre, 3, "centre");
        // Halfway from the top edge to the centre and from the left edge to the centre: the
        // top triangle shades over 100 rows, the left one over 200 columns.
        const QColor mid((c.edge.red() + c.centre.red()) / 2, (c.edge.green() + c.centre.green()) / 2,
                         (c.edge.blue() + c.centre.blue()) / 2);
        ExpectNear(At(img, 200, 50), mid, 3, "top, halfway");
        ExpectNear(At(img, 100, 100), mid, 3, "left, halfway");
        // Symmetric about both middles.
        EXPECT_EQ(At(img, 30, 40), At(img, 369, 159));
        EXPECT_EQ(At(img, 30, 40), At(img, 369, 40));
    }
}

// A repaint of part of the control (a window moved off it) paints that part exactly as the
// whole control's paint does, wherever the part lies: across a triangle's edge, on one side.
TEST(PyramidGradient, PartialRepaintMatchesTheWhole) {
    QWidget window;
    window.resize(401, 201);
    TSRGradient g(&window);
    g.SetBounds(0, 0, 401, 201);
    g.SetStyle(TGradientStyle::gsPyramid);
    g.SetStartColor(0x004680D9);
    g.SetEndColor(0x006CECFF);
    const QImage whole = g.grab().toImage();
    for (const QRect part : {QRect(0, 0, 37, 201), QRect(150, 60, 101, 81), QRect(380, 190, 21, 11), QRect(200, 0, 1, 201)}) {
        SCOPED_TRACE(part.x());
        EXPECT_EQ(g.grab(part).toImage(), whole.copy(part));
    }
}

}  // namespace
