#include "sales/DoormatSaleIcon.h"

#include <functional>
#include <utility>

#include "core/PopupKit.h"
#include "engine/Action.h"
#include "engine/Particles.h"
#include "sales/LayerMagicalPractise.h"

using namespace engine;

namespace {

constexpr int kLastFrame = 180;

// Runs a call on every frame after the actions started before it, so that a node
// an earlier timeline moves is read where that timeline put it in the same frame.
class EveryFrameAfter : public Action {
public:
    static EveryFrameAfter* create(std::function<void()> call) {
        auto* a = new EveryFrameAfter();
        a->call_ = std::move(call);
        a->autorelease();
        return a;
    }
    EveryFrameAfter* clone() const override { return create(call_); }
    bool isDone() const override { return false; }
    void step(double) override {
        if (call_) call_();
    }
    double timeLeft() const override { return -1; }
    const char* kindName() const override { return "EveryFrameAfter"; }

private:
    std::function<void()> call_;
};

}  // namespace

DoormatSaleIcon* DoormatSaleIcon::create() { return createObject<DoormatSaleIcon>(); }

bool DoormatSaleIcon::init() { return Node::init(); }

DoormatSaleIcon::~DoormatSaleIcon() { unschedule(&DoormatSaleIcon::CascadingTime); }

int DoormatSaleIcon::leftTime() const { return LayerMagicalPractise::TriangulationLeftTime(); }

void DoormatSaleIcon::setRootThan(Node* iconNode, Node* homeScene) {
    if (!bind(iconNode, homeScene, kTimelineEntry, kLastFrame, "TreasureWheelIcon")) return;
    sparkleAnchor_ = hold(childByEntry(iconButton(), kSparkleAnchorEntry));
    DeskDisplay();
    unschedule(&DoormatSaleIcon::CascadingTime);
    schedule(&DoormatSaleIcon::CascadingTime, kTick);
    sparkle_ = nullptr;
    if (Node* holder = childByEntry(iconButton(), kSparkleHolderEntry)) {
        if ((sparkle_ = hold(ParticleSystem::create(kSparkleFile)))) holder->addChild(sparkle_);
    }
    // The frame's ticks run before its actions: the icon's timeline moves the
    // anchor after CascadingTime, so the sparkle follows again once it has moved.
    stopActionByTag(kFollowTag);
    Action* follow = EveryFrameAfter::create([this] { followAnchor(); });
    follow->setTag(kFollowTag);
    runAction(follow);
}

void DoormatSaleIcon::followAnchor() {
    if (!sparkle_ || !sparkleAnchor_) return;
    sparkle_->setPosition(sparkleAnchor_->getPosition());
    sparkle_->setVisible(sparkleAnchor_->isVisible());
}

void DoormatSaleIcon::CascadingTime(float) {
    followAnchor();
    DeskDisplay();
}
