// The settings window: its scroll shape, the difficulty and the rebuild box, what closing it
// brings back, the music with the real player on our MP3, and a start-up without the music.
#include "GetResultat.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "settings.h"

#include "platform/Fonts.h"

#include "support/WindowTest.h"
#include "tarvik/TarvikFixture.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace platform;
using namespace testsupport;
using namespace tarviktest;
using namespace tarvik;

namespace {

class TarvikSettings : public TarvikProgram {
protected:
    void SetUp() override {
        TarvikProgram::SetUp();
        StartProgram();
        TopMenu->tmrFORvisible->SetEnabled(false);
        background->tmrVisibleTopMenu->SetEnabled(false);
    }
    void Open() {
        Click(TopMenu->lbl3);
        ProcessEvents();
        ASSERT_TRUE(Setting->Visible());
    }
    static void Choose(TRadioGroup* rg, int item) { Click(rg->Item(item)); }
};

// The wide button's caption, in the script face standing in for Vladimir Script, fits the
// button: a serif stand-in ran it off the button's right edge.
TEST_F(TarvikSettings, TheWideButtonsCaptionFitsInItsScriptFace) {
    EXPECT_EQ(platform::InstalledFamily("Vladimir Script").toStdString(), "Z003");
    const QFontMetrics fm(Setting->btn1->font());
    EXPECT_LT(fm.horizontalAdvance(Setting->btn1->Caption()), Setting->btn1->Width() - 8);
}

TEST_F(TarvikSettings, IsMadeHiddenWithItsLayout) {
    EXPECT_FALSE(Setting->Visible());
    EXPECT_EQ(Setting->ClientWidth(), 830);
    EXPECT_EQ(Setting->ClientHeight(), 510);
    EXPECT_TRUE(Setting->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Setting->btn1->Caption(),
              QStringLiteral("         S a y     O`k a y     a n d     f o r g e t     s e t t i n g"));
    EXPECT_EQ(Setting->rg1->Items(), (QStringList{QString::fromUtf8("Мичман"), QString::fromUtf8("Капитан 1-го ранга"),
                                                  QString::fromUtf8("Генерал-адмирал")}));
    EXPECT_EQ(Setting->rg2->Items(), (QStringList{QString::fromUtf8("включено"), QString::fromUtf8("отключено")}));
    for (TRadioGroup* rg : {Setting->rg1, Setting->rg2, Setting->rg3}) EXPECT_EQ(rg->ItemIndex(), -1);
    EXPECT_FALSE(Setting->srchckbx1->Checked());
    EXPECT_TRUE(Setting->mp1->IsOpen());
    EXPECT_FALSE(Setting->mp1->Playing());
    // The third group is greyed out and cannot be chosen.
    EXPECT_FALSE(Setting->rg3->Enabled());
    Click(Setting->rg3->Item(0));
    EXPECT_EQ(Setting->rg3->ItemIndex(), -1);
}

TEST_F(TarvikSettings, TheScrollShapeTakesItsRollsSheetAndRaggedEdgesOnly) {
    Open();
    const QRegion shown = Setting->DrawnRegion();
    struct Case {
        const char* where;
        QPoint p;
        bool inside;
    };
    const Case cases[] = {
        {"top roll", {377, 20}, true},          {"bottom roll", {390, 460}, true},
        {"sheet", {383, 238}, true},            {"left edge tooth", {75, 270}, true},
        {"right edge tooth", {686, 310}, true}, {"right strip", {680, 230}, true},
        {"notch of the left edge", {80, 330}, false}, {"top-left corner", {3, 3}, false},
        {"right of the top roll", {760, 5}, false},   {"bottom-left corner", {5, 470}, false},
        {"beyond the rolls", {800, 300}, false},      {"right of the sheet", {720, 250}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(shown.contains(c.p), c.inside) << c.where;
    // The window shows and takes the mouse only there: the mask is the shape.
    EXPECT_EQ(Setting->mask(), shown);
    EXPECT_TRUE(shown.boundingRect().right() <= 767 && shown.boundingRect().bottom() <= 476);
}

TEST_F(TarvikSettings, OpeningHidesThePlayAndTheTopBarWhileItIsActive) {
    Open();
    EXPECT_FALSE(SG->Visible());
    EXPECT_FALSE(GG->Visible());
    EXPECT_FALSE(TopMenu->Visible());
    EXPECT_TRUE(shadow->shp1->Visible());
    EXPECT_EQ(QRect(shadow->Left(), shadow->Top(), shadow->Width(), shadow->Height()),
              QRect(0, 0, Screen::Width(), Screen::Height()));
    EXPECT_EQ(app_->ActiveForm(), Setting);
    // Another window active, then the settings again: the bar stays hidden.
    app_->SetActiveForm(background);
    app_->SetActiveForm(Setting);
    EXPECT_FALSE(TopMenu->Visible());
    // Centred at its first showing.
    EXPECT_EQ(Setting->Left(), std::max(0, (Screen::DesktopWidth() - 830) / 2));
    EXPECT_EQ(Setting->Top(), std::max(0, (Screen::DesktopHeight() - 510) / 2));
}

TEST_F(TarvikSettings, ClosingUnchangedBringsThePlayBackWithTheSameLevel) {
    const Snapshot before = Take();
    Open();
    Click(Setting->btn1);
    EXPECT_FALSE(Setting->Visible());
    EXPECT_TRUE(TopMenu->Visible());
    EXPECT_TRUE(SG->Visible());
    EXPECT_TRUE(GG->Visible());
    EXPECT_FALSE(shadow->shp1->Visible());
    EXPECT_EQ(shadow->Width(), 986);
    EXPECT_EQ(shadow->Height(), 706);
    EXPECT_EQ(app_->ActiveForm(), SG);
    EXPECT_EQ(SG->AlphaBlendValue(), 255);
    EXPECT_EQ(shadow->AlphaBlendValue(), 150);
    EXPECT_EQ(Take(), before);
}

TEST_F(TarvikSettings, TheDifficultyIsWrittenOnlyWhenTheChoiceChanges) {
    Open();
    struct Case {
        int item, difficulty;
    };
    for (const Case& c : {Case{2, 3}, Case{0, 1}, Case{1, 2}}) {
        Choose(Setting->rg1, c.item);
        EXPECT_EQ(Setting->rg1->ItemIndex(), c.item);
        EXPECT_EQ(SG->difficulty, c.difficulty);
    }
    // A click on the chosen item runs nothing.
    SG->difficulty = 3;
    Choose(Setting->rg1, 1);
    EXPECT_EQ(SG->difficulty, 3);
    // The level in play keeps its enemies.
    EXPECT_EQ(enemyCount, 1);
}

TEST_F(TarvikSettings, ATickedBoxRebuildsWithTheChosenDifficultyAndIsUntickedAtTheNextOpening) {
    const Snapshot before = Take();
    Open();
    Choose(Setting->rg1, 2);
    Click(Setting->srchckbx1);
    EXPECT_TRUE(Setting->srchckbx1->Checked());
    Click(Setting->btn1);
    EXPECT_EQ(enemyCount, 3);
    EXPECT_EQ(foodDays, 28);
    EXPECT_NE(Take().pieces, before.pieces);
    EXPECT_TRUE(SG->levelBuilt);
    EXPECT_EQ(app_->ActiveForm(), SG);
    Open();
    EXPECT_FALSE(Setting->srchckbx1->Checked());
    EXPECT_EQ(Setting->rg1->ItemIndex(), 2);  // the choices stay as they were left
}

TEST_F(TarvikSettings, TickingAndUntickingRebuildsNothing) {
    const Snapshot before = Take();
    Open();
    Choose(Setting->rg1, 2);
    Click(Setting->srchckbx1);
    Click(Setting->srchckbx1);
    Click(Setting->btn1);
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(enemyCount, 1);
}

TEST_F(TarvikSettings, ReopensWhereItWasDragged) {
    Open();
    Setting->SetLeft(40);
    Setting->SetTop(30);
    Click(Setting->btn1);
    Open();
    EXPECT_EQ(Setting->Left(), 40);
    EXPECT_EQ(Setting->Top(), 30);
}

// The real player on the program's own piece, with whatever audio the machine has (none in CI).
TEST_F(TarvikSettings, MusicPlaysStopsWhereItIsAndStartsAgainAfterTheEnd) {
    Open();
    TMediaPlayer* mp = Setting->mp1;
    Choose(Setting->rg2, 0);
    EXPECT_TRUE(mp->Playing());
    QTRY_VERIFY_WITH_TIMEOUT(mp->Position() > 300, 5000);
    Choose(Setting->rg2, 1);
    EXPECT_FALSE(mp->Playing());
    const qint64 stoppedAt = mp->Position();
    QTest::qWait(300);
    EXPECT_LE(mp->Position() - stoppedAt, 50);
    Choose(Setting->rg2, 0);  // on from where it stopped
    QTRY_VERIFY_WITH_TIMEOUT(mp->Position() > stoppedAt + 100, 5000);

    // To the end: it plays once and stops there...
    QTRY_VERIFY_WITH_TIMEOUT(mp->Length() > 10000, 5000);
    mp->SetPosition(mp->Length() - 400);
    QTRY_VERIFY_WITH_TIMEOUT(!mp->Playing(), 5000);
    // ... and "включено" again starts it from the beginning.
    Choose(Setting->rg2, 1);
    Choose(Setting->rg2, 0);
    EXPECT_TRUE(mp->Playing());
    QTest::qWait(200);
    EXPECT_LT(mp->Position(), 3000);
    // The window closed, the music goes on.
    Click(Setting->btn1);
    EXPECT_TRUE(mp->Playing());
}

struct BadMusic {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    const char* reason;
};

class TarvikBadMusic : public TarvikProgram, public ::testing::WithParamInterface<BadMusic> {};

TEST_P(TarvikBadMusic, EndsTheStartUpWithExitCode1AndAMessageNamingTheFile) {
    GetParam().damage(dir_ / "src" / "bgMusic.mp3");
    ModalAnswers answers;
    answers.ThenClick("OK");
    app_ = std::make_unique<TApplication>();
    InitializeUnits();
    ::testing::internal::CaptureStderr();
    const int code = app_->Execute([this] { CreateWindows(*app_); });
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    ASSERT_EQ(answers.Opened().size(), 1u);
    const QString text = answers.Opened()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("\"src\\bgMusic.mp3\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().reason))) << text.toStdString();
    // Also on standard error, for a start-up where nobody sees the screen.
    EXPECT_NE(printed.find(text.toStdString()), std::string::npos) << printed;
    // Found while the windows were made, before any message loop: no later window exists.
    EXPECT_EQ(Ended, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TarvikBadMusic,
    ::testing::Values(
        BadMusic{"Missing", [](const fs::path& f) { fs::remove(f); }, "No such file or directory"},
        BadMusic{"MissingSrcFolder", [](const fs::path& f) { fs::remove_all(f.parent_path()); },
                 "No such file or directory"},
        BadMusic{"Empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }, "empty"},
        BadMusic{"NotMp3", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "just some text"; },
                 "not an MP3"},
        BadMusic{"Folder",
                 [](const fs::path& f) {
                     fs::remove(f);
                     fs::create_directory(f);
                 },
                 "directory"},
        // It starts as an MP3 frame does, but what follows decodes to nothing.
        BadMusic{"Mp3HeaderThenGarbage",
                 [](const fs::path& f) {
                     std::ofstream(f, std::ios::binary | std::ios::trunc)
                         << "\xFF\xFB\x90\x64" << std::string(4000, 'x') << "no music here";
                 },
                 "cannot be decoded"},
        // Opening a FIFO for reading would wait for a writer that never comes.
        BadMusic{"Fifo",
                 [](const fs::path& f) {
                     fs::remove(f);
                     ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
                 },
                 "Not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
