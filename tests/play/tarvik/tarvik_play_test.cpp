// Random games of tarvik on its real windows, with the level's invariants after every event.
#include "play/PlayDriver.h"

#include "GetResultat.h"
#include "Menu.h"
#include "Program.h"
#include "Unit4.h"
#include "Unit5.h"
#include "rules.h"
#include "settings.h"

#include "platform/Application.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

using platform::TImage;
using namespace tarvik;

namespace {

using Pos = tarvik::TCellOrigin;
Pos PosOf(const TImage* p) { return {p->Top(), p->Left()}; }
std::string Text(Pos p) { return "(" + std::to_string(p.Top) + "," + std::to_string(p.Left) + ")"; }

// The 7 x 10 lattice: Top 6 + 97 r, Left 6 + 97 c. `extraRows` admits rows below the board.
bool OnLattice(Pos p, int extraRows = 0) {
    const int r = p.Top - 6, c = p.Left - 6;
    return r >= 0 && c >= 0 && r % 97 == 0 && c % 97 == 0 && r / 97 < 7 + extraRows && c / 97 < 10;
}

// A day of food is 28 at each build and one less per counted move; the enemy pace starts at 0,
// drops by one per counted move, and a No to the mutiny question sets it to 1.
struct Model {
    int food = 28;
    int pace = 0;
    int difficultyAtBuild = 1;
};

// What happened inside one event, as the modal windows saw it.
struct EventTrace {
    bool counted = false;    // the mutiny or loss question proved a counted move
    bool built = false;      // a level was built
    bool winBuilt = false;   // ... by the win window's button (the key press goes on)
    bool lossBuilt = false;  // ... by a Yes to the loss question
    bool mutiny = false;
    bool showMayBuild = false;  // the board was not there yet, or the settings window was open
    bool showBuilt = false;     // ... and the board's show built a level
};

class TarvikPlayer : public play::ProgramPlayer {
public:
    explicit TarvikPlayer(std::uint64_t seed) : ProgramPlayer("tarvik", seed) {}

private:
    // A fresh program, as its main() starts it (the menu first), in the folder of the
    // program's own pictures.
    void StartProgram() override {
        fed_ = 0;
        model_ = Model{};
        InitializeUnits();
        TopUpDraws();
        app_ = std::make_unique<platform::TApplication>();
        CreateWindows(*app_);
        testsupport::ProcessEvents();
        if (NoteBuilds()) player_.Fail("a level was built before the menu's start");
        Check();
    }
    std::string Summary() const override {
        return std::to_string(wins_) + " wins, " + std::to_string(builds_) + " levels built";
    }

    // The next build takes its draws from the seed, so a seed replays the same levels. A
    // build is seen by its draws being taken.
    void TopUpDraws() {
        const int difficulty = SG ? SG->difficulty : 1;
        if (fed_ > 0 && platform::testing::PendingRandomDraws() == fed_ && difficulty == fedDifficulty_) return;
        platform::testing::ClearRandomFeed();
        std::vector<int> draws;
        tarvik::PlanLevel(difficulty, [&](int n) {
            draws.push_back(player_.Pick(n));
            return draws.back();
        });
        platform::testing::FeedRandom(draws);
        fed_ = static_cast<int>(draws.size());
        fedDifficulty_ = difficulty;
    }
    // True when a build took the draws since the last top-up.
    bool NoteBuilds() {
        if (platform::testing::PendingRandomDraws() == fed_) return false;
        if (platform::testing::PendingRandomDraws() != 0) player_.Fail("a build took only part of its draws");
        ++builds_;
        model_.difficultyAtBuild = fedDifficulty_;
        fed_ = 0;
        TopUpDraws();
        return true;
    }

