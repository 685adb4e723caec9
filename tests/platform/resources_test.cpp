// Pictures decoded ahead on a worker thread give what decoding them in place gives: the same
// pixels, or the same error.
#include "platform/Errors.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

using namespace platform;

// What a load raises, as the program would show it; empty when it raises nothing.
std::string ErrorOf(const std::function<QImage()>& load) {
    try {
        load();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TEST(PicturesAhead, EachPictureOrErrorIsTheOneDecodedInPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 6, y * 8, 255 - x * 3));
    const QString good = dir.filePath("good.jpg"), bitmap = dir.filePath("good.bmp");
    ASSERT_TRUE(picture.save(good, "JPEG", 90));
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    const QString damaged = dir.filePath("damaged.jpg");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF\xE0 not a picture");
    }
    const QString missing = dir.filePath("missing.jpg");
    const QString unknown = dir.filePath("good.png");

    // The damaged one comes first: an error does not stop the pictures after it.
    PicturesAhead ahead({damaged, good, missing, bitmap, unknown});
    const struct {
        QString path;
        bool fails;
    } cases[] = {{bitmap, false}, {good, false}, {missing, true}, {damaged, true}, {unknown, true},
                 // Taken before, or never given: decoded in place.
                 {good, false}, {dir.filePath("other.jpg"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (!c.fails) {
            const QImage taken = ahead.Take(c.path);
            EXPECT_EQ(taken.format(), QImage::Format_RGB32);
            EXPECT_EQ(taken, LoadPictureResource(c.path));
            continue;
        }
        const std::string inPlace = ErrorOf([&] { return LoadPictureResource(c.path); });
        ASSERT_FALSE(inPlace.empty());
        EXPECT_EQ(ErrorOf([&] { return ahead.Take(c.path); }), inPlace);
    }
}

TEST(PicturesAhead, PicturesNeverTakenAreLetGo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(qRgb(10, 120, 200));
    const QString path = dir.filePath("a.jpg");
    ASSERT_TRUE(picture.save(path, "JPEG"));
    // Destroyed at once, while the worker may still be decoding: it waits for the worker.
    for (int i = 0; i < 20; ++i) PicturesAhead ahead({path, path, path});
}

}  // namespace

namespace {

TEST(IconResource, SizesComeFromTheHeadersOfAnyFormat) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath("a.png"), bmp = dir.filePath("b.bmp"), cut = dir.filePath("cut.png");
    ASSERT_TRUE(QImage(48, 32, QImage::Format_ARGB32).save(png));
    ASSERT_TRUE(QImage(24, 16, QImage::Format_RGB32).save(bmp));
    {
        QFile whole(png), part(cut);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && part.open(QIODevice::WriteOnly));
        part.write(whole.read(20));  // the header ends before the height
    }
    EXPECT_EQ(LoadIconResource({png, bmp}).availableSizes(), (QList<QSize>{{48, 32}, {24, 16}}));
    try {
        LoadIconResource({png, cut});
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(cut.toStdString()), std::string::npos) << e.what();
    }
}

}  // namespace
