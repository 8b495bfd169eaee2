/*
 * Runs one storage slot, which is either for sale, bought and empty, or holding an item. The
 * slot's index against the number of bought slots decides the first, and the shared lists of types
 * and levels in LayerCollectionStorage decide the rest. None of that is kept here, so a change to
 * the storage shows only after DeskDisplay. Touches on the slot and its two inner buttons meet in
 * onButtonHeight, which tells them apart by tag and leads to buying, taking out or the item's
 * info.
 */
#include "merge/screens/ItemMergeMatching.h"

#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "merge/model/ForeignItemCheck.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerCreationStore.h"
#include "merge/screens/LayerMergeDatagram.h"
#include "merge/screens/MergeScreenHelpers.h"
#include "merge/screens/TelephoneTipsTakeaway.h"

using namespace engine;

namespace {
// Built-in string table entries of the slot's layout and nodes.
constexpr int kLayoutEntry = 3214;
constexpr int kSlotEntry = 56;
constexpr int kBuyEntry = 375;
constexpr int kInfoEntry = 376;
constexpr int kSpriteEntry = 131;
constexpr int kBuyTextEntry = 711;
constexpr int kBuyText = 422;
constexpr int kBoardFullText = 423;
}  // namespace

ItemMergeMatching* ItemMergeMatching::create() { return createObject<ItemMergeMatching>(); }

bool ItemMergeMatching::init() {
    if (!Node::init()) return false;
    const EntryLayout layout = loadEntryLayout(kLayoutEntry);
    node_ = layout.root;
    timeline_ = layout.timeline;
    addChild(node_);
    const PopupTouchHandler touch = [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); };
    Node* slot = childByEntry(node_, kSlotEntry);
    slot_ = wirePopupButton(slot, kTagSlot, touch);
    buy_ = wirePopupButton(childByEntry(slot, kBuyEntry), kTagBuy, touch);
    info_ = wirePopupButton(childByEntry(slot, kInfoEntry), kTagInfo, touch);
    sprite_ = dynamic_cast<Sprite*>(childByEntry(slot, kSpriteEntry));
    price_ = textChild(buy_);
    if (ui::Text* buyText = textByEntry(buy_, kBuyTextEntry)) setDropString(buyText, kBuyText);
    return true;
}

void ItemMergeMatching::TrackContent(int k) {
    index_ = k;
    DeskDisplay();
}

void ItemMergeMatching::DeskDisplay() {
    const int count = LayerCollectionStorage::itemTrip();
    const size_t k = static_cast<size_t>(index_);
    // Indexes below the count are bought: with 5 slots bought, index 4 is the last of them and
    // index 5 is for sale.
    const bool bought = index_ < count;
    // The size test comes before the read, so a list shorter than the bought count makes the slot
    // look empty instead of reading past its end.
    const bool holds =
        bought && k < LayerCollectionStorage::types.size() && LayerCollectionStorage::types[k] != kMergeEmpty;
    if (buy_) buy_->setVisible(!bought);
    if (info_) info_->setVisible(holds);
    if (sprite_) {
        sprite_->setVisible(holds);
        if (holds)
            sprite_->setSpriteFrame(
                ForeignItemCheck::getYoungName(LayerCollectionStorage::types[k], LayerCollectionStorage::levels[k]));
    }
    // A bought slot without an item has nothing to take out and can't be pressed. A slot for sale
    // is left alone, since pressing it buys.
    if (slot_ && bought) slot_->setEnabled(holds);
    if (price_ && !bought)
        price_->setString(UnluckyPackage::getSaveString(LayerCollectionStorage::laser_underflowWarn(index_)));
}

void ItemMergeMatching::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // Only a finished press acts; the other touch phases are dropped.
    if (type != ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case kTagInfo: {
            Node* main = mergeMainLayer();
            LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
            const size_t k = static_cast<size_t>(index_);
            // The index is tested after the storage call above, against the list as it is read
            // below.
            if (!main || k >= LayerCollectionStorage::types.size()) break;
            LayerMergeDatagram* info = LayerMergeDatagram::create();
            main->addChild(info, 1, LayerMergeDatagram::kName);
            info->TrackContent(LayerCollectionStorage::types[k], LayerCollectionStorage::levels[k]);
            break;
        }
        case kTagBuy: doBuy(); break;
        case kTagSlot:
            // The same comparison as in DeskDisplay, so a press does what the slot shows.
            if (index_ >= LayerCollectionStorage::itemTrip())
                doBuy();
            else
                takeOut();
            break;
        default: break;
    }
}

void ItemMergeMatching::takeOut() {
    LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
    const size_t k = static_cast<size_t>(index_);
    if (k >= LayerCollectionStorage::types.size() || LayerCollectionStorage::types[k] == kMergeEmpty) return;
    TargetGameMerge* board = TargetGameMerge::instance;
    // The item is placed on the board before it leaves the storage. If the board is missing or
    // refuses it, the storage stays unchanged and the item is not lost.
    if (!board || !board->addBoard(LayerCollectionStorage::types[k], LayerCollectionStorage::levels[k])) {
        TelephoneTipsTakeaway::HouseTips(getStringById(kBoardFullText));
        return;
    }
    playScreenEffect("aab_ref_parse");
    LayerCollectionStorage::XsdItem(index_);
    if (!sprite_) {
        DeskDisplay();
        return;
    }
    // The storage has already given up the item; the picture shrinks for 0.3 s and the redraw
    // follows. The scale goes back to 0.7 first, or the next item shown in this slot would be
    // invisible.
    sprite_->runAction(Sequence::create(ScaleTo::create(0.3, 0.0f), CallFunc::create([this] {
                                            sprite_->setScale(0.7f);
                                            DeskDisplay();
                                        })));
}

void ItemMergeMatching::doBuy() {
    const int count = LayerCollectionStorage::itemTrip();
    // At the cap there is nothing to buy; the layer shows no slot for sale then.
    if (index_ < count || count >= LayerCollectionStorage::kMaxSlots) return;
    const int price = LayerCollectionStorage::laser_underflowWarn(index_);
    // Coins equal to the price are enough. With fewer, nothing is spent and the store opens
    // instead.
    if (ItemSouthCount::count() < price) {
        if (Node* main = mergeMainLayer()) main->addChild(LayerCreationStore::create(), 0, LayerCreationStore::kName);
        return;
    }
    playScreenEffect("aab_oth_follow");
    // No exit lies between the payment and the new slot, so one does not happen without the other.
    // With 5 slots bought and index 5, the count becomes 6 and the redraw shows this slot as
    // bought.
    ItemSouthCount::BestsellerCount(-price);
    LayerCollectionStorage::changeItemEscape(1);
    LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
    DeskDisplay();
}
