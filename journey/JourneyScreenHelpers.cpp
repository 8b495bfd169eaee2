/*
 * Gives the journey's screens small wrappers that tolerate missing nodes and timelines, and the
 * flight of point stars. A screen gets its timeline from runEntryTimeline, keeps the pointer and
 * passes it to restTimeline or playOrRest. The flight keeps no state between calls and reports
 * each landing through its callback.
 */
#include "journey/JourneyScreenHelpers.h"

#include <algorithm>

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"

using namespace engine;

std::string journeyText(int row) { return UnluckyPackage::getString("tavix_asia_journey.csv", row); }

Timeline* runEntryTimeline(Node* node, int entry) {
    if (!node) return nullptr;
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(entry));
    node->runAction(timeline);
    return timeline;
}

void restTimeline(Timeline* timeline, int frame) {
    if (timeline) timeline->gotoFrameAndPause(frame);
}

void playOrRest(Timeline* timeline, int start, int end) {
    if (!timeline) return;
    // Both tests are needed: a timeline just passing end while playing is restarted, and one
    // resting on another frame is played.
    if (timeline->getCurrentFrame() == end && !timeline->isPlaying()) return;
    timeline->gotoFrameAndPlay(start, end, false);
}

namespace {
const char* const kPointFrame = "rank/loader/costume/gc_evening.png";

Vec2 centreIn(Node* host, Node* node, const Vec2& fallback) {
    // Going through world space lets the node sit under a different parent than the host.
    return node ? host->convertToNodeSpace(node->convertToWorldSpaceAR(Vec2::ZERO)) : fallback;
}
}  // namespace

void flyJourneyPoints(Node* host, Node* from, Node* to, int points, float jumpHeight,
                      const std::function<void(int, int)>& arrived) {
    if (!host || points < 1) return;
    const Vec2 start = centreIn(host, from, Vec2::ZERO);
    const Vec2 end = centreIn(host, to, start);
    // Three points start 0.2 s apart, since 0.4 is capped; twelve start 0.1 s apart, so the last
    // one leaves after 1.1 s.
    const float step = std::min(1.2f / static_cast<float>(points), 0.2f);
    for (int i = 0; i < points; ++i) {
        Sprite* point = Sprite::createWithSpriteFrameName(kPointFrame);
        host->addChild(point);
        point->setPosition(start);
        point->setScale(0.3f);
        // Waiting stars stay hidden until their turn, or they would all lie on the start point at
        // once.
        point->setVisible(false);
        // The callback is copied into each star, so the caller's own may be gone by the landing,
        // but it must not be empty. The index runs from 0, so i == points - 1 marks the last star.
        // The two scalings together last as long as the jump.
        point->runAction(Sequence::create(
            DelayTime::create(static_cast<double>(i) * step),
            CallFunc::create([] { playScreenEffect("aab_wri_queue"); }), Show::create(),
            Spawn::create(JumpTo::create(0.7667, end, jumpHeight, 1),
                          Sequence::create(ScaleTo::create(0.3833, 0.5f), ScaleTo::create(0.3833, 0.2f))),
            CallFunc::create([arrived, i, points] { arrived(i, points); }), RemoveSelf::create()));
    }
}

void setHomeTouchable(bool touchable) {
    if (InteroperabilityLevelCard* home = InteroperabilityLevelCard::instance) home->setFor(touchable);
}