    void OneEvent() override {
        trace_ = {};
        TopUpDraws();  // a difficulty chosen in the settings changes the next build's draws
        // A level may also be built by the board's show: its first, and after the settings
        // window closed with its rebuild box ticked.
        trace_.showMayBuild = !SG || (Setting && Setting->isVisible());
        const bool rebuildAsked = SG && Setting && Setting->isVisible() && Setting->srchckbx1->Checked();
        const Pos before = imgShip ? PosOf(imgShip) : Pos{-1, -1};
        std::vector<Pos> enemiesBefore;
        for (int i = 1; i <= enemyCount; ++i) enemiesBefore.push_back(PosOf(imgEnemies[i]));
        const auto windows = play::VisibleWindows();
        QWidget* fallback = windows.empty() ? nullptr : windows.back();
        QWidget* keyboard = play::KeyboardTarget(fallback);
        const bool minimised = std::any_of(platform::Application->Forms().begin(), platform::Application->Forms().end(),
                                           [](platform::TForm* f) { return f->Minimized(); });
        const bool settings = Setting && Setting->isVisible();
        switch (player_.Weighted({55, 20, 8, 1, 5, 4, 3, TopMenu && TopMenu->isVisible() ? 2 : 0,
                                  settings ? 8 : 0, minimised ? 20 : 0, MainMenu && MainMenu->isVisible() ? 10 : 0})) {
            case 0: Arrow(keyboard, Qt::Key_Left + player_.Pick(4)); break;
            case 1: Arrow(keyboard, TowardsAFinish()); break;
            case 2: player_.RandomKey(keyboard); break;
            case 3: player_.AltF4(player_.Chance(70) && keyboard ? keyboard->window() : AnyOf(windows, fallback)); break;
            case 4: player_.ClickSomewhere(AnyOf(windows, fallback)); break;
            case 5: player_.ClickSomeControl(AnyOf(windows, fallback)); break;
            case 6: player_.Drag(AnyOf(windows, fallback)); break;
            case 7: player_.ClickSomeControl(TopMenu); break;  // its commands: settings, minimise, close
            case 8: player_.ClickSomeControl(Setting); break;  // difficulty, music, rebuild box, close
            case 9: {
                // The task bar's button brings the whole program back.
                for (platform::TForm* f : platform::Application->Forms())
                    if (f->Minimized()) {
                        player_.Log("restore " + play::Name(f));
                        f->Restore();
                        break;
                    }
                break;
            }
            case 10:
                // Mostly the start; else any of its labels: the settings notice, exit.
                if (player_.Chance(70)) {
                    player_.Log("click the menu's start");
                    testsupport::Click(MainMenu->lbl4->Widget());
                } else {
                    player_.ClickSomeControl(MainMenu);
                }
                break;
        }
        testsupport::ProcessEvents();
        if (play::ProgramEnded() || player_.Failed()) return;
        AfterEvent(before, enemiesBefore);
        if (rebuildAsked && !Setting->isVisible() && !trace_.showBuilt)
            player_.Fail("the settings window closed with its rebuild box ticked, and no level was built");
        Check();
    }

    // The arrow of a captain who heads for the nearer finish round the islands.
    int TowardsAFinish() {
        std::set<std::pair<int, int>> islands;
        for (int i = 1; i <= islandCount; ++i)
            islands.insert({(imgIslands[i]->Top() - 6) / 97, (imgIslands[i]->Left() - 6) / 97});
        auto island = [&](int r, int c) { return islands.count({r, c}) > 0; };
        if (!imgShip) return Qt::Key_Left + player_.Pick(4);
        const Pos ship = PosOf(imgShip);
        const int row = (ship.Top - 6) / 97, col = (ship.Left - 6) / 97;
        std::vector<std::vector<int>> ways;
        for (int k = 1; k <= 2; ++k)
            ways.push_back(play::StepsToGoal(7, 10, island, (imgFinishes[k]->Top() - 6) / 97, (imgFinishes[k]->Left() - 6) / 97));
        const int keys[4] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        const int dr[4] = {0, -1, 0, 1}, dc[4] = {-1, 0, 1, 0};
        int best = keys[player_.Pick(4)], bestCost = 1 << 20;
        for (int k = 0; k < 4; ++k) {
            const int r = row + dr[k], c = col + dc[k];
            if (r < 0 || c < 0 || r > 6 || c > 9 || island(r, c)) continue;
            int cost = 1 << 10;
            for (const auto& way : ways)
                if (way[static_cast<std::size_t>(r * 10 + c)] >= 0) cost = std::min(cost, way[static_cast<std::size_t>(r * 10 + c)] * 4);
            cost += player_.Pick(3);
            if (cost < bestCost) bestCost = cost, best = keys[k];
        }
        return best;
    }

    // The player's answer to whatever opened; the model follows what it shows.
    void Answer(QWidget* modal) override {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (modal == Ended) return AnswerWinWindow();
        if (!box) return player_.Fail("an unknown modal window opened: " + play::Name(modal));
        const QString title = box->windowTitle();
        if (box->icon() == QMessageBox::Critical) {
            player_.Fail("an error was reported: " + box->text().toStdString());
            return ClickButton(box, "OK");
        }
        if (title == QString::fromUtf8("Закончилась еда")) {
            trace_.mutiny = true;
            CountedNow();
            if (model_.food >= 0) player_.Fail("the mutiny question came with food left");
            const bool yes = AnswerYesNo(box, {30, 50, 10, 10});
            if (!yes) model_.pace = 1;
            return;
        }
        if (title == QString::fromUtf8("Вы проиграли :(")) {
            CountedNow();  // a capture or a surrender: both come from a counted move
            // The box builds once it has closed, after this answer returns.
            if (AnswerYesNo(box, {90, 4, 3, 3})) {
                trace_.built = trace_.lossBuilt = true;
                model_.food = 28;
            }
            return;
        }
        // The farewell and anything else with one button.
        const auto buttons = play::Buttons(box);
        if (!buttons.empty() && player_.Chance(80)) {
            player_.Log("click " + play::Name(buttons.front()));
            testsupport::Click(buttons.front());
        }
    }

