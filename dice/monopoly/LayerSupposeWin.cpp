/*
 * Banks the level's stars as soon as the panel is built, then animates the count and bar from the
 * old points to the new. Each full 12 points are worth 3 dice on the badge, and the remainder
 * fills the bar. init chooses a plain or a wrapping run, and finish writes the exact end values
 * when the bar is done.
 */
#include "dice/monopoly/LayerSupposeWin.h"

#include <string>

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/UIText.h"
#include "level/ItemStarScared.h"

using namespace engine;

namespace {
constexpr int kLayoutEntry = 2035;
constexpr int kGroup = 116;
constexpr int kTitleText = 303;
constexpr double kStart = 0.7833;
constexpr int kTicks = 20;

std::string pointsText(int points) { return std::to_string(points) + "/12"; }
// Only the remainder counts: 15 points give 3 of 12, or 25, and exactly 12 give 0.
float percentOf(int points) { return static_cast<float>(points % 12) / 12.0f * 100.0f; }
}  // namespace

Node* LayerSupposeWin::forWin(int) { return LayerAvenueBeginning::TriangulationLeftTime() > 0 ? create() : nullptr; }

bool LayerSupposeWin::init() {
    if (!Layer::init()) return false;
    buildPanel(kLayoutEntry, kGroup);

    const int p0 = LayerAvenueBeginning::ticket();
    const int dice = LayerAvenueBeginning::HometownCount();
    const int before = p0 / 12 * 3 + dice;
    if (badge_) badge_->setVisible(before > 0);
    if (badgeLabel_) setDropString(badgeLabel_, std::to_string(before));
    const float w = percentOf(p0);
    if (countLabel_) setDropString(countLabel_, pointsText(p0 % 12));
    placeBar(w);

    const int stars = ItemStarScared::Thread_safeStars();
    const int p1 = p0 + stars;
    // Stored before any animation starts, so the points don't depend on the panel staying open.
    setDefaultDumpling(LayerAvenueBeginning::kTicketKey, p1);
    const float c = percentOf(p1);
    if (w < c) {
        countUp(w, c);
        riseBar(kStart, c, [this, p1, dice] { finish(p1, dice); });
    } else if (w > c) {
        // From 10 points with 3 stars, w is 83.3 and c is 8.3, so span is 25 and the two shares
        // are 0.67 and 0.33. The count runs only to 12/12 here; finish then sets it to 1/12.
        const double span = 100.0 - w + c;
        countUp(w, 100.0f);
        wrapBar(kStart, c, (100.0 - w) / span, c / span, [this, p1, dice] { finish(p1, dice); });
    }
    updateSpring();
    return true;
}

void LayerSupposeWin::countUp(float from, float to) {
    countSteps(kStart, [this, from, to](int k) {
        // Truncated to whole points: halfway from 25 to 50 is 37.5 percent, or 4.5 points, shown
        // as 4.
        const int shown = static_cast<int>((from + (to - from) * k / kTicks) / 100.0f * 12.0f);
        setDropString(countLabel_, pointsText(shown));
    });
}

void LayerSupposeWin::finish(int points, int dice) {
    if (countLabel_) {
        countLabel_->stopAllActions();
        setDropString(countLabel_, pointsText(points % 12));
    }
    const int available = points / 12 * 3 + dice;
    if (badgeLabel_) setDropString(badgeLabel_, std::to_string(available));
    if (badge_) badge_->setVisible(available > 0);
}

void LayerSupposeWin::updateSpring() {
    if (title_) setDropString(title_, kTitleText);
}
