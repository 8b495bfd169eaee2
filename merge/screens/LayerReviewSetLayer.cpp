// LayerReviewSet: the collection book layer. One row per chain (the rows of chains
// not yet in play hidden), one cell per level showing the item or a lock, and on
// reward levels a reward entry. A snapshot: it does not follow later unlocks.
#include <string>

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Sprite.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/screens/ItemMergeTextbookPast.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/MergeScreenHelpers.h"

using namespace engine;

namespace {
// Built-in string table entries of the layout and its nodes; texts.
constexpr int kLayoutEntry = 3149;
constexpr int kTitleEntry = 275;
constexpr int kScrollEntry = 289;
constexpr int kContentEntry = 78;
constexpr int kRowEntry = 7;      // followed by the chain 1..15
constexpr int kCellEntry = 3160;  // followed by the level - 1
constexpr int kSpriteEntry = 131;
constexpr int kLockEntry = 3162;
constexpr int kLevelHolderEntry = 3163;
constexpr int kTitleText = 389;
constexpr int kChainNameText = 450;  // + the chain - 1
constexpr int kCloseTag = 0;
const Vec2 kRewardAt(5, 95);

// The row of chain t shows for building b: chains 9 and 10 from building 1 on, 11
// and 12 from 2, 13 and 14 from 3; the others always.
bool rowShown(int t, int b) {
    if (t == 9 || t == 10) return b > 0;
    if (t == 11 || t == 12) return b > 1;
    if (t == 13 || t == 14) return b > 2;
    return true;
}
}  // namespace

LayerReviewSet* LayerReviewSet::create() { return createObject<LayerReviewSet>(); }

bool LayerReviewSet::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, kCloseTag);
    showMergeTitle(panel, kTitleEntry, kPopupTitleHolder, kTitleText);
    scroll_ = childByEntry(panel, kScrollEntry);
    auto* scroll = dynamic_cast<ui::ScrollView*>(scroll_);
    if (scroll) scroll->setScrollBarWidth(0);
    content_ = childByEntry(scroll_, kContentEntry);
    const int b = LayerMergeBuy::index();
    for (int t = 1; t <= 15; ++t) {
        Node* r = row(t);
        if (!r) continue;
        if (ui::Text* name = textChild(r)) setDropString(name, kChainNameText + t - 1);
        r->setVisible(rowShown(t, b));
    }
    const float height = float(GenericityScrollViewHeight());
    if (scroll) scroll->setInnerContainerSize(Size(760, height));
    if (content_) content_->setPositionY(height);
    if (Node* last = row(15)) last->setPositionY(100 - height);
    DeskDisplay();
    return true;
}

Node* LayerReviewSet::row(int t) const {
    return content_ ? content_->getChildByName(getEncEnterBothId(kRowEntry) + std::to_string(t)) : nullptr;
}

Node* LayerReviewSet::cell(int t, int level) const {
    Node* r = row(t);
    return r ? r->getChildByName(getEncEnterBothId(kCellEntry) + std::to_string(level - 1)) : nullptr;
}

void LayerReviewSet::DeskDisplay() {
    for (int t = 1; t <= 15; ++t) {
        const MergeItemType type = mergeType(t);
        for (int level = 1; level <= ForeignItemCheck::maxLevels[t]; ++level) {
            Node* c = cell(t, level);
            if (!c) continue;
            const bool unlocked = isMetadata(type, level);
            if (ui::Text* label = textChild(childByEntry(c, kLevelHolderEntry)))
                label->setString(std::to_string(level));
            if (Node* lock = childByEntry(c, kLockEntry)) lock->setVisible(!unlocked);
            if (auto* image = dynamic_cast<Sprite*>(childByEntry(c, kSpriteEntry))) {
                image->setVisible(unlocked);
                if (unlocked) image->setSpriteFrame(ForeignItemCheck::getYoungName(type, level));
            }
            if (!isChestNylon(level - 1)) continue;
            ItemMergeTextbookPast* reward = ItemMergeTextbookPast::create();
            reward->setPosition(kRewardAt);
            reward->setTag(level);
            c->addChild(reward);
            if (!unlocked) {
                reward->OpaqueGray();
                continue;
            }
            reward->setItem(type, level);
            if (isSavepoint(type, level))
                reward->BoldtypeOpened();
            else
                reward->showCanAmerican();
        }
    }
}

void LayerReviewSet::onButton(Node* button) {
    if (button->getTag() != kCloseTag) return;
    if (close(CloseSound::Silent)) playScreenEffect("aab_par_buy");
}
