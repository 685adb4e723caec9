// The media player when its backend module cannot be loaded, as in an installation missing the
// file or holding a damaged one: the piece is still checked at open; a play records why the
// music cannot start, and the player stays usable.
#include "platform/MediaPlayer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

using namespace platform;

namespace {

struct BrokenModule {
    const char* name;
    bool present;  // a file of that name that is no library, or none at all
};

class MediaPlayerModule : public ::testing::TestWithParam<BrokenModule> {
protected:
    void TearDown() override { TMediaPlayer::SetModuleFolder({}); }
};

TEST_P(MediaPlayerModule, OpensThePieceButAPlayRecordsWhyTheModuleCannotLoad) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString piece = dir.filePath("piece.mp3");
    std::filesystem::copy_file(PIRATES_SOURCE_DIR "/assets/tarvik/src/bgMusic.mp3", piece.toStdString());
    TMediaPlayer::SetModuleFolder(dir.filePath("modules"));
    if (GetParam().present) {
        ASSERT_TRUE(QDir(dir.path()).mkdir("modules"));
        QFile bogus(TMediaPlayer::ModulePath());
        ASSERT_TRUE(bogus.open(QIODevice::WriteOnly));
        bogus.write("not a library");
    }

    TMediaPlayer player(nullptr);
    player.SetFileName(piece.toStdString());
    player.Open();
    EXPECT_TRUE(player.IsOpen());
    player.SetPosition(1500);
    for (int attempt = 0; attempt < 2; ++attempt) {
        player.Play();
        EXPECT_FALSE(player.Playing());
        EXPECT_TRUE(player.Error().contains(QDir::toNativeSeparators(TMediaPlayer::ModulePath())))
            << player.Error().toStdString();
    }
    player.Stop();
    EXPECT_EQ(player.Position(), 1500);
    EXPECT_EQ(player.Length(), 0);

    // Opening a missing piece still fails at once, whatever the module.
    player.SetFileName(dir.filePath("none.mp3").toStdString());
    EXPECT_THROW(player.Open(), EMCIDeviceError);
}

INSTANTIATE_TEST_SUITE_P(Cases, MediaPlayerModule,
                         ::testing::Values(BrokenModule{"Missing", false}, BrokenModule{"NotALibrary", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
