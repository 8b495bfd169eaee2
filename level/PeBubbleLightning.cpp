/*
 * Plays the lightning booster's effects. Creating the layer starts its sound and opening
 * animation; each strike then adds a flash node and a separate, pictureless node whose action
 * sequence jolts the board's tile container. Strikes share that container, reached through the
 * board's static instance, while the flash and shake nodes are children of this layer and remove
 * themselves.
 */
#include "level/PeBubbleLightning.h"

#include <string>
#include <vector>

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "level/DirtyMahjongSerialize.h"

using namespace engine;

namespace {

constexpr const char* kOpenSound = "aab_thi_dhtml";
constexpr const char* kStrikeSound = "aab_tex_collection";
constexpr int kOpenFrames = 20;
constexpr int kStrikeFrames = 33;
// 33 frames at 60 a second make 0.55 s, so at that rate the flash goes as its animation ends.
constexpr double kStrikeLife = 0.55;
constexpr double kJoltTime = 1.0 / 12;
// Jolts move the container to a random offset of -10 .. 9 on each axis.
constexpr int kJoltRange = 20;

// Looked up anew at each jolt rather than captured once, so a shake that finds no board does
// nothing.
Node* tileContainer() {
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
    return board ? board->tileContainer : nullptr;
}

}  // namespace

PeBubbleLightning* PeBubbleLightning::create() { return createObject<PeBubbleLightning>(); }

bool PeBubbleLightning::init() {
    if (!Layer::init()) return false;
    playScreenEffect(kOpenSound);
    const std::string file = getEncEnterBothId(kLayoutEntry);
    layout = Layouts::createNode(file);
    addChild(layout);
    layout->setPositionY(Stick_18_9() ? 80.0f : 0.0f);
    timeline = Layouts::createTimeline(file);
    layout->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kOpenFrames, false);
    return true;
}

void PeBubbleLightning::showFound(Vec2 position) {
    const std::string file = getEncEnterBothId(kStrikeLayoutEntry);
    Node* strike = Layouts::createNode(file);
    strike->setPosition(position);
    addChild(strike);
    playScreenEffect(kStrikeSound);
    Timeline* strikeTimeline = Layouts::createTimeline(file);
    strike->runAction(strikeTimeline);
    strikeTimeline->gotoFrameAndPlay(0, kStrikeFrames, false);
    strike->runAction(Sequence::create(DelayTime::create(kStrikeLife), RemoveSelf::create()));

    // Every jolt stops the running move first, so a later strike's shake takes
    // over the container from an earlier one.
    std::vector<FiniteTimeAction*> steps;
    auto jolt = CallFunc::create([] {
        Node* container = tileContainer();
        if (!container) return;
        container->stopAllActions();
        // The target is absolute, so offsets never add up from jolt to jolt: a draw of 37 gives 37
        // % 20 - 10 = 7.
        const int dx = platform::rand() % kJoltRange - kJoltRange / 2;
        const int dy = platform::rand() % kJoltRange - kJoltRange / 2;
        container->runAction(MoveTo::create(kJoltTime, Vec2(float(dx), float(dy))));
    });
    for (int i = 0; i < kShakeJolts; ++i) {
        steps.push_back(DelayTime::create(kJoltTime));
        steps.push_back(jolt->clone());
    }
    // The last jolt gets its 1/12 s too before the reset, so the whole shake lasts 31 / 12, about
    // 2.58 s.
    steps.push_back(DelayTime::create(kJoltTime));
    steps.push_back(CallFunc::create([] {
        Node* container = tileContainer();
        if (!container) return;
        container->stopAllActions();
        container->setPosition(Vec2(0, 0));
    }));
    steps.push_back(RemoveSelf::create());
    // The sequence needs a node of its own: on the container, the first jolt's stopAllActions
    // would end it, and the flash node is removed long before the shake is over.
    Node* shake = Node::create();
    addChild(shake);
    shake->runAction(Sequence::create(steps));
}
