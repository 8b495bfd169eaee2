/*
 * Banks the won level's stars and animates the points bar from the old value to the new. The
 * starting state is read and drawn before banking, and the state after it decides between a plain
 * rise and a wrap through full. Text, bar and badge run on separate timed actions that share one
 * start delay.
 */
#include "minigames/jigsaw/CokeJigsawWin.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/UIText.h"
#include "level/ItemStarScared.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using namespace jigsaw_layout;
using Jigsaw = WouldJigsawPuntuation;

namespace {
constexpr double kStartDelay = 0.7833;
// Twenty steps take 0.952 s, just under kRunTime, so the final text is set after the last step.
constexpr double kStepTime = 0.0476;
constexpr int kSteps = 20;  // the count's steps
constexpr double kRunTime = 1.0;

std::string pointsText(int points) { return std::to_string(points % Jigsaw::kPointsPerRoll) + "/10"; }
// 37 points leave 7 in the current ten, which gives 70 percent.
float percentOf(int points) { return static_cast<float>(points % Jigsaw::kPointsPerRoll) * 10.0f; }
}  // namespace

CokeJigsawWin* CokeJigsawWin::create() { return createObject<CokeJigsawWin>(); }

Node* CokeJigsawWin::forWin(int) { return Jigsaw::TriangulationLeftTime() >= 1 ? create() : nullptr; }

std::string CokeJigsawWin::stepText(float from, float to, int m) {
    // From 70 to 100 percent, step 10 gives (0.7 + 0.15) * 10 = 8.5, cut to "8/10".
    const float shown = (from / 100.0f + (to - from) / 100.0f * static_cast<float>(m) / kSteps) * 10.0f;
    return std::to_string(static_cast<int>(shown)) + "/10";
}

bool CokeJigsawWin::init() {
    if (!Layer::init()) return false;
    buildPanel(kWinLayout, kPopupPanel);
    setJigsawText(title_, kRowTitle);

    const int p0 = Jigsaw::ticket();
    const int dice = Jigsaw::dice();
    showBadge(p0, dice);
    if (countLabel_) countLabel_->setString(pointsText(p0));
    const float t = percentOf(p0);
    placeBar(t);

    Jigsaw::DifficultyTicket(ItemStarScared::Thread_safeStars());
    const int p1 = Jigsaw::ticket();
    const float v = percentOf(p1);
    if (t == v) return true;

    // The points passed a multiple of 10 when the new percent is below the old one.
    const bool wraps = t > v;
    // On a wrap the text counts up to "10/10"; the delayed callback then replaces it with the real
    // remainder.
    const float countTo = wraps ? 100.0f : v;
    countSteps(
        kStartDelay, [this, t, countTo](int m) { countLabel_->setString(stepText(t, countTo, m)); }, kStepTime);
    runAction(Sequence::create(DelayTime::create(kStartDelay + kRunTime), CallFunc::create([this, p1, dice] {
                                   showBadge(p1, dice);
                                   if (countLabel_) countLabel_->setString(pointsText(p1));
                               })));
    if (!wraps) {
        riseBar(kStartDelay, v);
        return true;
    }
    // Splits the run by distance: from 80 to 30 percent the bar covers 20 and then 30, so the
    // shares are 0.4 and 0.6. The divisor is at least 10 because t never exceeds 90.
    const double full = static_cast<double>((100.0f - t) / (100.0f - t + v));
    const double again = static_cast<double>(v / (100.0f - t + v));
    wrapBar(kStartDelay, v, full, again);
    return true;
}

void CokeJigsawWin::showBadge(int points, int dice) {
    // 33 points and 2 dice make 3 + 2 = 5; at zero the badge is hidden.
    const int waiting = points / Jigsaw::kPointsPerRoll + dice;
    if (badge_) badge_->setVisible(waiting > 0);
    if (badgeLabel_) badgeLabel_->setString(std::to_string(waiting));
}
