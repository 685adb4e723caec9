// Built-in icons: their sizes come from the files' headers, and a file that is not there or
// does not decode is named.
#include "platform/Errors.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

using namespace platform;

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
