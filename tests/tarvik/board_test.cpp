// The board window: creation, showing, level builds and bad picture files.
#include "Program.h"
#include "Unit4.h"

#include "platform/Errors.h"
#include "platform/Random.h"
#include "support/WindowTest.h"
#include "tarvik/TarvikFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <jpeglib.h>
#include <jerror.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace platform;
using namespace testsupport;
using namespace tarviktest;
using namespace tarvik;

namespace {

class TarvikBoard : public TarvikProgram {};

TEST_F(TarvikBoard, CreationBuildsTheFirstLevel) {
    StartProgram();
    ASSERT_NE(SG, nullptr);
    EXPECT_TRUE(SG->Visible());
    EXPECT_EQ(SG->Width(), 980);
    EXPECT_EQ(SG->Height(), 690);
    EXPECT_TRUE(SG->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(SG->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(SG->Left(), std::max(0, (Screen::DesktopWidth() - 980) / 2));
    EXPECT_EQ(SG->Top(), std::max(0, (Screen::DesktopHeight() - 690) / 2));
    EXPECT_EQ(SG->TransparentColorValue(), 0x00123456u);
    EXPECT_TRUE(SG->TransparentColor());
    EXPECT_EQ(app_->ActiveForm(), SG);

    EXPECT_TRUE(SG->levelBuilt);
    EXPECT_TRUE(unitsCreated);
    EXPECT_EQ(SG->difficulty, 1);
    EXPECT_EQ(foodDays, 28);
    EXPECT_EQ(enemyCount, 1);
    EXPECT_TRUE(islandCount == 10 || islandCount == 13 || islandCount == 16);
    EXPECT_EQ(Pieces().size(), static_cast<std::size_t>(2 + 1 + 1 + islandCount));

    EXPECT_EQ(cells[0][0], (TCellOrigin{6, 6}));
    EXPECT_EQ(cells[3][4], (TCellOrigin{297, 394}));
    EXPECT_EQ(cells[6][9], (TCellOrigin{588, 879}));
    EXPECT_THROW(cells[7][0], ERangeError);
    EXPECT_THROW(imgIslands[17], ERangeError);
    EXPECT_THROW(imgEnemies[0], ERangeError);

    // Every piece at a cell origin, at its size; the finish scaled, the others cut off.
    for (TImage* p : Pieces()) {
        EXPECT_EQ((p->Top() - 6) % 97, 0);
        EXPECT_EQ((p->Left() - 6) % 97, 0);
        EXPECT_TRUE(tarvik::OnBoard({p->Top(), p->Left()}));
    }
    EXPECT_EQ(imgFinishes[1]->Width(), 94);
    EXPECT_TRUE(imgFinishes[1]->Stretch());
    EXPECT_EQ(imgShip->Width(), 95);
    EXPECT_EQ(imgShip->Height(), 95);
    EXPECT_FALSE(imgShip->Stretch());
    EXPECT_EQ(imgIslands[1]->Width(), 94);
}

TEST_F(TarvikBoard, ColourKeyShowsOnlyWhatThePiecesDraw) {
    StartProgram();
    const QRegion drawn = SG->DrawnRegion();
    // The ship's picture is larger than its piece: the whole piece is drawn, nothing beyond.
    const QRect ship = imgShip->geometry();
    EXPECT_TRUE(drawn.contains(ship.topLeft()));
    EXPECT_TRUE(drawn.contains(ship.bottomRight()));
    // The enemy's 60 x 60 picture leaves the rest of its piece see-through.
    const QRect enemy = imgEnemies[1]->geometry();
    bool coveredByOther = false;
    for (TImage* p : Pieces())
        if (p != imgEnemies[1] && p->geometry().intersects(enemy)) coveredByOther = true;
    if (!coveredByOther) {
        EXPECT_TRUE(drawn.contains(enemy.topLeft() + QPoint(59, 59)));
        EXPECT_FALSE(drawn.contains(enemy.topLeft() + QPoint(61, 61)));
    }
    // The gap between two cells is the board's own colour: see-through.
    EXPECT_FALSE(drawn.contains(QPoint(2, 2)));
    EXPECT_FALSE(drawn.contains(QPoint(977, 687)));
    // The window's mask follows.
    ProcessEvents();
    EXPECT_EQ(SG->mask(), drawn);
}

TEST_F(TarvikBoard, ASecondShowMovesNothing) {
    StartProgram();
    imgShip->SetTop(imgShip->Top() - 97);  // mid-game
    foodDays = 20;
    const Snapshot before = Take();
    SG->Hide();
    SG->Show();
    ProcessEvents();
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(cells[6][9], (TCellOrigin{588, 879}));
}

TEST_F(TarvikBoard, AShowAfterTheRebuildFlagWasClearedBuildsANewLevel) {
    StartProgram();
    foodDays = 3;
    const std::vector<TImage*> old = Pieces();
    SG->Hide();
    SG->levelBuilt = false;
    SG->Show();
    EXPECT_TRUE(SG->levelBuilt);
    EXPECT_EQ(foodDays, 28);
    EXPECT_NE(Pieces(), old);
}

TEST_F(TarvikBoard, DifficultyTakesEffectAtTheNextBuild) {
    StartProgram();
    SG->difficulty = 3;
    EXPECT_EQ(enemyCount, 1) << "the level in play keeps its enemies";
    SG->CreateUnits();
    EXPECT_EQ(enemyCount, 3);
    EXPECT_EQ(Pieces().size(), static_cast<std::size_t>(2 + 3 + 1 + islandCount));
    SG->difficulty = 1;
    SG->CreateUnits();
    EXPECT_EQ(enemyCount, 1);
    EXPECT_EQ(imgEnemies[2], nullptr);
    EXPECT_EQ(imgEnemies[3], nullptr);
    EXPECT_EQ(Pieces().size(), static_cast<std::size_t>(2 + 1 + 1 + islandCount));
}

TEST_F(TarvikBoard, BuildsOneAfterAnotherDiffer) {
    StartProgram();
    std::vector<std::vector<QRect>> levels;
    for (int i = 0; i < 5; ++i) {
        SG->CreateUnits();
        levels.push_back(Take().places);
    }
    for (int i = 1; i < 5; ++i) EXPECT_NE(levels[i], levels[i - 1]) << "reseeding repeated a level";
}

TEST_F(TarvikBoard, StackingFollowsCreationOrder) {
    StartProgram();
    const auto pieces = Pieces();
    // Qt stacks later children above earlier ones; the islands were created last.
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front(), imgFinishes[1]);
    EXPECT_EQ(pieces.back(), imgIslands[islandCount]);
}

// ---- Bad picture files ----

struct BadInput {
    const char* name;
    std::function<void(const fs::path& src)> damage;
    bool jpegError;  // else a file error naming the file
};

void Truncate(const fs::path& file) {
    const auto size = fs::file_size(file);
    fs::resize_file(file, size / 2);
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Patches the frame header of a real picture to claim width x height pixels; `headerOnly`
// also cuts the file after its tables, so decoding it would fail only after taking the memory.
void ClaimSize(const fs::path& file, int width, int height, bool headerOnly = false) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        if (static_cast<unsigned char>(bytes[i]) != 0xFF) continue;
        if (marker == 0xC0 || marker == 0xC2) {
            bytes[i + 5] = static_cast<char>(height >> 8);
            bytes[i + 6] = static_cast<char>(height);
            bytes[i + 7] = static_cast<char>(width >> 8);
            bytes[i + 8] = static_cast<char>(width);
        } else if (marker == 0xDA && headerOnly) {
            bytes.resize(i + 2 + (static_cast<unsigned char>(bytes[i + 2]) << 8 | static_cast<unsigned char>(bytes[i + 3])));
            break;
        }
    }
    WriteBytes(file, bytes);
}

const BadInput kBadInputs[] = {
    // (A src folder missing altogether ends the start-up at the music: settings_test.cpp.)
    {"SrcFolderWithoutPictures",
     [](const fs::path& src) {
         for (const auto& entry : fs::directory_iterator(src))
             if (entry.path().extension() == ".jpg") fs::remove(entry.path());
     },
     false},
    {"MissingPicture", [](const fs::path& src) { fs::remove(src / "enemy.jpg"); }, false},
    {"ZeroByteFile", [](const fs::path& src) { WriteBytes(src / "Finish.jpg", ""); }, true},
    {"TruncatedJpeg", [](const fs::path& src) { Truncate(src / "pir-ship.jpg"); }, true},
    {"PngNamedJpg",
     [](const fs::path& src) {
         QImage img(8, 8, QImage::Format_RGB888);
         img.fill(Qt::red);
         img.save(QString::fromStdString((src / "enemy.jpg").string()), "PNG");
     },
     true},
    {"TextNamedJpg", [](const fs::path& src) { WriteBytes(src / "pir-ship.jpg", "not a picture\n"); }, true},
    {"HugeHeader", [](const fs::path& src) { ClaimSize(src / "Finish.jpg", 60000, 60000); }, true},
};

class TarvikBadPictures : public TarvikProgram, public ::testing::WithParamInterface<BadInput> {};

TEST_P(TarvikBadPictures, ABuildStopsWithAClearErrorAndKeepsTheLevelInPlay) {
    StartProgram();
    imgShip->SetLeft(imgShip->Left() + 97);
    foodDays = 11;
    const Snapshot before = Take();
    GetParam().damage(dir_ / "src");
    try {
        SG->CreateUnits();
        FAIL() << "the build went through";
    } catch (const EJPEG& e) {
        EXPECT_TRUE(GetParam().jpegError) << e.what();
        EXPECT_NE(e.Code(), 0);
    } catch (const EFOpenError& e) {
        EXPECT_FALSE(GetParam().jpegError) << e.what();
        EXPECT_NE(std::string(e.what()).find("src"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Take(), before) << "the level in play changed";
    // Mend the folder: the next build frees every old piece and builds a whole level.
    fs::remove_all(dir_ / "src");
    const fs::path fresh = MakeSrcFolder();
    fs::rename(fresh / "src", dir_ / "src");
    fs::remove_all(fresh);
    SG->CreateUnits();
    EXPECT_EQ(foodDays, 28);
    EXPECT_EQ(Pieces().size(), static_cast<std::size_t>(2 + enemyCount + 1 + islandCount));
}

TEST_P(TarvikBadPictures, TheFirstBuildReportsTheErrorAndTheBoardStillShows) {
    GetParam().damage(dir_ / "src");
    ModalAnswers answers;
    answers.ThenClick("OK");
    StartProgram();
    ASSERT_EQ(answers.Opened().size(), 1u);
    EXPECT_EQ(answers.Opened()[0].title, QString::fromUtf8("Тальвира."));
    EXPECT_FALSE(answers.Opened()[0].text.isEmpty());
    ASSERT_NE(SG, nullptr);
    EXPECT_TRUE(SG->Visible());
    EXPECT_FALSE(unitsCreated);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(imgShip, nullptr);
}

// ---- Pictures shared and bounded ----

class TarvikPictures : public TarvikProgram {};

TEST_F(TarvikPictures, PiecesThatShowOneFileShareItsPixels) {
    StartProgram();
    SG->difficulty = 3;
    Build({0, {{0, 2}, {1, 5}, {0, 7}}, {6, 4}, Islands({{3, 3}, {3, 5}}, {3, 4})});
    ASSERT_EQ(enemyCount, 3);
    const auto bits = [](const TImage* piece) { return piece->Picture().Image().constBits(); };
    EXPECT_EQ(bits(imgFinishes[1]), bits(imgFinishes[2]));
    EXPECT_EQ(bits(imgEnemies[1]), bits(imgEnemies[2]));
    EXPECT_EQ(bits(imgEnemies[1]), bits(imgEnemies[3]));
    ASSERT_EQ(islandCount, 10);  // island 2 shows picture 2, all others picture 1
    for (int i = 3; i <= islandCount; ++i) EXPECT_EQ(bits(imgIslands[1]), bits(imgIslands[i])) << i;
    EXPECT_NE(bits(imgIslands[1]), bits(imgIslands[2]));
    // A piece keeps only what it shows: the cut ship and the scaled finish.
    EXPECT_EQ(imgShip->Picture().Image().size(), QSize(95, 95));
    EXPECT_EQ(imgFinishes[1]->Picture().Image().size(), QSize(94, 94));
}

// Six island pictures at the decoders' size limit would take 1.5 GB decoded one piece at a
// time. The level's budget refuses them by their headers, before taking their memory (their
// data is cut off, so a decode would fail only after that), and names the file.
TEST_F(TarvikPictures, PicturesOverTheLevelsBudgetAreRefusedByTheirHeaders) {
    StartProgram();
    const Snapshot before = Take();
    for (int n = 1; n <= 6; ++n) ClaimSize(Src(std::to_string(n) + ".jpg"), 8192, 8192, true);
    try {
        Build({0, {{0, 2}}, {6, 4}, Islands({{3, 3}, {3, 5}}, {3, 4})});
        FAIL() << "the build went through";
    } catch (const EJPEG& e) {
        EXPECT_EQ(e.Code(), JERR_IMAGE_TOO_BIG) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"src/"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("8192 x 8192"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Take(), before) << "the level in play changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, TarvikBadPictures, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
