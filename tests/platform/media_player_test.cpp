// The media player on our own piece: it plays once, a stop keeps the position, a play after the
// end starts again from 0; on the machine's own sound output where it has one, and on SDL's
// null and file outputs. Without a sound device, without its module, or with a sound system that
// never answers, the player records why and the program's thread never waits.
#include "platform/MediaPlayer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using namespace platform;

namespace {

const char kPiece[] = PIRATES_SOURCE_DIR "/assets/tarvik/src/bgMusic.mp3";

// Sets an environment variable for the test's length (SDL reads its driver when the player's
// sound thread opens the output).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::unique_ptr<TMediaPlayer> OpenPiece() {
    auto player = std::make_unique<TMediaPlayer>(nullptr);
    player->SetFileName(kPiece);
    player->Open();
    return player;
}

// Runs `call` and tells whether it came back at once.
template <typename Call>
bool ReturnsAtOnce(Call call) {
    QElapsedTimer clock;
    clock.start();
    call();
    return clock.elapsed() < 100;
}

struct Output {
    const char* name;
    const char* driver;  // SDL's audio driver; null for the machine's own output
};

class MediaPlayerOutput : public ::testing::TestWithParam<Output> {};

TEST_P(MediaPlayerOutput, PlaysOnceStopsWhereItIsAndStartsAgainFromTheStartAfterTheEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString written = dir.filePath("out.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", GetParam().driver);
    ScopedEnv file("SDL_DISKAUDIOFILE", written.toLocal8Bit().constData());
    auto mp = OpenPiece();
    EXPECT_EQ(mp->Position(), 0);
    EXPECT_GT(mp->Length(), 10000);

    EXPECT_TRUE(ReturnsAtOnce([&] { mp->Play(); }));
    EXPECT_TRUE(mp->Playing());
    QTRY_VERIFY_WITH_TIMEOUT(mp->Position() > 300 || !mp->Playing(), 5000);
    if (!GetParam().driver && !mp->Playing())
        GTEST_SKIP() << "No sound output on this machine: " << mp->Error().toStdString();
    ASSERT_TRUE(mp->Playing()) << mp->Error().toStdString();

    mp->Stop();
    EXPECT_FALSE(mp->Playing());
    const qint64 stoppedAt = mp->Position();
    QTest::qWait(300);
    EXPECT_LE(mp->Position() - stoppedAt, 50);
    mp->Play();  // on from where it stopped
    EXPECT_GE(mp->Position(), stoppedAt);
    QTRY_VERIFY_WITH_TIMEOUT(mp->Position() > stoppedAt + 100, 5000);

    // To the end: it plays once and stays there.
    mp->SetPosition(mp->Length() - 400);
    QTRY_VERIFY_WITH_TIMEOUT(!mp->Playing(), 5000);
    EXPECT_EQ(mp->Position(), mp->Length());
    QTest::qWait(300);
    EXPECT_FALSE(mp->Playing());
    EXPECT_EQ(mp->Position(), mp->Length());
    // A play after the end starts from the beginning.
    mp->Play();
    EXPECT_TRUE(mp->Playing());
    EXPECT_EQ(mp->Position(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(mp->Position() > 100, 5000);
    EXPECT_LT(mp->Position(), 3000);
    EXPECT_TRUE(mp->Error().isEmpty()) << mp->Error().toStdString();

    if (GetParam().driver && std::string(GetParam().driver) == "disk") {
        mp.reset();  // the output is closed and its file complete
        QFile out(written);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const QByteArray samples = out.readAll();
        // The piece reached the output: well over a quarter of a second of sound, not silence.
        const auto* sample = reinterpret_cast<const qint16*>(samples.constData());
        const long heard = std::count_if(sample, sample + samples.size() / 2, [](qint16 v) { return v != 0; });
        EXPECT_GT(heard, 11025);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, MediaPlayerOutput,
                         ::testing::Values(Output{"Device", nullptr}, Output{"Null", "dummy"},
                                           Output{"File", "disk"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MediaPlayer, WithoutASoundDeviceAPlayIsRecordedAndTheMusicStaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-output");
    auto mp = OpenPiece();
    mp->SetPosition(1500);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_TRUE(ReturnsAtOnce([&] { mp->Play(); }));
        QTRY_VERIFY_WITH_TIMEOUT(!mp->Playing(), 5000);
        EXPECT_FALSE(mp->Error().isEmpty());
    }
    mp->Stop();
    EXPECT_EQ(mp->Position(), 1500);
}

// A sound system that never answers (a stopped server) keeps only the player's sound thread:
// play and stop return at once, the player's end after a bounded wait.
TEST(MediaPlayer, ASoundSystemThatNeverAnswersNeverHoldsTheProgram) {
    TMediaPlayer::SetModuleFolder(PIRATES_HUNG_OUTPUT_DIR);
    auto mp = OpenPiece();
    EXPECT_TRUE(ReturnsAtOnce([&] { mp->Play(); }));
    QTest::qWait(300);  // the sound thread is stuck in the output by now
    EXPECT_TRUE(mp->Playing());
    EXPECT_TRUE(mp->Error().isEmpty());
    EXPECT_TRUE(ReturnsAtOnce([&] { mp->Stop(); }));
    EXPECT_TRUE(ReturnsAtOnce([&] { mp->Play(); }));
    EXPECT_EQ(mp->Position(), 0);
    QElapsedTimer clock;
    clock.start();
    mp.reset();
    EXPECT_LT(clock.elapsed(), 4000);
    TMediaPlayer::SetModuleFolder({});
}

struct BrokenModule {
    const char* name;
    bool present;  // a file of that name that is no library, or none at all
};

class MediaPlayerModule : public ::testing::TestWithParam<BrokenModule> {
protected:
    void TearDown() override { TMediaPlayer::SetModuleFolder({}); }
};

// As in an installation missing the module or holding a damaged one: the piece is still checked
// at open; a play records why the music cannot start, and the player stays usable.
TEST_P(MediaPlayerModule, OpensThePieceButAPlayRecordsWhyTheModuleCannotLoad) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TMediaPlayer::SetModuleFolder(dir.filePath("modules"));
    if (GetParam().present) {
        ASSERT_TRUE(QDir(dir.path()).mkdir("modules"));
        QFile bogus(TMediaPlayer::ModulePath());
        ASSERT_TRUE(bogus.open(QIODevice::WriteOnly));
        bogus.write("not a library");
    }

    auto mp = OpenPiece();
    EXPECT_TRUE(mp->IsOpen());
    mp->SetPosition(1500);
    for (int attempt = 0; attempt < 2; ++attempt) {
        mp->Play();
        QTRY_VERIFY_WITH_TIMEOUT(!mp->Playing(), 5000);
        EXPECT_TRUE(mp->Error().contains(QDir::toNativeSeparators(TMediaPlayer::ModulePath())))
            << mp->Error().toStdString();
    }
    mp->Stop();
    EXPECT_EQ(mp->Position(), 1500);

    // Opening a missing piece still fails at once, whatever the module.
    mp->SetFileName(dir.filePath("none.mp3").toStdString());
    EXPECT_THROW(mp->Open(), EMCIDeviceError);
}

INSTANTIATE_TEST_SUITE_P(Cases, MediaPlayerModule,
                         ::testing::Values(BrokenModule{"Missing", false}, BrokenModule{"NotALibrary", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