    // Clicks Yes (0), No (1), presses Esc (2) or closes the box (3); true for a Yes.
    bool AnswerYesNo(QMessageBox* box, std::vector<int> weights) {
        switch (player_.Weighted(weights)) {
            case 0: ClickButton(box, "Yes"); return true;
            case 1: ClickButton(box, "No"); return false;
            case 2: player_.Log("Esc"); QTest::keyClick(box, Qt::Key_Escape); return false;
            default: player_.Log("close box"); box->close(); return false;
        }
    }
    void ClickButton(QMessageBox* box, const QString& text) {
        QWidget* b = testsupport::FindButton(box, text);
        if (!b) {
            // The box may name its buttons in the system's language: the standard ones.
            const auto std = text == "Yes" ? QMessageBox::Yes : text == "No" ? QMessageBox::No : QMessageBox::Ok;
            b = box->button(std);
        }
        if (!b) return player_.Fail("no button " + text.toStdString() + " on " + play::Name(box));
        player_.Log("click " + play::Name(b));
        testsupport::Click(b);
    }

    void AnswerWinWindow() {
        ++wins_;
        // Some fiddling first: keys, clicks and drags on the ellipse.
        for (int n = player_.Pick(3); n > 0 && Ended->isVisible() && !play::ProgramEnded(); --n) {
            switch (player_.Pick(3)) {
                case 0: player_.RandomKey(play::KeyboardTargetIn(Ended)); break;
                case 1: player_.Drag(Ended); break;
                default: player_.ClickSomewhere(Ended); break;
            }
            if (NoteBuilds()) WinBuilt();
        }
        if (!Ended->isVisible() || play::ProgramEnded()) return;
        if (player_.Chance(85)) {
            player_.Log("click the win button");
            testsupport::Click(Ended->Lets->Widget());
            if (NoteBuilds())
                WinBuilt();
            else
                player_.Fail("the win button built no level");
            if (Ended->isVisible()) player_.Fail("the win window stays open after its button");
        } else if (player_.Chance(50)) {
            player_.AltF4(Ended);
        }
    }
    void WinBuilt() {
        trace_.built = trace_.winBuilt = true;
        model_.food = 28;
    }

    // The key press is a counted move: its day of food goes now, before any build it leads to.
    void CountedNow() {
        if (trace_.counted) return;
        trace_.counted = true;
        --model_.food;
    }

    void AfterEvent(Pos before, const std::vector<Pos>& enemiesBefore) {
        const bool built = NoteBuilds();
        if (built && !trace_.lossBuilt && !trace_.winBuilt) {
            if (!trace_.showMayBuild) return player_.Fail("a level was built that nothing asked for");
            trace_.built = trace_.showBuilt = true;
            model_.food = 28;
            return;  // the show, not a key press
        }
        if (!built && trace_.lossBuilt) player_.Fail("a Yes to the loss question built no level");
        // A key press is counted when the ship ends off its cell (after a win's build, the new
        // ship against the old cell) or when it led to the mutiny or loss question.
        if (!imgShip) return;
        if (!trace_.counted && !trace_.lossBuilt && !(PosOf(imgShip) == before)) {
            CountedNow();
            if (model_.food < 0 && !trace_.mutiny) player_.Fail("no mutiny question with the food below zero");
        }
        bool enemiesMoved = false;
        if (trace_.counted) {
            enemiesMoved = model_.pace % 2 != 0;
            --model_.pace;
        }
        if (!trace_.built) {
            for (std::size_t i = 0; i < enemiesBefore.size(); ++i) {
                const Pos now = PosOf(imgEnemies[static_cast<int>(i) + 1]);
                const int steps = (std::abs(now.Top - enemiesBefore[i].Top) + std::abs(now.Left - enemiesBefore[i].Left)) / 97;
                if (!enemiesMoved && steps != 0)
                    player_.Fail("enemy " + std::to_string(i + 1) + " moved out of its turn");
                if (enemiesMoved && steps != 0 && steps != 2)
                    player_.Fail("enemy " + std::to_string(i + 1) + " moved " + std::to_string(steps) + " cells, not two steps");
            }
        }
    }

