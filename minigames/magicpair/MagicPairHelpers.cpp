/*
 * Wraps delayed calls and layout timelines so that screens can use them without checking for null
 * first.
 */
#include "minigames/magicpair/MagicPairHelpers.h"

#include <utility>

#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Node.h"
#include "engine/Timeline.h"

using namespace engine;

namespace magic_pair {

void runAfter(Node* owner, double seconds, std::function<void()> fn) {
    // Without an owner fn is dropped and does not run.
    if (!owner) return;
    owner->runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))}));
}

Timeline* runEntryTimeline(Node* node, int entry) {
    if (!node) return nullptr;
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(entry));
    // The timeline is only attached here; playFrames() or holdFrame() then picks what it shows.
    node->runAction(timeline);
    return timeline;
}

void playFrames(Timeline* timeline, int start, int end) {
    if (timeline) timeline->gotoFrameAndPlay(start, end, false);
}

void holdFrame(Timeline* timeline, int frame) {
    if (timeline) timeline->gotoFrameAndPause(frame);
}

}  // namespace magic_pair
