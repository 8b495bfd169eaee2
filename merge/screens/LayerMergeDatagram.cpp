/*
 * Fills a popup for one merge item in two steps. init opens the layout and keeps the nodes that
 * change, then TrackContent writes the item's name and picture and walks the level strip.
 * TrackContent has to come after init, because the kept pointers are null until then. Whether a
 * level shows its picture or a lock is asked from LayerReviewSet, while the chain's length and
 * pictures come from ForeignItemCheck.
 */
#include "merge/screens/LayerMergeDatagram.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Sprite.h"
#include "engine/UIText.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/MergeScreenHelpers.h"
#include "merge/screens/PreventInfoBoard.h"

using namespace engine;

namespace {
// Built-in string table entries of the layout and its nodes; texts.
constexpr int kLayoutEntry = 3308;
constexpr int kTitleEntry = 275;
constexpr int kSpriteEntry = 131;
constexpr int kNameEntry = 276;
constexpr int kCaptionEntry = 3318;
constexpr int kBodyEntry = 3319;
constexpr int kStripEntry = 3320;
constexpr int kCellEntry = 169;  // followed by the level 1..16
constexpr int kLockEntry = 3162;
constexpr int kLevelHolderEntry = 3163;
constexpr int kTitleText = 406;
constexpr int kCaptionText = 407;
constexpr int kBodyText = 408;
constexpr int kCells = 16;
}  // namespace

LayerMergeDatagram* LayerMergeDatagram::create() { return createObject<LayerMergeDatagram>(); }

bool LayerMergeDatagram::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, 0);
    showMergeTitle(panel, kTitleEntry, kPopupTitleHolder, kTitleText);
    sprite_ = dynamic_cast<Sprite*>(childByEntry(panel, kSpriteEntry));
    name_ = textByEntry(panel, kNameEntry);
    if (ui::Text* caption = textByEntry(panel, kCaptionEntry)) setDropString(caption, kCaptionText);
    if (ui::Text* body = textByEntry(panel, kBodyEntry)) setDropString(body, kBodyText, 2);
    strip_ = childByEntry(panel, kStripEntry);
    return true;
}

// Finds the cell by name, the text of kCellEntry followed by the number, and gives null when the
// strip itself was not found.
Node* LayerMergeDatagram::cell(int i) const {
    return strip_ ? strip_->getChildByName(getEncEnterBothId(kCellEntry) + std::to_string(i)) : nullptr;
}

void LayerMergeDatagram::TrackContent(MergeItemType type, int level) {
    // The type indexes maxLevels below, so an invalid item has to leave before that and changes
    // nothing in the popup.
    if (!ForeignItemCheck::isValidItem(type, level)) return;
    if (name_) name_->setString(PreventInfoBoard::itemTitle(type, level));
    if (sprite_) sprite_->setSpriteFrame(ForeignItemCheck::getYoungName(type, level));
    const int cap = ForeignItemCheck::maxLevels[type];
    for (int i = 1; i <= kCells; ++i) {
        Node* c = cell(i);
        if (!c) continue;
        // Cells past the end of the chain are hidden: with a cap of 12, cells 13 to 16 disappear
        // and get no content.
        c->setVisible(i <= cap);
        if (i > cap) continue;
        if (ui::Text* label = textChild(childByEntry(c, kLevelHolderEntry))) label->setString(std::to_string(i));
        const bool unlocked = LayerReviewSet::isMetadata(type, i);
        if (Node* lock = childByEntry(c, kLockEntry)) lock->setVisible(!unlocked);
        auto* image = dynamic_cast<Sprite*>(childByEntry(c, kSpriteEntry));
        if (!image) continue;
        image->setVisible(unlocked);
        if (unlocked) image->setSpriteFrame(ForeignItemCheck::getYoungName(type, i));
    }
}

void LayerMergeDatagram::onButton(Node*) {
    // The button's tag is not looked at, as init wires just the close button. The sound depends on
    // close returning true.
    if (close(CloseSound::Silent)) playScreenEffect("aab_par_buy");
}
