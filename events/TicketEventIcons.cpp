/*
 * Drives the home scene icons of two ticket events with one shared class; a Kind record per event
 * supplies the nodes, the event data and the popup to open. setRootThan binds the icon to its
 * anchor and looks up the nodes, and DeskDisplay then sets visibility, countdown and badge from
 * the event. A press opens the event's layer on the icon's parent.
 */
#include "events/TicketEventIcons.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "level/TicketEvents.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56, kLabelHolder = 18, kBadge = 186, kLook = 173, kCaptionText = 2318, kCaptionImage = 2319;
constexpr int kCaptionRow = 13;  // of "tavix_sales.csv"

Node* createExpress() { return BenefitJumperTreasureExpress::create(); }
Node* createWheel() { return LayerInnerWheel::create(); }

// The last field is the animated flag: false here, so this icon has no caption and its timeline is
// not looped.
const TicketEventIcon::Kind kExpressKind{
    TreasureClothIcon::kAnchorEntry,          423,  "TreasureExpressIcon", &treasureExpressTicketEvent, &createExpress,
    BenefitJumperTreasureExpress::kNameEntry, false};
const TicketEventIcon::Kind kWheelKind{
    WishWheelAloud::kAnchorEntry, 2313, "WishWheelIcon", &wishWheelTicketEvent, &createWheel,
    LayerInnerWheel::kNameEntry,  true};

// The event's own time left is above 0 exactly while its window is open.
bool inWindow(int left) { return left > 0; }

}  // namespace

void TicketEventIcon::setRootThan(Node* anchor, Node* parent) {
    if (!bindAnchor(anchor, parent, kind_.name)) return;
    anchor->setVisible(inWindow(kind_.event().leftTime()));
    runTimeline(kind_.timelineEntry, 0, false);
    ui::Widget* button = wireButton(anchor, kButton);
    countdown_ = hold(textChild(childByEntry(button, kLabelHolder)));
    badge_ = hold(childByEntry(button, kBadge));
    badgeLabel_ = hold(textChild(badge_));
    // Cleared first, because a kind that is not animated never looks them up and DeskDisplay tests
    // them for null.
    captionText_ = nullptr;
    captionImage_ = nullptr;
    if (kind_.animated) {
        Node* look = childByEntry(button, kLook);
        captionText_ = hold(childByEntry(look, kCaptionText));
        captionImage_ = hold(childByEntry(look, kCaptionImage));
        if (auto* text = dynamic_cast<ui::Text*>(captionText_))
            setDropString(text, UnluckyPackage::getString("tavix_sales.csv", kCaptionRow));
    }
    // Needs the nodes held above, and gives the icon its right state before the first tick.
    DeskDisplay();
    tickEverySecond();
}

void TicketEventIcon::DeskDisplay() {
    Node* anchor = iconNode();
    if (!anchor) return;
    const TicketEventInfo& event = kind_.event();
    const int left = event.leftTime();
    const bool open = inWindow(left);
    anchor->setVisible(open);
    if (open && countdown_) setDropString(countdown_, RankTimeString(left));
    if (kind_.animated) {
        if (captionText_) captionText_->setVisible(BoundsSelectLang() != 0);
        if (captionImage_) captionImage_->setVisible(BoundsSelectLang() == 0);
    }
    const int t = event.tickets();
    if (t >= event.spinCost) {
        if (badge_) badge_->setVisible(true);
        // The badge counts affordable spins, not tickets: 7 tickets at a cost of 3 show 2.
        if (badgeLabel_) setDropString(badgeLabel_, std::to_string(t / event.spinCost));
        Timeline* timeline = iconTimeline();
        // Starts the loop only from rest at frame 0; otherwise every refresh would throw a running
        // animation back to its start.
        if (kind_.animated && timeline && timeline->getCurrentFrame() == 0) timeline->gotoFrameAndPlay(1, 120, true);
    } else {
        if (badge_) badge_->setVisible(false);
        if (kind_.animated) {
            // Overrides the visibility set by language above: without enough tickets for a spin
            // the caption text is hidden in every language.
            if (captionText_) captionText_->setVisible(false);
            Timeline* timeline = iconTimeline();
            // Returns to the rest frame once, which also lets the loop start again when tickets
            // suffice.
            if (timeline && timeline->getCurrentFrame() != 0) timeline->gotoFrameAndPause(0);
        }
    }
}

void TicketEventIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    Node* parent = getParent();
    if (!parent) return;
    const std::string name = getEncEnterBothId(kind_.layerNameEntry);
    // The layer's name marks it as open, so repeated presses do not stack a second one.
    if (parent->getChildByName(name)) return;
    if (Node* layer = kind_.createLayer()) parent->addChild(layer, 0, name);
}

TreasureClothIcon* TreasureClothIcon::create() { return createObject<TreasureClothIcon>(); }
TreasureClothIcon::TreasureClothIcon() : TicketEventIcon(kExpressKind) {}

WishWheelAloud* WishWheelAloud::create() { return createObject<WishWheelAloud>(); }
WishWheelAloud::WishWheelAloud() : TicketEventIcon(kWheelKind) {}
