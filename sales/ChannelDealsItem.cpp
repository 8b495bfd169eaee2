/*
 * Shows one deal in two groups of the same build, a preview and a buy version, and handles the tap
 * on the buy version's button. setRootThan looks up the nodes of both groups and starts the
 * timeline, then DeskDisplay fills them from LayerThoseDeals. dealNumber and isActive are read at
 * each refresh, so a change to them shows only after the next DeskDisplay, while the tap reads
 * dealNumber directly. A priced deal becomes a buy request; a free one is advanced, granted and
 * animated here, in that order.
 */
#include "sales/ChannelDealsItem.h"

#include <cstdio>
#include <string>

#include "core/PopupKit.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/LayerCloudyReward.h"
#include "inventory/PaletteRefresh.h"
#include "sales/HeldNodes.h"
#include "sales/LayerThoseDeals.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_treasure_wheel.csv";
constexpr int kFreeRow = 22;
// Built-in string table entries of the cell's nodes.
constexpr int kTimelineEntry = 2347;
constexpr int kPreviewWrap = 2348;
constexpr int kBuyWrap = 2357;
constexpr int kGroup = 2349;
constexpr int kSlotPrefix = 2350;
constexpr int kPrice = 365;
constexpr int kBuyButton = 375;
constexpr int kBuyPriceHolder = 2363;
constexpr const char* kLayoutNames[3] = {"Node1", "Node2", "Node4"};
constexpr int kSlotsOf[3] = {1, 2, 4};
// Start of each layout's run in the flat array of seven slots: the one-item layout has slot 0, the
// two-item layout 1 and 2, the four-item layout 3 to 6. It must stay in step with kSlotsOf and the
// array size.
constexpr int kFirstSlotOf[3] = {0, 1, 3};
constexpr int kActiveFrame = 150;

// The layout index for an item count: 1 -> 0, 2 -> 1, 4 (or anything else) -> 2.
int layoutFor(int count) { return count == 1 ? 0 : (count == 2 ? 1 : 2); }

// Writes every entry of both arrays, with null where the group, a layout or a slot is missing, so
// a rebind keeps no pointer from the previous group. Slot k = 2 of the four-item layout lands at 3
// + 2 = 5.
void bindGroup(Node* group, std::array<Node*, 3>& layouts, std::array<Node*, 7>& slots) {
    for (size_t l = 0; l < 3; ++l) {
        layouts[l] = group ? group->getChildByName(kLayoutNames[l]) : nullptr;
        for (int k = 0; k < kSlotsOf[l]; ++k) {
            slots[static_cast<size_t>(kFirstSlotOf[l] + k)] =
                layouts[l] ? layouts[l]->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(k)) : nullptr;
        }
    }
}

// Gives null for an index the chosen layout does not have. A count of 2 selects layout 1, so i = 1
// reads entry 1 + 1 = 2 and i = 2 gives null.
Node* slotOf(const std::array<Node*, 7>& slots, int count, int i) {
    const int l = layoutFor(count);
    if (i < 0 || i >= kSlotsOf[l]) return nullptr;
    return slots[static_cast<size_t>(kFirstSlotOf[l] + i)];
}

}  // namespace

ChannelDealsItem* ChannelDealsItem::create() { return createObject<ChannelDealsItem>(); }

bool ChannelDealsItem::init() { return Node::init(); }

ChannelDealsItem::~ChannelDealsItem() {
    // The listener captures this cell, while the button belongs to the holder's tree and can
    // outlive it. It is detached before the holder is released, since that release may free the
    // button.
    if (buyButton_) buyButton_->addTouchEventListener(nullptr);
    releaseAndClear(holder_);
}

