/*
 * Keeps a combo step that matches raise and a timer lets fall. setRootThan binds the layout's
 * nodes and creates the timer; after that each match goes through tryAddDaughter, which sets step
 * and drainTime and fills the timer. The end of the fill refreshes the pictures and starts
 * progressSqlBack, whose own end puts the meter back to step 1. Both phases are actions on the
 * timer, so a new match cancels a pending fall by stopping them.
 */
#include "level/heightBig.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {

// A match at step 1 adds this much fill; at 100 the meter reaches step 2.
constexpr float kFillPerMatch = 70;
// At step 1 the timer drains 100 % in this time.
constexpr float kStepOneFullDrain = 15;
constexpr double kFillTime = 0.2;
constexpr float kNeedleZOrder = 10;
// A full timer is one whole turn of 360 degrees; a fill of 70 turns the needle to 252.
constexpr float kDegreesPerPercent = 3.6f;
constexpr const char* kStepSoundFormat = "scorebar_%d";
constexpr const char* kFallSound = "combo_meter_decreasing";
const std::string kLabelPrefix = "Text";

// The number that follows prefix in name, written as std::to_string writes it
// (digits only, no leading zero), of at most two digits (the steps go to 10);
// -1 for any other name.
int numberAfter(const std::string& name, const std::string& prefix) {
    static_assert(heightBig::kSteps <= 99, "step numbers of more than two digits");
    const size_t at = prefix.size();
    if (name.size() <= at || name.size() > at + 2 || name.compare(0, at, prefix) != 0) return -1;
    // A lone "0" passes, as the first picture needs it, while "Text01" is refused.
    if (name[at] == '0' && name.size() > at + 1) return -1;
    int value = 0;
    for (size_t i = at; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        value = value * 10 + (name[i] - '0');
    }
    return value;
}

}  // namespace

heightBig* heightBig::create() { return createObject<heightBig>(); }

float heightBig::drainTimeOf(int s) {
    if (s <= 2) return 15;
    if (s == 3) return 6;
    if (s <= 6) return 4.5f;
    if (s <= 9) return 3.5f;
    return 2;
}

void heightBig::setRootThan(Node* rootNode, Node* parent) {
    root = rootNode;
    // Without its node the meter still counts steps, so matches still pay.
    if (parent && !getParent()) parent->addChild(this, 0, getEncEnterBothId(kNodeNameEntry));
    if (!root) return;
    // Only visibility depends on the level; the binding below is done either way.
    root->setVisible(LevelPennypenceCorner::level() >= kFirstShownLevel);
    const std::string layout = getEncEnterBothId(kLayoutEntry);
    Timeline* timeline = Layouts::createTimeline(layout);
    root->runAction(timeline);
    timeline->gotoFrameAndPause(0);

    // The place node only lends its position to the timer created below, so it stays hidden.
    Node* place = childByEntry(root, kTimerPlaceEntry);
    if (place) place->setVisible(false);
    needle = childByEntry(root, kNeedleEntry);
    if (needle) {
        needle->setVisible(false);
        needle->setLocalZOrder(int(kNeedleZOrder));
    }
    // One pass over the children finds every step's label ("Text1" .. "Text10")
    // and picture (the prefix, then "0" .. "9"): the first child of each name,
    // as getChildByName finds it.
    const std::string& picturePrefix = getEncEnterBothId(kStepPictureEntry);
    // The search below takes a child only into an empty slot, so slots left from an earlier
    // binding would keep their old nodes.
    labels.fill(nullptr);
    pictures.fill(nullptr);
    for (Node* child : root->getChildren()) {
        const int label = numberAfter(child->getName(), kLabelPrefix);
        // Labels count from 1 and pictures from 0, so "Text3" and picture "2" share index 2, which
        // is step 3.
        if (label >= 1 && label <= kSteps && !labels[size_t(label - 1)]) labels[size_t(label - 1)] = child;
        const int picture = numberAfter(child->getName(), picturePrefix);
        if (picture >= 0 && picture < kSteps && !pictures[size_t(picture)]) pictures[size_t(picture)] = child;
    }
    for (int i = 0; i < kSteps; ++i) {
        if (labels[size_t(i)]) labels[size_t(i)]->setVisible(false);
        if (pictures[size_t(i)]) pictures[size_t(i)]->setVisible(false);
    }
    timer = ProgressTimer::create(Sprite::createWithSpriteFrameName(kTimerSprite));
    timer->setType(ProgressTimer::Type::RADIAL);
    if (place) timer->setPosition(place->getPosition());
    timer->setPercentage(0);
    root->addChild(timer);

    drainTime = 0;
    // Set before DeskDisplay, which reads step to choose what to show.
    step = 1;
    DeskDisplay();
}

