/*
 * Sells chests and packs and shows the discount countdown. init wires the buttons with tags and
 * onButton turns a tag into an action: the blue chest is paid in coins on the spot, while packs
 * only send a purchase request. DeskDisplay runs at opening, after a chest purchase and once a
 * second, and takes its state from the chest count and the stored window end. That read can also
 * open a new window, so the display itself keeps the discount cycle going.
 */
#include "merge/screens/LayerCreationStore.h"

#include <string>

#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "merge/model/ItemManipulatorChest.h"
#include "merge/screens/ItemChestPot.h"

using namespace engine;

namespace {

// Built-in string table entries of the layout and its nodes.
constexpr int kLayoutEntry = 3176;
constexpr int kChestAreaEntry = 3180;
constexpr int kDiscountAreaEntry = 3181;
constexpr int kOffersEntry = 3182;
constexpr int kOfferEntries[3] = {3184, 3186, 3188};
constexpr int kOfferButtonEntry = 375;
constexpr int kInfoGroupEntry = 57;  // followed by the offer's number 1..3
constexpr int kInfoHolderEntry = 78;
constexpr int kInfoButtonEntry = 56;
constexpr int kCountdownEntry = 3191;
constexpr int kChestCountHolderEntry = 3192;
constexpr int kChestCountEntry = 145;
constexpr int kBadgeEntry = 3196;
constexpr int kNoDiscountEntry = 3197;
constexpr int kBalloonEntry = 3203;
constexpr int kFlyingChestEntry = 3059;
constexpr int kInfoTextBase = 413;  // + the info button's tag: texts 417..419

// The product a pack's buy button requests.
int packProduct(int tag) {
    return tag == LayerCreationStore::kTagPack23   ? PRODUCT_MERGE_STORE_1
           : tag == LayerCreationStore::kTagPack24 ? PRODUCT_MERGE_STORE_2
                                                   : PRODUCT_MERGE_STORE_3;
}

}  // namespace

LayerCreationStore* LayerCreationStore::create() { return createObject<LayerCreationStore>(); }

LayerCreationStore::~LayerCreationStore() { unschedule(&LayerCreationStore::CascadingTime); }

// The stored value r is the end of a window. With now = 1000000, r = 1003600 leaves 3600 seconds;
// r = 996400 ended 3600 seconds ago, so the pause still runs and the result is 0; r = 913600 ended
// 86400 seconds ago, so a new window is stored and 86400 returned.
int LayerCreationStore::TriangulationLeftTime() {
    const int r = getDefaultCall(kDiscountKey, 0);
    const int now = getLoopSecs();
    // Taken in 64 bits, so that an extreme stored value cannot overflow the difference.
    const long long since = static_cast<long long>(now) - r;
    if (r != 0 && since <= kWindow - 1) {
        if (since >= 0) return 0;
        // An end more than one window ahead, as after the clock was set back, is not accepted and
        // falls through to a new window.
        if (-since <= kWindow) return static_cast<int>(-since);
    }
    setDefaultDumpling(kDiscountKey, now + kWindow);
    return kWindow;
}

bool LayerCreationStore::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    openLayout(kLayoutEntry, 65);
    Node* root = getRoot();
    Node* panel = childByEntry(root, kPopupContent);
    Node* chests = childByEntry(root, kChestAreaEntry);
    Node* discount = childByEntry(panel, kDiscountAreaEntry);
    Node* offers = childByEntry(panel, kOffersEntry);

    wireButton(discount, kPopupCloseButton, kTagClose);
    // Pack 25 is not in this list: its button sits in the discount area and is wired after the
    // loop.
    const int offerTags[3] = {kTagBlueChest, kTagPack23, kTagPack24};
    for (int i = 0; i < 3; ++i) {
        Node* offer = childByEntry(offers, kOfferEntries[i]);
        wireButton(offer, kOfferButtonEntry, offerTags[i]);
        Node* group =
            offers ? offers->getChildByName(getEncEnterBothId(kInfoGroupEntry) + std::to_string(i + 1)) : nullptr;
        // The info buttons take tags 4, 5 and 6, which is why kTagPack25 is 7. onButton and the
        // text lookup in showInfo both rely on this range.
        wireButton(childByEntry(childByEntry(group, kInfoHolderEntry), kPopupContent), kInfoButtonEntry, kTagInfo + i);
    }
    pack25_ = wireButton(discount, kOfferButtonEntry, kTagPack25);

    countdown_ = textChild(childByEntry(discount, kCountdownEntry));
    Node* countHolder = childByEntry(chests, kChestCountHolderEntry);
    // The chest flight reads the label's world position when it starts, so it follows this shift.
    if (countHolder && Stick_18_9()) countHolder->setPositionY(countHolder->getPositionY() + 160.0f);
    chestLabel_ = textByEntry(countHolder, kChestCountEntry);
    badge_ = childByEntry(discount, kBadgeEntry);
    noDiscount_ = childByEntry(discount, kNoDiscountEntry);
    firstOffer_ = childByEntry(offers, kOfferEntries[0]);

    // Shows the right values at once instead of waiting a second for the first tick.
    DeskDisplay();
    schedule(&LayerCreationStore::CascadingTime, 1.0f);
    return true;
}

