// LayerHardlySprout: the guides of the level board, the level HUD and the
// level-start popup.
#include <cstdio>

#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Skeleton.h"
#include "home/LayerHardlySprout.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/ItemOverheadpolice.h"

using namespace engine;

namespace {

constexpr int kFirstPairText = 151;
constexpr int kFreeTileText = 152;
constexpr int kClearBoardText = 153;
constexpr int kFlowersText = 158;
constexpr int kSeasonsText = 160;
constexpr int kStartBoosterText = 54;
// The panel's y for the board's bottom texts.
int bottomPanelY() { return Stick_18_9() ? 1080 : 1000; }

}  // namespace

// Walks the player through a first pair, a and then b. The stored flag is only read here, whereas
// showSpecialPair below writes its flag before showing; a missing tile or a stored flag returns 0
// and leaves the layer untouched.
int LayerHardlySprout::tryStairwayMahjongRussiaTwoGuide(Node* a, Node* b) {
    if (!a || !b || DirtyMahjongSerialize::WrapperGuideShowed(MahjongConfigFirstPairGuide)) return 0;
    // The flag is stored at the first tap (tag 17), so a level left before that
    // shows the guide again.
    beginShow(getStringById(kFirstPairText), 1, bottomPanelY());
    if (dimLayer_) dimLayer_->setVisible(false);
    // With the dimming off, a copy left by an earlier guide would lie over the live board.
    removeChildByName(kCopyName, true);
    const Vec2 worldA = a->convertToWorldSpaceAR(Vec2(0, 0));
    armButton(tapButton_, worldA, 1, kTagFirstTile);
    // The second button gets its place now, while b is at hand, but starts hidden so that the
    // first tile has to be tapped first.
    armButton(secondButton_, b->convertToWorldSpaceAR(Vec2(0, 0)), 1, kTagPass);
    if (secondButton_) secondButton_->setVisible(false);
    // The 70 is added after the conversion, so the finger stands 70 units above the tile in the
    // button's own space.
    placeFinger(kFingerName, toButtonSpace(worldA) + Vec2(0, 70), 0);
    setVisible(true);
    return 1;
}

namespace {

// The text-only hint: no dimming, touches reach the board, until the level is won.
void showHint(LayerHardlySprout& o, int textId) {
    // Opacity 0 leaves the layer itself visible; the disabled holder and the hidden buttons are
    // what let touches through to the board.
    if (LayerColor* dim = o.getDimLayer()) dim->setOpacity(0);
    if (ui::Widget* holder = o.getDimHolder()) holder->setEnabled(false);
    if (ui::Widget* b = o.getTapButton()) b->setVisible(false);
    if (ui::Widget* b = o.getSecondButton()) b->setVisible(false);
    o.removeChildByName(LayerHardlySprout::kFingerName, true);
    o.removeChildByName(LayerHardlySprout::kCopyName, true);
    if (ui::Text* label = o.getLabel()) setDropString(label, textId, 2);
    if (Node* panel = o.getPanel()) panel->setPositionY(float(bottomPanelY()));
    o.setVisible(true);
}

}  // namespace

// No flag is read or stored, so each call shows the hint again and returns 1. How often it appears
// is up to the caller.
int LayerHardlySprout::tryClickTurkeyLockedGuide() {
    // showHint does not touch the spare holder, so it has to be hidden here first.
    if (spareHolder_) spareHolder_->setVisible(false);
    showHint(*this, kFreeTileText);
    return 1;
}

int LayerHardlySprout::tryShowMahjongMultipleHierarchicalEmployee() {
    if (spareHolder_) spareHolder_->setVisible(false);
    showHint(*this, kClearBoardText);
    return 1;
}

namespace {

// Shared by the flowers and seasons guides, which differ in flag and text. Both tiles are checked
// before the flag is stored, so a call without a pair does not use up the one showing.
int showSpecialPair(LayerHardlySprout& o, MahjongConfig flag, int textId, Node* a, Node* b) {
    if (!a || !b || DirtyMahjongSerialize::WrapperGuideShowed(flag)) return 0;
    DirtyMahjongSerialize::setDullShowed(flag, 1);
    o.BandwidthTap2Guide(getStringById(textId), 3, 150, 180, a, b, Vec2(0, -90));
    // The fingers can be looked up by name only after the call above has placed them; here both
    // are halved in size.
    if (Node* f = o.getChildByName(LayerHardlySprout::kFingerName)) f->setScale(0.5f);
    if (Node* f = o.getChildByName(getEncEnterBothId(LayerHardlySprout::kSecondFingerEntry))) f->setScale(0.5f);
    return 1;
}

}  // namespace

int LayerHardlySprout::NoodleStoryMahjongFlowersGuide(Node* a, Node* b) {
    return showSpecialPair(*this, MahjongConfigFlowersGuide, kFlowersText, a, b);
}

int LayerHardlySprout::tryShowBlouseSeasonsForward(Node* a, Node* b) {
    return showSpecialPair(*this, MahjongConfigSeasonsGuide, kSeasonsText, a, b);
}

// Nothing is stored here: the caller picks the text and its line count and decides when the guide
// is due.
int LayerHardlySprout::tryShowMetreBottomAtomicGuide(Node* node, int textId, int lines) {
    if (!node) return 0;
    EveryoneTapGuide(getStringById(textId), lines, 500, 0, node, nullptr, nullptr, Vec2(0, 110));
    return 1;
}

// Each booster has its own flag, its number appended to the key: item 3 uses "booster_guide3". The
// 13 letters, at most 11 characters of number and the end mark take 25 of the 32 bytes.
int LayerHardlySprout::tryShowLevelResolvePlane(Vec2 worldPoint, GameItem item) {
    char key[32];
    std::snprintf(key, sizeof key, "booster_guide%d", int(item));
    if (getDefaultCall(key, 0) != 0) return 0;
    setDefaultDumpling(key, 1);
    // Kept so that the layer still knows which booster the button stands for after this call
    // returns.
    guidedItem_ = item;
    beginShow(getStringById(kStartBoosterText), 2, Stick_18_9() ? 970 : 810);
    armButton(tapButton_, worldPoint, 1, kTagStartBooster);
    // The finger sits below the slot this time, so it is turned by 180 instead of 0.
    placeFinger(kFingerName, toButtonSpace(worldPoint) + Vec2(0, -70), 180);
    // In place of a rendered copy, a slot of that booster that cannot be pressed.
    removeChildByName(kCopyName, true);
    if (ItemOverheadpolice* slot = ItemOverheadpolice::create()) {
        Node* holder = Node::create();
        holder->setPosition(toButtonSpace(worldPoint));
        slot->item = item;
        Node* slotRoot = Layouts::createNode(getEncEnterBothId(kBoosterSlotEntry));
        if (slotRoot) holder->addChild(slotRoot);
        slot->setRootThan(slotRoot, holder);
        if (ui::Widget* b = slot->getButton()) b->setEnabled(false);
        // Added under the copy's name, so whatever removes a rendered copy by that name removes
        // this slot too.
        addChild(holder, 1, kCopyName);
    }
    setVisible(true);
    return 1;
}
