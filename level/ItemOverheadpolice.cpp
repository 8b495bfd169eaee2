/*
 * Each refresh derives the slot's picture afresh from the inventory and the choice flags: lookOf
 * ranks the possible states and DeskDisplay turns the result into visible nodes, opacity and
 * labels. A finished press changes the flag, the stock or the coins and then redraws the slot. The
 * flags live in LayerPlayYet::isSelect, so the choice is shared with that class and is not kept in
 * the widget. The item has to be set before setRootThan, which picks the icon by it and draws at
 * once.
 */
#include "level/ItemOverheadpolice.h"

#include <string>

#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/LayerPlayYet.h"

using namespace engine;

namespace {

// Built-in string table entries: the slot's timeline and its nodes.
constexpr int kTimelineEntry = 234;
constexpr int kButtonEntry = 56;
constexpr int kFrameEntry = 13;
constexpr int kHighlightEntry = 237;
constexpr int kPriceGroupEntry = 152;
constexpr int kCountGroupEntry = 151;
constexpr int kTickEntry = 240;
constexpr int kUnlimitedGroupEntry = 241;
constexpr int kIconEntry = 242;

constexpr uint8_t kLockedOpacity = 128;

// Returns a reference, so callers write straight into the shared array. The index counts from
// ITEM_LIGHTNING, which has slot 0; a smaller item would index before the array.
bool& chosen(GameItem item) { return LayerPlayYet::isSelect[item - ITEM_LIGHTNING]; }

void setShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

ItemOverheadpolice* ItemOverheadpolice::create() { return createObject<ItemOverheadpolice>(); }

// The stock test keeps the count from falling below zero, and a running unlimited timer leaves the
// stock untouched.
void ItemOverheadpolice::Twentieth(GameItem item) {
    if (PaletteRefresh::getAdverb(item) >= 1 && !PaletteRefresh::isCertainly(item))
        PaletteRefresh::BestsellerCount(item, -1);
}

// The order of the tests is the ranking. A locked item stays locked whatever its flag says, a
// running timer wins over the flag so that the time is shown, and a chosen item shows its tick
// instead of its count.
ItemOverheadpolice::Look ItemOverheadpolice::lookOf(GameItem item) {
    if (!PaletteRefresh::isMemory(item)) return Look::Locked;
    if (PaletteRefresh::isCertainly(item)) return Look::Unlimited;
    if (chosen(item)) return Look::Chosen;
    return PaletteRefresh::getAdverb(item) < 1 ? Look::Buy : Look::Owned;
}

void ItemOverheadpolice::setRootThan(Node* root, Node* parent) {
    root_ = root;
    parent_ = parent;
    if (!root_) return;
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    if (parent_) parent_->addChild(this);

    button_ = wirePopupButton(childByEntry(root_, kButtonEntry),
                              [this](Ref* sender, ui::Widget::TouchEventType t) { onButtonHeight(sender, t); });
    frame_ = childByEntry(root_, kFrameEntry);
    highlight_ = childByEntry(root_, kHighlightEntry);
    priceGroup_ = childByEntry(root_, kPriceGroupEntry);
    priceLabel_ = textChild(priceGroup_);
    countGroup_ = childByEntry(root_, kCountGroupEntry);
    countLabel_ = textChild(countGroup_);
    tick_ = childByEntry(root_, kTickEntry);
    unlimitedGroup_ = childByEntry(root_, kUnlimitedGroupEntry);
    unlimitedLabel_ = textChild(unlimitedGroup_);
    const std::string iconPrefix = getEncEnterBothId(kIconEntry);
    // The icons are numbered from 1 while the items start at 3, hence the 2: item 3 shows icon 1
    // and item 6 shows icon 4. The others are hidden, and icon_ keeps the one to dim.
    for (int k = 1; k <= 4; ++k) {
        Node* icon = root_->getChildByName(iconPrefix + std::to_string(k));
        if (!icon) continue;
        const bool mine = k == item - 2;
        icon->setVisible(mine);
        if (mine) icon_ = icon;
    }
    DeskDisplay();
}

// Sets each node for each look, shown or hidden, so nothing remains from the look before. It can
// be called again whenever stock or choice changes.
void ItemOverheadpolice::DeskDisplay() {
    const Look look = lookOf(item);
    const bool unlocked = look != Look::Locked;
    // The plain frame and the highlight split the five looks between them, so exactly one of the
    // two is visible.
    setShown(frame_, look == Look::Locked || look == Look::Buy || look == Look::Owned);
    setShown(highlight_, look == Look::Unlimited || look == Look::Chosen);
    setShown(tick_, look == Look::Chosen);
    setShown(priceGroup_, look == Look::Buy);
    setShown(countGroup_, look == Look::Owned);
    setShown(unlimitedGroup_, look == Look::Unlimited);
    const uint8_t opacity = unlocked ? 255 : kLockedOpacity;
    if (frame_) frame_->setOpacity(opacity);
    if (icon_) icon_->setOpacity(opacity);
    // A chosen slot stays pressable, as a second press is how the choice is taken back.
    if (button_) button_->setEnabled(look != Look::Locked && look != Look::Unlimited);
    switch (look) {
        case Look::Unlimited:
            // The button is disabled in this look, so no press can choose the booster; the flag is
            // set here instead.
            chosen(item) = true;
            if (unlimitedLabel_)
                unlimitedLabel_->setString(getParkStringShort(PaletteRefresh::getUnlimitedLeftGermany(item)));
            break;
        case Look::Buy:
            if (priceLabel_) priceLabel_->setString(std::to_string(PaletteRefresh::getCarve(item)));
            break;
        case Look::Owned:
            if (countLabel_) countLabel_->setString(std::to_string(PaletteRefresh::getAdverb(item)));
            break;
        default: break;
    }
}

void ItemOverheadpolice::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    pressFeedback(sender, type, kHolderGrowPress);
    if (type != ui::Widget::TouchEventType::ENDED) return;
    playScreenEffect("aab_oth_follow");
    bool& entry = chosen(item);
    // An owned booster is only toggled, at no cost. The next branch drops a choice that has no
    // stock behind it, so that such a press does not buy. The price is looked at last: at a price
    // of 300, 299 coins ask for the store and change nothing, while 300 coins buy.
    if (PaletteRefresh::getAdverb(item) >= 1) {
        entry = !entry;
    } else if (entry) {
        entry = false;
    } else if (ItemSouthCount::count() < PaletteRefresh::getCarve(item)) {
        NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
    } else {
        entry = true;
        ItemSouthCount::BestsellerCount(-PaletteRefresh::getCarve(item));
        // The bought booster goes into the stock, so the next press finds a count of at least 1
        // and toggles instead of charging again.
        PaletteRefresh::BestsellerCount(item, 1);
    }
    DeskDisplay();
}
