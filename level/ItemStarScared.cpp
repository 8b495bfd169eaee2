/*
 * Score and star count are static, so other code can add points without holding the bar; the
 * attached bar reads them each frame. setRootThan binds the nodes, clears the statics and starts
 * update, which moves the fill towards the score's share of the third threshold and lights a star
 * when the fill crosses its mark. Because the fill lags behind the score, LargeEndStars can set
 * the count directly from the score.
 */
#include "level/ItemStarScared.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

int ItemStarScared::score = 0;
int ItemStarScared::starsCount = 0;
ItemStarScared* ItemStarScared::instance = nullptr;

namespace {

// The comma expression registers the hook during static initialization; the constant exists only
// to run that call.
const bool kResetRegistered = (engine::addResetHook("ItemStarScared",
                                                    [] {
                                                        ItemStarScared::score = 0;
                                                        ItemStarScared::starsCount = 0;
                                                        ItemStarScared::instance = nullptr;
                                                    }),
                               true);

constexpr const char* kStarSound = "aab_mut_scared";
constexpr float kFillPerSecond = 20;
constexpr int kStarLightFrames = 130;

// The three star thresholds of the level; false when the level gives none.
bool thresholds(int out[3]) {
    const std::vector<int>& s = LevelPennypenceCorner::starScores;
    // The size is tested first so that s[2] exists. The third threshold is the divisor for star
    // positions and fill, so it must be above zero.
    if (s.size() < 3 || s[2] <= 0) return false;
    for (int i = 0; i < 3; ++i) out[i] = s[size_t(i)];
    return true;
}

}  // namespace

ItemStarScared* ItemStarScared::create() { return createObject<ItemStarScared>(); }

// The comparison matters when a newer bar has attached since: its pointer must survive the end of
// the older one.
ItemStarScared::~ItemStarScared() {
    // The pointer is kept as the last bar attached; it must not outlive it.
    if (instance == this) instance = nullptr;
}

void ItemStarScared::setRootThan(Node* root, Node* parent) {
    instance = this;
    score = 0;
    starsCount = 0;
    root_ = root;
    if (root_) {
        timeline_ = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
        root_->runAction(timeline_);
        timeline_->gotoFrameAndPause(0);
    }
    // A bar that already has a parent is not added a second time.
    if (parent && !getParent()) parent->addChild(this);
    Node* group = childByEntry(root_, kGroupEntry);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(group, kBarEntry));
    if (bar_) bar_->setPercent(0);
    tip_ = childByEntry(group, kTipEntry);
    const std::string starName = getEncEnterBothId(kStarEntry);
    for (int i = 0; i < 3; ++i) stars_[i] = group ? group->getChildByName(starName + std::to_string(i + 1)) : nullptr;
    int s[3];
    if (thresholds(s)) {
        for (int i = 0; i < 3; ++i) {
            // Stars stand at their share of the third threshold, the same ratio update uses for
            // the fill. Thresholds 1000, 2000 and 4000 give x = 49 (49.5 cut), 99 and 198.
            if (stars_[i]) stars_[i]->setPositionX(float(int(float(s[i]) / float(s[2]) * kStarSpan)));
        }
    }
    if (tip_) {
        tip_->setPositionX(0);
        tip_->setVisible(false);
    }
    scheduleUpdate();
}

// Changes the total only; the bar catches up in update.
void ItemStarScared::changeKilo(int n) { score += n; }

// Tests from the top down so that the highest threshold reached wins. Below the first one the
// count stays as it was, so it is no reset.
void ItemStarScared::LargeEndStars() {
    int s[3];
    if (!thresholds(s)) return;
    if (score >= s[2]) {
        starsCount = 3;
    } else if (score >= s[1]) {
        starsCount = 2;
    } else if (score >= s[0]) {
        starsCount = 1;
    }
}

int ItemStarScared::Thread_safeStars() { return starsCount; }

void ItemStarScared::CandidateContent() {
    score = 0;
    starsCount = 0;
    if (bar_) bar_->setPercent(0);
    if (tip_) {
        tip_->setVisible(false);
        tip_->setPositionX(-2);
    }
    // The lights are children that update adds under one fixed name. Left in place, they would
    // still shine in the new level and get a second light on top.
    for (Node* star : stars_) {
        if (star) star->removeChildByName(kStarLightName);
    }
}

void ItemStarScared::update(float dt) {
    int s[3];
    if (!bar_ || !thresholds(s)) return;
    const float target = float(score) / float(s[2]) * 100;
    const float old = bar_->getPercent();
    // The fill only grows here: a score that drops leaves it where it is. The last step may pass
    // the target by less than one frame's growth.
    if (old >= target) return;
    if (target > 5 && tip_) tip_->setVisible(true);
    const float now = old + kFillPerSecond * dt;
    bar_->setPercent(now);
    if (tip_) tip_->setPositionX(float(int(now / 100 * bar_->getContentSize().width + 2)));
    for (int i = 0; i < 3; ++i) {
        const float at = float(s[i]) / float(s[2]) * 100;
        // The lower end is excluded and the upper end included, so a mark the fill stops on
        // exactly is not lit again in the next frame. With thresholds 1000, 2000 and 4000 the
        // marks are 25, 50 and 100; a step from 24.9 to 25.2 lights the first star. One long frame
        // can light several.
        if (!(at > old && at <= now)) continue;
        playScreenEffect(kStarSound);
        if (stars_[i]) {
            const std::string layout = getEncEnterBothId(kStarLightEntry);
            Node* light = Layouts::createNode(layout);
            light->setPosition(Vec2(21, 18));
            stars_[i]->addChild(light, 0, kStarLightName);
            Timeline* timeline = Layouts::createTimeline(layout);
            light->runAction(timeline);
            timeline->gotoFrameAndPlay(0, kStarLightFrames, false);
        }
        // The maximum keeps a higher count that LargeEndStars may have set before the fill got
        // here.
        starsCount = std::max(starsCount, i + 1);
    }
}
