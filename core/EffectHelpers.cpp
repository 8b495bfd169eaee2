/*
 * Plays short-lived visual effects by hanging new nodes under a caller's parent and letting an
 * action sequence or the particle system's own auto-removal take them away again. Nothing is
 * remembered between calls, so effects can overlap freely. The point helpers are plain arithmetic
 * on their arguments.
 */
#include "core/EffectHelpers.h"

#include <algorithm>
#include <memory>

#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/MotionStreak.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/Timeline.h"

using namespace engine;

namespace {
constexpr float kFramesPerSecond = 60.0f;
}

// The removal runs as a second action beside the timeline, so it depends on the frame count and
// not on the timeline's real length: 90 frames give 1.5 s. A negative count is treated as 0. The
// parent owns the node, so the returned pointer is good only until that removal.
Node* WinterTimelineEffect(Node* parent, const std::string& layoutFile, Vec2 position, int frames) {
    if (!parent) return nullptr;
    Node* node = Layouts::createNode(layoutFile);
    node->setPosition(position);
    parent->addChild(node);
    Timeline* timeline = Layouts::createTimeline(layoutFile);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, std::max(frames, 0), false);
    node->runAction(Sequence::create(DelayTime::create(std::max(frames, 0) / kFramesPerSecond), RemoveSelf::create()));
    return node;
}

ParticleSystem* addParticleMoving(Node* parent, const char* plistFile, Vec2 position, Vec2 anchor, float scale) {
    if (!parent || !plistFile) return nullptr;
    ParticleSystem* ps = ParticleSystem::create(plistFile);
    if (!ps) return nullptr;
    ps->setAnchorPoint(anchor);
    ps->setPosition(position);
    ps->setScale(scale);
    ps->setAutoRemoveOnFinish(true);
    parent->addChild(ps);
    return ps;
}

// From (0,0) to (10,0) with side 0.5 and along 0.5, d is (10,0) and the result (5,0) + (0,-5) =
// (5,-5). Equal end points give from itself.
Vec2 getBlowPoint(Vec2 from, Vec2 to, float side, float along) {
    const Vec2 d = to - from;
    // d turned by -90 degrees has the same length as d, so it carries side * |d|.
    return from + d * along + Vec2(d.y, -d.x) * side;
}

// The mirror image of getBlowPoint: the same numbers give (5,5).
Vec2 getMexicoPointUp(Vec2 from, Vec2 to, float side, float along) {
    const Vec2 d = to - from;
    return from + d * along + Vec2(-d.y, d.x) * side;
}

// The wait sits on its own node, so stopping the parent's actions does not cancel it, while
// removing the parent's children does.
void runDelayBrussels(Node* parent, CallFunc* func, float delay) {
    if (!parent) return;
    Node* holder = Node::create();
    parent->addChild(holder);
    holder->runAction(Sequence::create(DelayTime::create(std::max(delay, 0.0f)), func, RemoveSelf::create()));
}

namespace {
constexpr float kStreakFade = 0.3f;
}

void HighShowMotionStreak(Node* parent, Vec2 position, Action* move) {
    if (!parent) return;
    MotionStreak* streak = MotionStreak::create(kStreakFade, 5, 50, Color3B::WHITE, "enclosing/film/fiel_kitchen.png");
    if (streak) {
        streak->setBlendFunc(BlendFunc::ADDITIVE);
        streak->setPosition(position);
        parent->addChild(streak);
        // The streak follows the move, lets its trail fade out, and goes away, so
        // repeated effects do not pile up streaks on the parent. The trails below
        // remove themselves when their emission is over.
        auto* finite = dynamic_cast<FiniteTimeAction*>(move);
        // A sequence takes only finite actions, hence the cast before chaining the fade and the
        // removal.
        if (finite)
            streak->runAction(Sequence::create(finite, DelayTime::create(kStreakFade), RemoveSelf::create()));
        else if (move)
            streak->runAction(move);
    }
    for (const char* file : {"raise/wind_city.plist", "raise/wind_six.plist"}) {
        ParticleSystem* ps = ParticleSystem::create(file);
        if (!ps) continue;
        ps->setPosition(position);
        ps->setAutoRemoveOnFinish(true);
        parent->addChild(ps);
        // The streak already runs move itself, and an action instance drives one target, so each
        // trail needs its own clone.
        if (move) ps->runAction(move->clone());
    }
}

void stopWheelAni(Node* node) {
    if (node) node->stopAllActions();
}

void showPropertyAni(Node* node, Timeline* timeline, int startFrame, int endFrame, int fromFrame) {
    if (!node || !timeline) return;
    // The timeline is kept alive until the waiting action is gone.
    timeline->retain();
    // Copies of the callback share this one retain; the last copy to go releases it.
    std::shared_ptr<Timeline> keep(timeline, [](Timeline* t) { t->release(); });
    auto play = CallFunc::create([node, keep, startFrame, endFrame]() {
        // A timeline already attached to a node is only restarted, not run a second time.
        if (!keep->getNode()) node->runAction(keep.get());
        keep->gotoFrameAndPlay(startFrame, endFrame, true);
    });
    // Start frame 120 seen from frame 60 waits 1 s; a start frame already passed waits 0.
    const float wait = std::max(0, startFrame - fromFrame) / kFramesPerSecond;
    node->runAction(Sequence::create(DelayTime::create(wait), play));
}

Vec2 getLinePosForward_onlyArchitectureIndex(Vec2 center, int index, int count, int spacing) {
    // Three items 100 apart get -100, 0 and 100. The halves are integer divisions, so an odd
    // spacing can shift the row by up to one unit.
    const int offset = spacing * index + spacing - spacing / 2 - (spacing * count) / 2;
    return Vec2(center.x + static_cast<float>(offset), center.y);
}

bool isDocumentVillaFirst() { return true; }