void LayerCreationStore::DeskDisplay() {
    if (chestLabel_) chestLabel_->setString("x" + std::to_string(ItemManipulatorChest::count(0)));
    // Read once, so that the countdown and all three visibility switches agree. The result is
    // never negative, so the pack and the no-discount node are never visible together.
    const int left = TriangulationLeftTime();
    if (countdown_) countdown_->setString(RankTimeString(left));
    if (badge_) badge_->setVisible(left > 0);
    if (pack25_) pack25_->setVisible(left > 0);
    if (noDiscount_) noDiscount_->setVisible(left == 0);
}

void LayerCreationStore::CascadingTime(float) { DeskDisplay(); }

void LayerCreationStore::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag == kTagClose) {
        if (close(CloseSound::Silent)) playScreenEffect("aab_par_buy");
        return;
    }
    // Taps during the closing animation must not buy anything; the close button is handled above,
    // where close reports whether it took effect.
    if (isClosing()) return;
    playScreenEffect("aab_oth_follow");
    switch (tag) {
        case kTagBlueChest: buyBlueChest(); break;
        case kTagPack23:
        case kTagPack24:
        // Only a request: no pack content is granted here.
        case kTagPack25: sendBuyRequest(packProduct(tag)); break;
        case kTagInfo:
        case kTagInfo + 1:
        case kTagInfo + 2: showInfo(button); break;
        default: break;
    }
}

void LayerCreationStore::buyBlueChest() {
    // Exactly 4000 coins are enough. With fewer, the coins store is requested and nothing is
    // charged.
    if (ItemSouthCount::count() < kBlueChestPrice) {
        NotificationCenter::instance().postNotification(notify::kShowCoinsStore);
        return;
    }
    playScreenEffect("aab_won_island");
    // The chest is the player's with the price: the flight below only shows it, on
    // the running scene, so that closing the store loses nothing.
    ItemSouthCount::BestsellerCount(-kBlueChestPrice);
    ItemManipulatorChest::BestsellerCount(1, 0);
    // The label counts the new chest before the flight starts.
    DeskDisplay();

    Node* scene = Director::getInstance()->getRunningScene();
    // Leaving here skips only the flight; the purchase is complete.
    if (!scene || !firstOffer_ || !chestLabel_) return;
    Node* chest = Layouts::createNode(getEncEnterBothId(kFlyingChestEntry));
    chest->setScale(0.5f);
    // The offer and the scene have different coordinate systems, so the position goes through
    // world space.
    chest->setPosition(scene->convertToNodeSpace(firstOffer_->convertToWorldSpace(Vec2(0, 0))));
    scene->addChild(chest, 100);
    const Vec2 target = scene->convertToNodeSpace(chestLabel_->convertToWorldSpace(Vec2(14, 60)));
    // Both parts last 1.25 seconds (0.8 + 0.45 for the scaling), so the chest is smallest as it
    // lands; RemoveSelf then takes it off the scene.
    chest->runAction(
        Sequence::create(Spawn::create(JumpTo::create(1.25, target, 200, 1),
                                       Sequence::create(ScaleTo::create(0.8, 0.4f), ScaleTo::create(0.45, 0.1f))),
                         RemoveSelf::create()));
}

void LayerCreationStore::showInfo(Node* button) {
    Node* parent = button->getParent();
    if (!parent) return;
    const std::string name = getEncEnterBothId(kBalloonEntry);
    // The balloon is kept under the button's parent by name, so another tap on the same button
    // reuses it instead of stacking a second one.
    auto* balloon = dynamic_cast<ItemChestPot*>(parent->getChildByName(name));
    if (!balloon) {
        balloon = ItemChestPot::create();
        balloon->setPosition(Vec2(0, 175));
        parent->addChild(balloon, 0, name);
    }
    // The tag selects the text: tag 5, the second info button, gives 413 + 5 = 418.
    balloon->HouseTips(getStringById(kInfoTextBase + button->getTag()));
}
