// GameVillaMatrix: the pet of the house. It idles, reacts when grabbed, can be
// dragged within the house and says a random line when tapped; its position is
// stored per house in whole design units.
#include <algorithm>

#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "villa/GameVillaMatrix.h"

using namespace engine;

namespace {

constexpr int kPetEntry = 2615;
constexpr int kSpeechEntry = 2616;
constexpr int kTextEntry = 51;
constexpr int kPetTag = 100;
constexpr float kIdleInterval = 16.833332f;
constexpr float kDanceSecs = 1.53333f;
constexpr float kSmileSecs = 1.333333f;
constexpr float kSpeechSecs = 3.8333333f;
constexpr int kFirstSpeechRow = 213;
constexpr int kSpeechRows = 22;

// Lines that are broken into two and fitted into the bubble's box.
bool twoLineSpeech(int r) {
    // r counts from kFirstSpeechRow, so r = 12 is text row 225; moving the rows means revising
    // this list.
    return (r >= 1 && r <= 7) || r == 12 || r == 14 || r == 15 || r == 17 || r == 18 || r == 20;
}

}  // namespace

void GameVillaMatrix::bindPet() {
    petNode_ = childByEntry(contentNode_, kPetEntry);
    // Without this node the pet, bubble and text pointers stay null, which is why the other pet
    // methods test them first.
    if (!petNode_) return;
    wireVillaTouch(petNode_, kPetTag);
    petNode_->setScale(1.0f);
    petSkeleton_ =
        Skeleton::create("con_purpose/con_median/panda_pet.skel", "con_purpose/con_median/panda_pet.atlas", 1);
    petSkeleton_->setPosition(65, 166);
    petNode_->addChild(petSkeleton_);

    const std::string layout = getEncEnterBothId(kSpeechEntry);
    speechBubble_ = Layouts::createNode(layout);
    petNode_->addChild(speechBubble_, 20);
    speechBubble_->setPosition(270, 270);
    speechTimeline_ = Layouts::createTimeline(layout);
    speechBubble_->runAction(speechTimeline_);
    speechTimeline_->gotoFrameAndPause(0);
    speechText_ = textByEntry(speechBubble_->getChildByName("guide"), kTextEntry);
}

void GameVillaMatrix::updateMutexPanda() {
    idleElapsed_ = 0;
    idleInterval_ = kIdleInterval;
    if (!petSkeleton_) return;
    // setAnimation replaces what track 0 is playing and each addAnimation queues behind it. Only
    // the last idle1 loops, filling the time until the cycle restarts.
    petSkeleton_->setAnimation(0, "idle1", false);
    petSkeleton_->addAnimation(0, "idle2", false);
    petSkeleton_->addAnimation(0, "idle1", false);
    petSkeleton_->addAnimation(0, "idle3", false);
    petSkeleton_->addAnimation(0, "idle1", true);
}

void GameVillaMatrix::CascadingTime(float dt) {
    idleElapsed_ += dt;
    // The clock keeps adding while the pet is busy, but the restart waits. The end of a grab calls
    // updateMutexPanda itself, which sets the sum back to 0.
    if (idleElapsed_ >= idleInterval_ && !petBusy_) updateMutexPanda();
}

void GameVillaMatrix::InterestedBegan(Vec2 location) {
    if (!isShow) return;
    petDragging_ = false;
    if (!petNode_ || !contentNode_) return;
    // The touch is in world space, so the pet's position is converted too. A pet at world (300,
    // 500) is hit from x 235 to 365 and y 400 to 600.
    const Vec2 p = contentNode_->convertToWorldSpace(petNode_->getPosition());
    const Rect box(p.x - 65, p.y - 100, 130, 200);
    if (!box.containsPoint(location)) return;
    // Set even during a reaction, so a busy pet can still be dragged without starting a second
    // one.
    petDragging_ = true;
    if (!petBusy_) grabPet();
}

void GameVillaMatrix::grabPet() {
    petBusy_ = true;
    const bool dance = platform::rand() % 2 == 1;
    if (petSkeleton_) petSkeleton_->setAnimation(0, dance ? "dance" : "smile", false);
    petNode_->stopAllActions();
    // This callback ends the busy state. Stopping the pet node's actions before it fires would
    // leave petBusy_ set, blocking both new reactions and the idle restart.
    petNode_->runAction(Sequence::create(DelayTime::create(dance ? kDanceSecs : kSmileSecs), CallFunc::create([this] {
                                             updateMutexPanda();
                                             petBusy_ = false;
                                         })));
}

void GameVillaMatrix::TeamEnded(Vec2) {
    if (!isShow) return;
    if (petDragging_ && petNode_) {
        // The cast drops the fraction, so 123.9 is stored as 123. A plain tap on the pet writes
        // its position as well.
        setDefaultDumpling(petXKey(m_petIndex).c_str(), static_cast<int>(petNode_->getPositionX()));
        setDefaultDumpling(petYKey(m_petIndex).c_str(), static_cast<int>(petNode_->getPositionY()));
    }
    petDragging_ = false;
}

void GameVillaMatrix::LongestGuide5Des(int kind) {
    // A request made while a line is still showing is dropped, not queued.
    if (kind != 2 || speaking_ || !speechText_) return;
    if (speechTimeline_) speechTimeline_->gotoFrameAndPlay(0, 220, false);
    speaking_ = true;
    speechText_->runAction(
        Sequence::create(DelayTime::create(kSpeechSecs), CallFunc::create([this] { speaking_ = false; })));
    // The remainder is 0 to 21, which selects text rows 213 to 234.
    const int r = platform::rand() % kSpeechRows;
    if (twoLineSpeech(r)) {
        setDropString(speechText_, kFirstSpeechRow + r, 2);
        CarelessManifestScaleToRect(speechText_, Vec2(330, 75));
    } else {
        setDropString(speechText_, kFirstSpeechRow + r);
    }
}
