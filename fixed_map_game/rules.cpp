/*
 * The game's rules as functions of positions and small state records, with no knowledge of any
 * window. Map questions are exact matches of Top and Left against the fixed island and bay arrays,
 * so a position off the grid is never an island or a bay. The only state changed here is what the
 * caller passes by reference: the Clock in PassHalfDay and StoreFood, and enemyPass in
 * RunEnemyMove. The enemies' move is driven from outside: RunEnemyMove numbers the passes and
 * calls back, and each pass picks a greedy step with ChooseEnemyStep and applies it with Stepped.
 */
#include "rules.h"

#include "platform/Keys.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

bool IsIsland(TCellOrigin p) { return std::find(islandCells.begin(), islandCells.end(), p) != islandCells.end(); }

bool IsBay(TCellOrigin p) { return std::find(bayCells.begin(), bayCells.end(), p) != bayCells.end(); }

std::optional<ArrowMove> MoveForKey(std::uint16_t key, TCellOrigin ship) {
    ArrowMove move;
    // Starts as the ship's place, so a refused arrow returns it unchanged.
    move.to = ship;
    switch (key) {
        case platform::VK_LEFT:
            move.atEdge = ship.Left == kLeftColumn;
            if (!move.atEdge) move.to.Left -= kPitch;
            move.readOut = ReadOut::Left;
            break;
        case platform::VK_UP:
            move.atEdge = ship.Top == kTopRow;
            if (!move.atEdge) move.to.Top -= kPitch;
            move.readOut = ReadOut::Top;
            break;
        case platform::VK_RIGHT:
            move.atEdge = ship.Left == kRightColumn;
            if (!move.atEdge) move.to.Left += kPitch;
            move.readOut = ReadOut::Left;
            break;
        case platform::VK_DOWN:
            move.atEdge = ship.Top == kBottomRow;
            if (!move.atEdge) move.to.Top += kPitch;
            move.readOut = ReadOut::Top;
            break;
        default:
            return std::nullopt;
    }
    // Read from the new place: a left arrow from Left 118 gives "Left:19".
    move.readOutText = move.readOut == ReadOut::Top ? "Top:" + platform::IntToStr(move.to.Top)
                                                    : "Left:" + platform::IntToStr(move.to.Left);
    return move;
}

bool IsMutiny(TCellOrigin ship, const Enemies& enemies) {
    return std::any_of(enemies.begin(), enemies.end(), [ship](const Enemy& e) { return e.inPlay && e.at == ship; });
}

bool IsCountedMove(TCellOrigin prev, TCellOrigin now) { return prev != now; }

IslandSearch SearchIsland(const Draw& draw) {
    // Any draw but 0 returns a foodFound of 0; otherwise draw(3) + 1 gives 1 to 3 days.
    if (draw(20) != 0) return {};
    return {draw(3) + 1};
}

std::string FoundFoodText(int days) {
    static const std::array<std::string, 3> kTexts = {
        "Их хватит на 1 день",
        "Их хватит на 2 дня",
        "Их хватит на 3 дня",
    };
    // Days 2 reads kTexts[1].
    return kTexts.at(static_cast<std::size_t>(days) - 1);  // throws outside 1..3
}

double Score(int difficulty, int foodDays, int turns) {
    // With any int inputs the product can outgrow 64 bits but never 128, so the score is
    // exact until its one rounding to a double.
    __extension__ using Wide = __int128;
    const Wide food = foodDays;
    // Example: difficulty 2, 10 days, 30 turns gives 2 × (2000 − 30) = 3940.
    Wide p = difficulty * (20 * food * food - turns);
    // When turns exceed 20 × food², the sign is dropped: difficulty 3, 0 days and 40 turns score
    // 120, not −120.
    if (p < 0) p = -p;
    return static_cast<double>(p);
}

HalfDayResult PassHalfDay(Clock& clock, const std::function<bool()>& enemiesMove) {
    HalfDayResult result;
    if (clock.halfDay == kHalfDayEaten) {
        result.dayPassed = true;
        // At 0 the larder stays empty rather than running into negative days.
        if (clock.foodDays > 0)
            --clock.foodDays;
        else
            clock.starving = true;
        // Reset before the move, so a move that ends the game leaves nothing of this day pending.
        clock.halfDay = kNoHalfDayPending;
        if (!enemiesMove()) {
            // A new game starts clean: none of this half day is counted against it.
            result.cutShort = true;
            return result;
        }
        // With the count below, a full day adds three turns: one for its first half day and two
        // for the second.
        ++clock.turns;
    } else {
        clock.halfDay = kHalfDayEaten;
    }
    result.foodLabel = FoodLabel(clock.foodDays);
    ++clock.turns;
    // Food 0 and not yet starving: true on the half day that ate the last day and on the next one,
    // false once a day with no food has set starving.
    result.foodOut = clock.foodDays <= 0 && !clock.starving;
    return result;
}