    void Check() {
        auto fail = [this](const std::string& s) { player_.Fail(s); };
        for (platform::TForm* f : platform::Application->Forms())
            if (f->AlphaBlendValue() < 0 || f->AlphaBlendValue() > 255)
                fail(play::Name(f) + " alpha " + std::to_string(f->AlphaBlendValue()));
        if (!SG) {
            // The menu: no board, no level.
            if (imgShip || enemyCount != 0 || islandCount != 0 || unitsCreated) fail("a level exists before the board");
            return;
        }
        if (!imgShip) return fail("no ship");
        const Pos ship = PosOf(imgShip);
        if (!OnLattice(ship)) fail("the ship is off the lattice at " + Text(ship));
        for (int i = 1; i <= islandCount; ++i) {
            if (!imgIslands[i]) return fail("island " + std::to_string(i) + " missing");
            if (!OnLattice(PosOf(imgIslands[i]))) fail("island " + std::to_string(i) + " off the lattice");
            if (PosOf(imgIslands[i]) == ship) fail("the ship is on island " + std::to_string(i) + " at " + Text(ship));
        }
        if (islandCount != 10 && islandCount != 13 && islandCount != 16)
            fail("island count " + std::to_string(islandCount));
        if (enemyCount != model_.difficultyAtBuild)
            fail(std::to_string(enemyCount) + " enemies, but the level was built at difficulty " +
                 std::to_string(model_.difficultyAtBuild));
        for (int i = 1; i <= enemyCount; ++i) {
            if (!imgEnemies[i]) return fail("enemy " + std::to_string(i) + " missing");
            // An enemy with all four ways blocked steps down, over the lower edge too.
            if (!OnLattice(PosOf(imgEnemies[i]), 1))
                fail("enemy " + std::to_string(i) + " off the lattice at " + Text(PosOf(imgEnemies[i])));
        }
        for (int k = 1; k <= 2; ++k)
            if (!imgFinishes[k] || !OnLattice(PosOf(imgFinishes[k]))) fail("finish " + std::to_string(k) + " missing or off the lattice");
        // Exactly the level's pieces live on the board: none of a former level.
        std::set<const QObject*> level{imgShip, imgFinishes[1], imgFinishes[2]};
        for (int i = 1; i <= enemyCount; ++i) level.insert(imgEnemies[i]);
        for (int i = enemyCount + 1; i <= tarvik::kMaxEnemies; ++i)
            if (imgEnemies[i]) fail("enemy reference " + std::to_string(i) + " outlives its level");
        for (int i = 1; i <= islandCount; ++i) level.insert(imgIslands[i]);
        for (int i = islandCount + 1; i <= tarvik::kMaxIslands; ++i)
            if (imgIslands[i]) fail("island reference " + std::to_string(i) + " outlives its level");
        std::set<const QObject*> onBoard;
        for (QObject* child : SG->children())
            if (dynamic_cast<TImage*>(child)) onBoard.insert(child);
        if (onBoard != level)
            fail("the board holds " + std::to_string(onBoard.size()) + " pieces, the level " + std::to_string(level.size()));
        if (foodDays != model_.food)
            fail("food " + std::to_string(foodDays) + ", expected " + std::to_string(model_.food));
        if (TopMenu && TopMenu->lblFood->Caption() != QString::number(foodDays))
            fail("the food label reads " + TopMenu->lblFood->Caption().toStdString());
        if (enemyPace != model_.pace)
            fail("enemy pace " + std::to_string(enemyPace) + ", expected " + std::to_string(model_.pace));
        if (caughtFlag) fail("caughtFlag left set");
    }

    Model model_;
    EventTrace trace_;
    int fed_ = 0;
    int fedDifficulty_ = 1;
    long long builds_ = 0;
    long long wins_ = 0;
};

// Seeds that once broke an invariant, played again to where they broke.
const std::vector<play::Regression> kRegressions = {};

void PlaySeed(std::uint64_t seed, long long events) {
    // The program reads its pictures from src\ in the current folder: our own art.
    testsupport::ScopedCurrentDir cwd(PIRATES_SOURCE_DIR "/assets/tarvik");
    TarvikPlayer(seed).Play(events);
}

}  // namespace

TEST(TarvikPlay, RandomGamesKeepTheInvariants) {
    // Each start-up of tarvik decodes its full-screen background and opens its music: fewer
    // events than game's slice take as long.
    play::PlayTheRunsSeeds(PlaySeed, 3000);
}

TEST(TarvikPlay, SeedsThatOnceFailed) {
    for (const auto& r : kRegressions) PlaySeed(r.seed, r.events);
}
