/*
 * Builds each test's world: MakeSrcFolder writes a fresh folder of generated pictures plus the
 * program's music, and TarvikProgram runs the program from inside it. Pieces and Take read the
 * board's pieces and its counters so tests can compare states. Draws turns a LevelScript into the
 * random values the level build consumes, and Build feeds them before calling CreateUnits. SetUp
 * and TearDown both clear the random feed, so scripted draws never carry over between tests.
 */
#include "tarvik/TarvikFixture.h"

#include "Menu.h"

#include "platform/Random.h"

#include <QImage>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;
using namespace tarvik;

namespace tarviktest {

namespace {

// A failed save ends only this helper, not the caller, but the test is still marked failed.
void WriteJpeg(const fs::path& file, QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB888);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "JPEG", 95)) << file;
}

}  // namespace

fs::path MakeSrcFolder() {
    // The process id plus a counter gives each call its own folder; remove_all clears one left
    // behind by an earlier run with the same id.
    static int serial = 0;
    const fs::path dir =
        fs::temp_directory_path() / ("tarvik-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir / "src");
    WriteJpeg(dir / "src/Finish.jpg", {120, 120}, QColor(250, 220, 40));
    WriteJpeg(dir / "src/enemy.jpg", {60, 60}, QColor(30, 40, 160));
    WriteJpeg(dir / "src/pir-ship.jpg", {130, 110}, QColor(200, 30, 30));
    // The green channel differs per picture: n = 1 gives 160 and n = 6 gives 210.
    for (int n = 1; n <= 6; ++n)
        WriteJpeg(dir / ("src/" + std::to_string(n) + ".jpg"), {94, 94}, QColor(30, 150 + n * 10, 40));
    // The settings window opens the music at start-up: the program's own piece.
    fs::copy_file(fs::path(PIRATES_SOURCE_DIR) / "assets/tarvik/src/bgMusic.mp3", dir / "src/bgMusic.mp3");
    return dir;
}

std::vector<TImage*> Pieces() {
    std::vector<TImage*> out;
    for (QObject* child : SG->children())
        if (auto* img = dynamic_cast<TImage*>(child)) out.push_back(img);
    return out;
}

Snapshot Take() {
    // The places start empty and are filled next, in the same order as the pieces.
    Snapshot s{Pieces(), {}, foodDays, enemyCount, islandCount};
    for (TImage* p : s.pieces) s.places.push_back(p->geometry());
    return s;
}

tarvik::TCellOrigin PosOf(const TImage* piece) { return {piece->Top(), piece->Left()}; }
tarvik::TCellOrigin At(int row, int col) { return tarvik::CellOrigin(row, col); }

// The draws go in this order: the corner, two per enemy, then the ship, the island count and three
// per island. Enemy cells are shifted by the corner: with corner 2, enemy {1, 9} becomes 1, 2.
std::vector<int> Draws(const LevelScript& level) {
    std::vector<int> d{level.corner};
    for (Cell e : level.enemies) {
        switch (level.corner) {
            case 2: d.insert(d.end(), {e.row, e.col - 7}); break;
            case 3: d.insert(d.end(), {e.row - 5, e.col}); break;
            default: d.insert(d.end(), {e.row, e.col}); break;
        }
    }
    switch (level.corner) {
        case 0:
        case 3: d.push_back(level.ship.col); break;
        case 1: d.push_back(level.ship.row); break;
        case 2: d.insert(d.end(), {level.ship.row, level.ship.col}); break;
    }
    const auto n = level.islands.size();
    // 16 islands draw 0, 13 draw 1, and any other count draws 2.
    d.push_back(n == 16 ? 0 : n == 13 ? 1 : 2);
    for (const auto& [picture, cell] : level.islands) d.insert(d.end(), {picture - 1, cell.row, cell.col});
    return d;
}

std::vector<std::pair<int, Cell>> Islands(std::vector<Cell> cells, Cell filler) {
    std::vector<std::pair<int, Cell>> out;
    // Pictures cycle 1..6 by position, so the seventh cell gets picture 1 again. With ten or more
    // cells, no filler is added.
    for (Cell c : cells) out.push_back({1 + static_cast<int>(out.size()) % 6, c});
    while (out.size() < 10) out.push_back({1, filler});
    return out;
}

void TarvikProgram::SetUp() {
    dir_ = MakeSrcFolder();
    cwd_ = std::make_unique<testsupport::ScopedCurrentDir>(dir_.string());
    platform::testing::ClearRandomFeed();
}

void TarvikProgram::TearDown() {
    // The application goes first, while its folder is still current. The directory is restored
    // before the folder is removed.
    app_.reset();
    cwd_.reset();
    fs::remove_all(dir_);
    platform::testing::ClearRandomFeed();
}

void TarvikProgram::StartToMenu() {
    app_ = std::make_unique<TApplication>();
    InitializeUnits();
    CreateWindows(*app_);
    testsupport::ProcessEvents();
}

void TarvikProgram::StartProgram() {
    StartToMenu();
    ASSERT_NE(MainMenu, nullptr);
    testsupport::Click(MainMenu->lbl4);
    testsupport::ProcessEvents();
}

void TarvikProgram::Build(const LevelScript& level) {
    platform::testing::FeedRandom(Draws(level));
    SG->CreateUnits();
    // Draws left over mean the build took fewer values than the script assumed.
    ASSERT_EQ(platform::testing::PendingRandomDraws(), 0) << "the script does not fit the build";
}

}  // namespace tarviktest
