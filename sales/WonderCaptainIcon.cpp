#include "sales/WonderCaptainIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "sales/HeldNodes.h"
#include "sales/LayerThoseDeals.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kLabelHolder = 18;
constexpr int kLightHolder = 131;
constexpr int kLoopEnd = 90;
constexpr const char* kLightSkeleton = "con_purpose/con_washroom/wonder_deals_light.skel";
constexpr const char* kLightAtlas = "con_purpose/con_washroom/wonder_deals_light.atlas";

}  // namespace

WonderCaptainIcon* WonderCaptainIcon::create() { return createObject<WonderCaptainIcon>(); }

bool WonderCaptainIcon::init() { return Node::init(); }

WonderCaptainIcon::~WonderCaptainIcon() {
    unschedule(&WonderCaptainIcon::CascadingTime);
    releaseBound();
}

void WonderCaptainIcon::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(timeText_);
    releaseAndClear(anchor_);
}

void WonderCaptainIcon::setRootThan(Node* anchor, Node* parent) {
    if (!anchor || !parent) {
        log("WonderCaptainIcon::setRootThan: no %s to bind to", anchor ? "parent" : "anchor");
        return;
    }
    releaseBound();
    anchor_ = retained(anchor);
    anchor_->setVisible(LayerThoseDeals::running());
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    anchor_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kLoopEnd, true);
    if (!getParent()) parent->addChild(this, 0, "WonderDealsIcon");

    button_ =
        retained(wirePopupButton(childByEntry(anchor_, kButton), [this](Ref* sender, ui::Widget::TouchEventType type) {
            onButtonHeight(sender, type);
        }));
    timeText_ = retained(textChild(childByEntry(button_, kLabelHolder)));
    if (Node* holder = childByEntry(button_, kLightHolder)) {
        if (Skeleton* light = Skeleton::create(kLightSkeleton, kLightAtlas, 1.0f)) {
            light->setPosition(Vec2::ZERO);
            holder->addChild(light, 0, "light");
            light->setAnimation(0, "animation", true);
        }
    }
    DeskDisplay();
    unschedule(&WonderCaptainIcon::CascadingTime);
    schedule(&WonderCaptainIcon::CascadingTime, 1.0f);
}

void WonderCaptainIcon::DeskDisplay() {
    if (!anchor_) return;
    const int left = LayerThoseDeals::TriangulationLeftTime();
    anchor_->setVisible(left > 0);
    if (left > 0 && timeText_) setDropString(timeText_, RankTimeString(left));
}

void WonderCaptainIcon::CascadingTime(float) { DeskDisplay(); }

void WonderCaptainIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    Node* parent = getParent();
    if (!parent) return;
    // One offer layer at a time: a second one below could claim the same deal.
    const std::string name = getEncEnterBothId(LayerThoseDeals::kNodeNameEntry);
    if (parent->getChildByName(name)) return;
    if (LayerThoseDeals* layer = LayerThoseDeals::create()) parent->addChild(layer, 0, name);
}