// An interrupted pop can leave a node at another scale, so scale and actions are reset first.
// makeAction is called per node because one action object can't drive two nodes. Steps outside
// 1..10 are ignored.
template <typename MakeAction>
void heightBig::runOnStep(int s, MakeAction makeAction) {
    if (s < 1 || s > kSteps) return;
    Node* nodes[2] = {labels[size_t(s - 1)], pictures[size_t(s - 1)]};
    for (Node* node : nodes) {
        if (!node) continue;
        node->setScale(1);
        node->stopAllActions();
        node->runAction(makeAction());
    }
}

int heightBig::tryAddDaughter() {
    float fill = 0;
    if (step == 1) {
        // From empty, one match fills to 70, which drains in 10.5 s. A second match that finds at
        // least 30 left reaches 100 and step 2 with the full 15 s; one that finds 20 left stays at
        // step 1 with 90 and 13.5 s.
        fill = (timer ? timer->getPercentage() : 0) + kFillPerMatch;
        if (fill >= 100) {
            step = 2;
            fill = 100;
        }
        drainTime = fill / 100 * kStepOneFullDrain;
    } else {
        // At step 10 next stays 10: the match refills the timer for another 2 s and pops the same
        // picture again.
        const int next = std::min(step + 1, kSteps);
        drainTime = drainTimeOf(next);
        runOnStep(next - 1, [] { return Sequence::create(ScaleTo::create(0.1, 1.1f), Hide::create()); });
        runOnStep(next, [] {
            return Sequence::create(ScaleTo::create(0.1, 1.1f), Show::create(), ScaleTo::create(0.1, 0.9f),
                                    ScaleTo::create(0.1, 1.0f));
        });
        step = next;
        fill = 100;
    }
    // The two combo sounds play once: the match's own step sound follows at once.
    char sound[32];
    std::snprintf(sound, sizeof sound, kStepSoundFormat, step);
    playScreenEffect(sound);

    if (timer) {
        // Also drops the running drain with its closing callback, which would otherwise send the
        // raised step back to 1.
        timer->stopAllActions();
        timer->runAction(Sequence::create(ProgressTo::create(kFillTime, fill), CallFunc::create([this] {
                                              DeskDisplay();
                                              progressSqlBack();
                                          })));
    }
    if (needle) {
        const float angle = fill * kDegreesPerPercent;
        needle->stopAllActions();
        needle->setVisible(true);
        // Fills and drains over the same times as the timer, so the two agree; turning back by the
        // same angle ends at 0, where the needle hides.
        needle->runAction(Sequence::create(RotateTo::create(kFillTime, angle),
                                           RotateBy::create(double(drainTime), -angle), Hide::create()));
    }
    return step;
}

// Runs at the end of the fill, so the percentage read here is the one drainTime was worked out
// for.
void heightBig::progressSqlBack() {
    if (!timer) return;
    timer->runAction(Sequence::create(
        ProgressFromTo::create(double(drainTime), timer->getPercentage(), 0), CallFunc::create([this] {
            timer->setPercentage(0);
            // The old step's nodes must be hidden before step is overwritten below, or they would
            // stay on screen beside step 1. The fall goes straight to 1 from whatever step was
            // reached.
            if (step != 1) runOnStep(step, [] { return Sequence::create(ScaleTo::create(0.2, 1.1f), Hide::create()); });
            runOnStep(1, [] {
                return Sequence::create(ScaleTo::create(0.2, 1.1f), Show::create(), ScaleTo::create(0.1, 1.0f));
            });
            step = 1;
            playScreenEffect(kFallSound);
        })));
}

void heightBig::DeskDisplay() {
    for (int i = 0; i < kSteps; ++i) {
        const bool shown = i + 1 == step;
        if (labels[size_t(i)]) labels[size_t(i)]->setVisible(shown);
        if (pictures[size_t(i)]) pictures[size_t(i)]->setVisible(shown);
    }
}
