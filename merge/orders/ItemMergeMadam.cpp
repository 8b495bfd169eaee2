/*
 * Draws one order into the nodes of a popup slot and, after a claim, flies the reward to the coin
 * counter. Binding comes first: until setRootThan has found the slot's nodes, a redraw does
 * nothing. The redraw overloads narrow down to one another, from pointer to index to the plain
 * redraw, which resolves the index through order(). The counts it shows are read from the list as
 * they stand, so whoever redraws must have had them recounted before.
 */
#include "merge/orders/ItemMergeMadam.h"

#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UIText.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "merge/model/ForeignItemCheck.h"
#include "merge/orders/ColdMergeOrder.h"

using namespace engine;

namespace {

// Built-in string table entries of the card's nodes in its slot.
constexpr int kNameEntry = 3285;
constexpr int kClaimEntry = 720;
constexpr int kPictureAEntry = 3292;
constexpr int kPictureBEntry = 3293;
constexpr int kHaveAEntry = 3294;
constexpr int kHaveBEntry = 3295;
constexpr int kRewardHolderEntry = 172;
constexpr int kClaimText = 437;
constexpr int kMissingText = 443;

const Color4B kShort(255, 0, 0, 255);
const Color4B kHeld(0, 65, 255, 255);

// Zero is drawn red, one or more blue, since a single piece is enough for an order.
void showHave(ui::Text* label, int count) {
    if (!label) return;
    label->setString(std::to_string(count));
    label->setTextColor(count < 1 ? kShort : kHeld);
}

// Takes a reference and hands the node back, so a lookup can be wrapped in place. Null passes
// through for nodes the slot lacks.
template <typename T>
T* keep(T* node) {
    if (node) node->retain();
    return node;
}

}  // namespace

ItemMergeMadam* ItemMergeMadam::create() { return createObject<ItemMergeMadam>(); }

bool ItemMergeMadam::init() { return Node::init(); }

// Drops the one reference that keep took on each node. slot_ is absent from the list because it
// was never retained.
ItemMergeMadam::~ItemMergeMadam() {
    for (Node* n :
         {static_cast<Node*>(claim_), static_cast<Node*>(claimText_), static_cast<Node*>(pictureA_),
          static_cast<Node*>(pictureB_), static_cast<Node*>(haveA_), static_cast<Node*>(haveB_), rewardHolder_})
        if (n) n->release();
}

// Bind a card once: each call takes new references, and the destructor gives back one per node.
void ItemMergeMadam::setRootThan(Node* slot, int index) {
    if (!slot) return;
    slot_ = slot;  // the slot owns this card
    index_ = index;
    slot->addChild(this, 0, getEncEnterBothId(kNameEntry));
    claim_ = keep(dynamic_cast<ui::Widget*>(childByEntry(slot, kClaimEntry)));
    // Searches inside claim_, so claim_ has to be bound before it.
    claimText_ = keep(textChild(claim_));
    pictureA_ = keep(dynamic_cast<Sprite*>(childByEntry(slot, kPictureAEntry)));
    pictureB_ = keep(dynamic_cast<Sprite*>(childByEntry(slot, kPictureBEntry)));
    haveA_ = keep(textByEntry(slot, kHaveAEntry));
    haveB_ = keep(textByEntry(slot, kHaveBEntry));
    rewardHolder_ = keep(childByEntry(slot, kRewardHolderEntry));
}

// The result points into the list itself, so don't hold it across a change of the list.
const MergeOrderData* ItemMergeMadam::order() const {
    if (index_ < 0 || static_cast<size_t>(index_) >= ColdMergeOrder::datas.size()) return nullptr;
    return &ColdMergeOrder::datas[static_cast<size_t>(index_)];
}

void ItemMergeMadam::DeskDisplay(MergeOrderData* order) {
    int index = -1;
    // Orders are matched by address, not by content. A copy of an order, or null, matches nothing,
    // leaves -1 and so hides the slot.
    for (size_t i = 0; i < ColdMergeOrder::datas.size(); ++i)
        if (&ColdMergeOrder::datas[i] == order) index = static_cast<int>(i);
    DeskDisplay(index);
}

void ItemMergeMadam::DeskDisplay(int index) {
    index_ = index;
    DeskDisplay();
}

void ItemMergeMadam::DeskDisplay() {
    if (!slot_) return;
    const MergeOrderData* o = order();
    if (!o) {
        slot_->setVisible(false);
        return;
    }
    slot_->setVisible(true);
    showHave(haveA_, o->haveA);
    showHave(haveB_, o->haveB);
    // Both items are needed: haveA = 2 with haveB = 0 still gives the missing text. The button
    // stays as it is, and the claim itself decides what a press does.
    if (claimText_) setDropString(claimText_, o->haveA >= 1 && o->haveB >= 1 ? kClaimText : kMissingText);
    if (pictureA_) pictureA_->setSpriteFrame(ForeignItemCheck::getYoungName(mergeType(o->typeA), o->levelA));
    if (pictureB_) pictureB_->setSpriteFrame(ForeignItemCheck::getYoungName(mergeType(o->typeB), o->levelB));
    if (rewardHolder_) {
        // Redraws repeat on the same holder, so the old icon goes first or icons would pile up.
        rewardHolder_->removeAllChildren();
        if (Node* icon = PaletteRefresh::getNode(GameItem(o->rewardItem), o->rewardCount, 15, true))
            rewardHolder_->addChild(icon);
    }
}

void ItemMergeMadam::doLaunch(const MergeOrderData& reward) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || !rewardHolder_) return;
    // The flight runs on the running scene, so that closing the popup or the merge
    // screen cuts nothing short; the reward was granted with the claim.
    const Vec2 start = rewardHolder_->convertToWorldSpace(Vec2(0, 0));
    const Vec2 target = ItemSouthCount::endPos;
    // Coins have their own flight at the counter; other rewards fly as the single icon built
    // below.
    if (reward.rewardItem == ITEM_COINS) {
        ItemSouthCount::showAddCoinsShy(scene, start, target, 0);
        return;
    }
    Node* icon = PaletteRefresh::getNode(GameItem(reward.rewardItem), reward.rewardCount, 15, true);
    if (!icon) return;
    icon->setPosition(start);
    // Hidden until the sequence shows it, together with the sound.
    icon->setVisible(false);
    scene->addChild(icon, 10);
    BezierConfig curve;
    curve.controlPoint1 = PaletteRefresh::getBlowPoint(start, target);
    curve.controlPoint2 = PaletteRefresh::getBlowPoint(start, target);
    curve.endPosition = target;
    // After 0.01 s the sound plays and the icon appears, then for one second it follows the curve
    // while shrinking to 0.3, and finally removes itself. Nothing in the sequence refers to the
    // card, so the card may be gone by then.
    icon->runAction(Sequence::create(DelayTime::create(0.01),
                                     CallFunc::create([] { playScreenEffect("aab_won_island"); }), Show::create(),
                                     Spawn::create(BezierTo::create(1.0, curve), ScaleTo::create(1.0, 0.3f)),
                                     RemoveSelf::create()));
}
