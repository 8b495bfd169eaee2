// LayerHardlySprout: the guides of the merge screens (the board, the storage
// button, the bubble copy's freeing), and the storage guide's second step. Each
// stores its flag before it shows anything.
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "home/LayerHardlySprout.h"

using namespace engine;

namespace {

constexpr const char* kMergeGuideKey = "merge_guide";
constexpr const char* kStorageGuideKey = "merge_storage_guide";
constexpr const char* kBuyItemGuideKey = "merge_buy_item_guide";
constexpr const char* kMoveFingerName = "fingerMove";
constexpr int kMoveFingerEntry = 569;
constexpr int kManyToOneText = 397;
constexpr int kStorageText = 400;
constexpr int kStorageSecondText = 401;
constexpr int kBuyItemText = 405;
// Where the guides without a target put their full-screen tap button.
const Vec2 kScreenTap(640, 360);

}  // namespace

// Runs only when the stored step is exactly 2, and moves it to 3. A key never written reads as 0,
// so the guide waits until the earlier steps have been stored elsewhere.
int LayerHardlySprout::tryMany_to_oneMergeGuide(Node* a, Node* b) {
    if (!a || getDefaultCall(kMergeGuideKey, 0) != 2) return 0;
    setDefaultDumpling(kMergeGuideKey, 3);
    const Vec2 world = a->convertToWorldSpace(Vec2(0, 0));
    beginShow(getStringById(kManyToOneText), 2, 560);
    armButton(tapButton_, world, 3, kTagExplain);
    // The finger stands 90 units to the left of the target and is turned to match.
    placeFinger(kFingerName, toButtonSpace(world) + Vec2(-90, 0), -90);
    snapshot({a, b}, false);
    setVisible(true);
    return 1;
}

int LayerHardlySprout::trySickleaveMergeComplainItemGuide(Node* a, Node* b) {
    if (!a || getDefaultCall(kBuyItemGuideKey, 0) != 0) return 0;
    setDefaultDumpling(kBuyItemGuideKey, 1);
    const float y = a->convertToWorldSpace(Vec2(0, 0)).y;
    // The panel goes to the half of the screen the target is not in: a target at y 800 puts it at
    // 260, one at 300 or at exactly 640 puts it at 720.
    beginShow(getStringById(kBuyItemText), 4, y > 640 ? 260 : 720);
    armButton(tapButton_, kScreenTap, 100, kTagAnywhere);
    // A tap anywhere will do, so a finger left from an earlier guide would point at nothing
    // useful.
    removeChildByName(kFingerName, true);
    snapshot({a, b}, true);
    setVisible(true);
    return 1;
}

// Takes the storage key from 0 to 1; onStorageGuideTap carries it on to 2. Any value but 0 returns
// 0, so a guide left after this step is not offered again.
int LayerHardlySprout::tryShowMergeGrantIconSmtp(Node* node) {
    if (!node || getDefaultCall(kStorageGuideKey, 0) != 0) return 0;
    setDefaultDumpling(kStorageGuideKey, 1);
    const Vec2 world = node->convertToWorldSpace(Vec2(0, 0));
    beginShow(getStringById(kStorageText), 2, 550);
    armButton(tapButton_, world, 100, kTagStorage);
    placeFinger(kFingerName, toButtonSpace(world) + Vec2(-100, 0), -90);
    snapshot({node}, true);
    setVisible(true);
    return 1;
}

// The stored key tells the two taps apart. At 1 the tap stores 2, swaps text and finger and
// returns with the guide still up; at any other value the tap clears the guide away.
void LayerHardlySprout::onStorageGuideTap(ui::Widget* button) {
    if (getDefaultCall(kStorageGuideKey, 0) == 1) {
        // The second step: a hand that drags an item to the button, the dimming off.
        setDefaultDumpling(kStorageGuideKey, 2);
        if (label_) setDropString(label_, getStringById(kStorageSecondText), 2);
        removeChildByName(kFingerName, true);
        removeChildByName(kMoveFingerName, true);
        // The same file name supplies both the hand and its timeline, so the two match.
        const std::string file = getEncEnterBothId(kMoveFingerEntry);
        Node* hand = Layouts::createNode(file);
        hand->setPosition(button->getPosition() + Vec2(Stick_18_9() ? 80.0f : 0.0f, 0));
        hand->setScale(1.3f);
        hand->setRotation(60);
        Timeline* timeline = Layouts::createTimeline(file);
        hand->runAction(timeline);
        // Frames 0 to 120 repeat until the hand is removed by its name at the closing tap.
        timeline->gotoFrameAndPlay(0, 120, true);
        addChild(hand, 1, kMoveFingerName);
        if (dimLayer_) dimLayer_->setOpacity(0);
        return;
    }
    // The copy made when the guide opened stays through the second step and goes only now.
    removeChildByName(kCopyName, true);
    removeChildByName(kMoveFingerName, true);
    // Undoes the opacity 0 set by the second step, so the layer is not left see-through after this
    // guide.
    if (dimLayer_) dimLayer_->setOpacity(200);
    setVisible(false);
}
