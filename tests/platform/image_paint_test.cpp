// What a picture paints: pictures moved over a larger one repaint exactly (the dirty parts
// are drawn one rectangle at a time), and a part of a control that its picture does not cover
// shows the window's colour even when the window grows to uncover it.
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/SRControls.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

using namespace platform;
using namespace testsupport;

namespace {

class TCanvas : public TForm {};
TCanvas* canvas = nullptr;

class ImagePaint : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        app->CreateForm(canvas);
        canvas->SetBorderStyle(TBorderStyle::bsNone);
        canvas->SetColor(0x00FF00);  // lime
        canvas->resize(200, 100);
        canvas->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
    }
    void TearDown() override { app.reset(); }

    static TImage* Picture(int left, int top, int width, int height, const QImage& picture) {
        auto* img = new TImage(canvas);
        img->SetBounds(left, top, width, height);
        img->Picture().Assign(picture);
        return img;
    }
    // What the window shows now, through its own backing store.
    static QImage Shown() {
        ProcessEvents();
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<TApplication> app;
};

QImage Gradient(int w, int h) {
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
    return img;
}

QImage Filled(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    return img;
}

TEST_F(ImagePaint, PiecesMovedOverAMapRepaintExactly) {
    const QImage map = Gradient(200, 100);
    Picture(0, 0, 200, 100, map);
    TImage* a = Picture(10, 10, 20, 20, Filled(20, 20, Qt::red));
    TImage* b = Picture(150, 60, 20, 20, Filled(20, 20, Qt::blue));
    Shown();
    // Two pieces move at once: the map repaints where each was and is, several rectangles.
    a->SetBounds(40, 50, 20, 20);
    b->SetBounds(120, 5, 20, 20);
    const QImage shown = Shown();

    QImage expected = map.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            expected.setPixel(40 + x, 50 + y, qRgb(255, 0, 0));
            expected.setPixel(120 + x, 5 + y, qRgb(0, 0, 255));
        }
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown, expected);
}

TEST_F(ImagePaint, WhatAPictureDoesNotCoverShowsTheWindowColour) {
    // The control reaches past the window's right edge, where its picture ends.
    Picture(150, 0, 60, 100, Filled(50, 100, Qt::red));
    EXPECT_EQ(Shown().pixelColor(199, 50), QColor(Qt::red));
    canvas->resize(220, 100);
    const QImage shown = Shown();
    EXPECT_EQ(shown.pixelColor(199, 50), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(205, 50), QColor(0, 255, 0)) << "the part past the picture";
    EXPECT_EQ(shown.pixelColor(215, 50), QColor(0, 255, 0)) << "past the control";
}

// A window whose paint is prepared ahead shows what it would have shown: a kept gradient under
// stretched pictures, see-through or not, and captions anti-aliased on a plain window and not
// on a colour-keyed one, also where controls are resized between the preparation and the paint.
TEST_F(ImagePaint, AWindowPreparedAheadPaintsWhatItWouldHavePainted) {
    const QImage picture = Gradient(70, 30);
    struct Case {
        const char* name;
        bool transparent, keyed, resized;
    } cases[] = {{"opaque picture", false, false, false},
                 {"see-through picture, keyed window", true, true, false},
                 {"see-through picture resized", true, false, true},
                 {"caption on a keyed window resized", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->SetTransparentColorValue(0x00FF00);
        canvas->SetTransparentColor(c.keyed);
        const auto shown = [&](bool prepared) {
            auto* gradient = new TSRGradient(canvas);
            gradient->SetBounds(5, 5, 120, 90);
            gradient->SetStyle(TGradientStyle::gsVertical);
            gradient->SetStartColor(0x00C78E2B);
            gradient->SetEndColor(0x00A31A04);
            gradient->SetBuffered(true);
            TImage* img = Picture(10, 10, 150, 80, picture);
            img->SetStretch(true);
            img->SetTransparent(c.transparent);
            auto* caption = new TLabel(canvas);
            caption->SetAutoSize(false);
            caption->SetBounds(20, 30, 170, 33);
            caption->SetTransparent(true);
            TFont font;
            font.Name = "Times New Roman";
            font.Height = 21;
            caption->SetFont(font);
            caption->SetCaption(QString::fromUtf8("Н а ч а т ь   и г р у"));
            auto* empty = new TLabel(canvas);
            empty->SetBounds(0, 0, 0, 0);
            // Before any paint, as a program prepares its windows' first.
            if (prepared) canvas->PrepareToPaint();
            if (c.resized) {
                gradient->SetBounds(5, 5, 100, 95);
                img->SetBounds(10, 10, 120, 70);
                caption->SetBounds(20, 30, 150, 40);
            }
            const QImage result = Shown();
            delete gradient;
            delete img;
            delete caption;
            delete empty;
            return result;
        };
        EXPECT_EQ(shown(true), shown(false));
    }
}

}  // namespace