void ChannelDealsItem::setRootThan(Node* holder, Node* parent) {
    if (!holder || !parent) {
        log("ChannelDealsItem::setRootThan: no %s to bind to", holder ? "parent" : "holder");
        return;
    }
    releaseAndClear(holder_);
    holder_ = retained(holder);
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    holder_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, 0, false);
    // A cell that already has a parent stays where it is, so binding it again changes only the
    // holder and the nodes found in it.
    if (!getParent()) parent->addChild(this, 0, "WonderDealsItem");

    Node* preview = childByEntry(childByEntry(holder_, kPreviewWrap), kGroup);
    bindGroup(preview, previewLayouts_, previewSlots_);
    previewPrice_ = textByEntry(preview, kPrice);
    Node* buy = childByEntry(childByEntry(holder_, kBuyWrap), kGroup);
    bindGroup(buy, buyLayouts_, buySlots_);
    buyButton_ =
        wirePopupButton(childByEntry(buy, kBuyButton), 0,
                        [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    buyPrice_ = textByEntry(childByEntry(buyButton_, kBuyPriceHolder), kPrice);
    DeskDisplay();
}

void ChannelDealsItem::DeskDisplay() {
    const int count = LayerThoseDeals::itemCount(dealNumber);
    // Prices are kept in cents: 499 becomes 4.99 and shows as $4.99. Only a price of exactly 0
    // takes the free text.
    const double price = LayerThoseDeals::priceCents(dealNumber) / 100.0;
    std::string priceText;
    if (price != 0.0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "$%.2f", price);
        priceText = buf;
    } else {
        priceText = UnluckyPackage::getString(kTexts, kFreeRow);
    }
    for (ui::Text* label : {previewPrice_, buyPrice_})
        if (label) setDropString(label, priceText);

    // One index drives both groups, so the preview and the buy version show the layout for the
    // same item count.
    const size_t shown = static_cast<size_t>(layoutFor(count));
    for (size_t l = 0; l < 3; ++l) {
        if (previewLayouts_[l]) previewLayouts_[l]->setVisible(l == shown);
        if (buyLayouts_[l]) buyLayouts_[l]->setVisible(l == shown);
    }
    for (int i = 0; i < count; ++i) {
        for (Node* slot : {slotOf(previewSlots_, count, i), slotOf(buySlots_, count, i)}) {
            if (!slot) continue;
            // Emptied before the new icon goes in, so repeated refreshes do not stack icons. If no
            // icon can be made, the slot stays empty.
            slot->removeAllChildren();
            if (Node* icon = PaletteRefresh::getNode(LayerThoseDeals::dealItem(dealNumber, i),
                                                     LayerThoseDeals::dealAmount(dealNumber, i), 5, true))
                slot->addChild(icon);
        }
    }
    // Equal start and end frames make the timeline rest instead of play: on 150 for an active
    // cell, on 0 for any other.
    if (timeline_) timeline_->gotoFrameAndPlay(isActive ? kActiveFrame : 0, isActive ? kActiveFrame : 0, false);
}

void ChannelDealsItem::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // This is also the filter for touch events: only those it answers with true go on to the sound
    // and the purchase or claim.
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    if (LayerThoseDeals::priceCents(dealNumber) != 0) {
        sendBuyRequest(PRODUCT_WONDER_DEALS);
        // The request names one product for all deals, so the number of the chosen deal is stored
        // separately.
        LayerThoseDeals::saveBuyContainerIndex(dealNumber);
        return;
    }
    claimFree();
}

void ChannelDealsItem::claimFree() {
    // Only the current deal can be claimed, once: the chain moves on with the grant,
    // so a cell left over from before shows a deal that is gone.
    if (!LayerThoseDeals::advancePast(dealNumber)) return;
    if (buyButton_) buyButton_->setEnabled(false);
    // Held in a local so that the count, the grant and the icons all refer to the same deal.
    const int deal = dealNumber;
    const int count = LayerThoseDeals::itemCount(deal);
    // Granted before any icon moves, so the reward does not depend on the animation reaching its
    // end.
    LayerThoseDeals::grantDeal(deal);

    // Null if the parent is of another class; the icons still fly then, but the overlay and the
    // next-deal step are skipped.
    auto* layer = dynamic_cast<LayerThoseDeals*>(getParent());
    const bool tall = Stick_18_9();
    // Tall screens raise both stops of the flight by 80: the end from 1200 to 1280, and the middle
    // stop below from 640 to 720.
    const Vec2 end(70.0f, tall ? 1280.0f : 1200.0f);
    for (int i = 0; i < count; ++i) {
        Node* icon =
            PaletteRefresh::getEffectEnvironmentLightShare(LayerThoseDeals::dealItem(deal, i),
                                                           LayerThoseDeals::dealAmount(deal, i), 5, true, true);
        if (!icon) continue;
        icon->setScale(0.6f);
        Node* slot = slotOf(buySlots_, count, i);
        addChild(icon);
        // The icon is a child of the cell, not of the slot, so the slot's position is carried
        // through world space into the cell's own coordinates.
        if (slot) icon->setPosition(convertToNodeSpace(slot->convertToWorldSpaceAR(Vec2::ZERO)));
        const Vec2 top(LayerCloudyReward::getRewardOld(count, i).x, tall ? 720.0f : 640.0f);
        BezierConfig curve{PaletteRefresh::getBlowPoint(top, end), PaletteRefresh::getBlowPoint(top, end), end};
        // The icons fly side by side with equal timings, so only the one at index 0 hides the
        // overlay and calls the next-deal step, which keeps that to one call per claim. It comes
        // after about 0.8 + 0.5 + 0.6 = 1.9 seconds.
        const bool first = i == 0;
        icon->runAction(
            Sequence::create({CallFunc::create([layer] {
                                  if (layer && layer->claimOverlay()) layer->claimOverlay()->setVisible(true);
                              }),
                              Spawn::create({JumpTo::create(0.8, top, 150.0f, 1), ScaleTo::create(0.8, 0.8f)}),
                              DelayTime::create(0.5), CallFunc::create([] { playScreenEffect("aab_won_island"); }),
                              Spawn::create({BezierTo::create(0.6, curve), ScaleTo::create(0.6, 0.5f)}),
                              CallFunc::create([layer, first] {
                                  if (!first || !layer) return;
                                  if (layer->claimOverlay()) layer->claimOverlay()->setVisible(false);
                                  layer->moveInteroperabilityNext();
                              }),
                              RemoveSelf::create()}));
    }
}