void StoreFood(Clock& clock, int days) {
    clock.foodDays += days;
    // Stays starving while the stored amount leaves the count at 0 or below.
    if (clock.foodDays > 0) clock.starving = false;
}

std::string FoodLabel(int foodDays) {
    if (foodDays == 1) return "На сегодня";
    if (foodDays == 0) return kFoodOutLabel;
    // For example 12 days reads "На 12 дней".
    return "На " + platform::IntToStr(foodDays) + " дней";
}

ShownEnemies EnemiesShown(int difficulty) {
    switch (difficulty) {
        case 2: return {false, false};
        case 3: return {true, false};
        // Difficulty 4 and every value other than 2 or 3 show both enemies.
        default: return {true, true};
    }
}

RestartPlacement EnemiesAtRestart(int difficulty) {
    const ShownEnemies shown = EnemiesShown(difficulty);
    // A hidden enemy is parked at kParked, where IsMutiny ignores it because it is not in play.
    return {{shown.u2, shown.u2 ? kU2Restart : kParked}, {shown.u3, shown.u3 ? kU3Restart : kParked}};
}

namespace {

double DistanceTo(TCellOrigin candidate, TCellOrigin ship) {
    // An island neighbour loses to any open one; with four island neighbours all tie and the step
    // is Left.
    if (IsIsland(candidate)) return blockedDistance;
    // 64-bit squares: positions are not bounded by the map, so 32 bits could wrap.
    const long long dy = static_cast<long long>(candidate.Top) - ship.Top;
    const long long dx = static_cast<long long>(candidate.Left) - ship.Left;
    // Example: neighbour (103, 19), ship (4, 19): dy 99, dx 0, distance 99.
    return std::sqrt(static_cast<double>(dy * dy + dx * dx));
}

}  // namespace

StepChoice ChooseEnemyStep(TCellOrigin enemy, TCellOrigin ship) {
    StepChoice choice;
    choice.distLeft = DistanceTo(Stepped(enemy, Step::Left), ship);
    choice.distRight = DistanceTo(Stepped(enemy, Step::Right), ship);
    choice.distDown = DistanceTo(Stepped(enemy, Step::Down), ship);
    choice.distUp = DistanceTo(Stepped(enemy, Step::Up), ship);

    // Strict comparisons: a tie goes to the first of Left, Right, Down, Up.
    if (choice.distUp < choice.distDown && choice.distUp < choice.distLeft && choice.distUp < choice.distRight)
        choice.step = Step::Up;
    else if (choice.distDown < choice.distLeft && choice.distDown < choice.distRight)
        choice.step = Step::Down;
    else if (choice.distRight < choice.distLeft)
        choice.step = Step::Right;
    else
        choice.step = Step::Left;
    return choice;
}

// No edge check: a step from the border leaves the map, e.g. Left from column 0 gives Left −80.
TCellOrigin Stepped(TCellOrigin at, Step step) {
    switch (step) {
        case Step::Left: at.Left -= kPitch; break;
        case Step::Right: at.Left += kPitch; break;
        case Step::Down: at.Top += kPitch; break;
        case Step::Up: at.Top -= kPitch; break;
    }
    return at;
}

EnemyReadOuts ReadOutsOf(const StepChoice& step) {
    return {"Up=" + platform::FloatToStr(step.distUp), "Down=" + platform::FloatToStr(step.distDown),
            "Right=" + platform::FloatToStr(step.distRight), "Left=" + platform::FloatToStr(step.distLeft)};
}

std::optional<int> EnemyOfPass(int enemyPass) {
    // Pass 0, the value outside a move, moves no enemy.
    if (enemyPass < 1 || enemyPass > 3) return std::nullopt;
    return enemyPass - 1;
}

bool MoveEnds(int enemyPass, int passCount) {
    // ">=" rather than "==": a difficulty lowered during the move must not let the count
    // run past its end; there are only three enemies to give passes to.
    return enemyPass + 1 >= passCount || enemyPass >= 3;
}

void RunEnemyMove(int& enemyPass, const int& passCount, const std::function<bool(int pass)>& pass) {
    // The do-while makes at least one pass, even when passCount is 1 or less.
    do {
        ++enemyPass;
        if (!pass(enemyPass)) break;
    } while (!MoveEnds(enemyPass, passCount));
    // Also reached after a break, so the step commands move nothing until the next move.
    enemyPass = 0;
}

bool Captures(TCellOrigin enemy, TCellOrigin ship) { return enemy == ship; }

}  // namespace game
