#include "events/TicketEventIcons.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "sales/HeldNodes.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56, kLabelHolder = 18, kBadge = 186, kLook = 173, kCaptionText = 2318, kCaptionImage = 2319;
constexpr int kCaptionRow = 13;  // of "tavix_sales.csv"
constexpr int kWindow = 86400;
constexpr int kPerSpin = 10;

int expressLeft() { return BenefitJumperTreasureExpress::loadedEndTime() - getLoopSecs(); }
int wheelLeft() { return LayerInnerWheel::loadedEndTime() - getLoopSecs(); }
int expressTickets() { return BenefitJumperTreasureExpress::tickets(); }
int wheelTickets() { return getDefaultCall(LayerInnerWheel::kTicketsKey, 10); }
Node* createExpress() { return BenefitJumperTreasureExpress::create(); }
Node* createWheel() { return LayerInnerWheel::create(); }

const TicketEventIcon::Kind kExpressKind{TreasureClothIcon::kAnchorEntry,
                                         423,
                                         "TreasureExpressIcon",
                                         &expressLeft,
                                         &expressTickets,
                                         &createExpress,
                                         BenefitJumperTreasureExpress::kNameEntry,
                                         false};
const TicketEventIcon::Kind kWheelKind{
    WishWheelAloud::kAnchorEntry, 2313, "WishWheelIcon", &wheelLeft, &wheelTickets, &createWheel,
    LayerInnerWheel::kNameEntry,  true};

bool inWindow(int left) { return left >= 1 && left <= kWindow; }

}  // namespace

TicketEventIcon::~TicketEventIcon() {
    unschedule(&TicketEventIcon::CascadingTime);
    release();
}

void TicketEventIcon::release() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(countdown_);
    releaseAndClear(badge_);
    releaseAndClear(badgeLabel_);
    releaseAndClear(captionText_);
    releaseAndClear(captionImage_);
    releaseAndClear(anchor_);
    timeline_ = nullptr;
}

void TicketEventIcon::setRootThan(Node* anchor, Node* parent) {
    if (!anchor || !parent) {
        log("%s::setRootThan: no %s to bind to", typeName(), anchor ? "parent" : "anchor");
        return;
    }
    release();
    anchor_ = retained(anchor);
    anchor_->setVisible(inWindow(kind_.leftTime()));
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kind_.timelineEntry));
    anchor_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, 0, false);
    if (!getParent()) parent->addChild(this, 0, kind_.name);

    button_ =
        retained(wirePopupButton(childByEntry(anchor_, kButton), [this](Ref* sender, ui::Widget::TouchEventType type) {
            onButtonHeight(sender, type);
        }));
    countdown_ = retained(textChild(childByEntry(button_, kLabelHolder)));
    badge_ = retained(childByEntry(button_, kBadge));
    badgeLabel_ = retained(textChild(badge_));
    if (kind_.animated) {
        Node* look = childByEntry(button_, kLook);
        captionText_ = retained(childByEntry(look, kCaptionText));
        captionImage_ = retained(childByEntry(look, kCaptionImage));
        if (auto* text = dynamic_cast<ui::Text*>(captionText_))
            setDropString(text, UnluckyPackage::getString("tavix_sales.csv", kCaptionRow));
    }
    DeskDisplay();
    unschedule(&TicketEventIcon::CascadingTime);
    schedule(&TicketEventIcon::CascadingTime, 1.0f);
}

void TicketEventIcon::DeskDisplay() {
    if (!anchor_) return;
    const int left = kind_.leftTime();
    const bool open = inWindow(left);
    anchor_->setVisible(open);
    if (open && countdown_) setDropString(countdown_, RankTimeString(left));
    if (kind_.animated) {
        if (captionText_) captionText_->setVisible(BoundsSelectLang() != 0);
        if (captionImage_) captionImage_->setVisible(BoundsSelectLang() == 0);
    }
    const int t = kind_.tickets();
    if (t >= kPerSpin) {
        if (badge_) badge_->setVisible(true);
        if (badgeLabel_) setDropString(badgeLabel_, std::to_string(t / kPerSpin));
        if (kind_.animated && timeline_ && timeline_->getCurrentFrame() == 0) timeline_->gotoFrameAndPlay(1, 120, true);
    } else {
        if (badge_) badge_->setVisible(false);
        if (kind_.animated) {
            if (captionText_) captionText_->setVisible(false);
            if (timeline_ && timeline_->getCurrentFrame() != 0) timeline_->gotoFrameAndPause(0);
        }
    }
}

void TicketEventIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    Node* parent = getParent();
    if (!parent) return;
    const std::string name = getEncEnterBothId(kind_.layerNameEntry);
    if (parent->getChildByName(name)) return;
    if (Node* layer = kind_.createLayer()) parent->addChild(layer, 0, name);
}

TreasureClothIcon* TreasureClothIcon::create() { return createObject<TreasureClothIcon>(); }
TreasureClothIcon::TreasureClothIcon() : TicketEventIcon(kExpressKind) {}

WishWheelAloud* WishWheelAloud::create() { return createObject<WishWheelAloud>(); }
WishWheelAloud::WishWheelAloud() : TicketEventIcon(kWheelKind) {}
