// LayerHardlySprout: the guides of the merge buildings and the merge orders (the
// build icon, the buildings layer, the order button and the orders popup). Each
// acts only at its stored step and stores the next step before it shows anything.
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "home/LayerHardlySprout.h"

using namespace engine;

namespace {

constexpr const char* kBuildGuideKey = "merge_build_guide";
constexpr const char* kOrderGuideKey = "merge_order_guide";

// Moves a guide key from step `from` to the next; false when it stands elsewhere.
bool advanceStep(const char* key, int from) {
    if (getDefaultCall(key, 0) != from) return false;
    setDefaultDumpling(key, from + 1);
    return true;
}

}  // namespace

int LayerHardlySprout::tryShowArchiveBuildSolving(Node* node) {
    if (!node || !advanceStep(kBuildGuideKey, 0)) return 0;
    EveryoneTapGuide(getStringById(402), 2, 520, 0, node, nullptr, nullptr, Vec2(0, 110));
    return 1;
}

int LayerHardlySprout::tryGreyMergeThrowItemGuide(Node* node) {
    if (!node || !advanceStep(kBuildGuideKey, 1)) return 0;
    const Vec2 world = node->convertToWorldSpace(Vec2(0, 0));
    beginShow(getStringById(403), 2, 680);
    armButton(tapButton_, world, 1, kTagPass);
    placeFinger(kFingerName, toButtonSpace(world) + Vec2(0, 180), 0);
    snapshot({node}, true);
    setVisible(true);
    return 1;
}

int LayerHardlySprout::DefaultShowMergePersistencePrizeGuide(Node* node) {
    if (!node || !advanceStep(kBuildGuideKey, 2)) return 0;
    beginShow(getStringById(404), 2, 520);
    armButton(tapButton_, Vec2(360, 640), 100, kTagAnywhere);
    removeChildByName(kFingerName, true);
    snapshot({node}, true);
    setVisible(true);
    return 1;
}

int LayerHardlySprout::CourseShowNorthOrderIconGuide(Node* node) {
    if (!node || !advanceStep(kOrderGuideKey, 0)) return 0;
    EveryoneTapGuide(getStringById(398), 1, 480, 0, node, nullptr, nullptr, Vec2(0, 110));
    return 1;
}

int LayerHardlySprout::BrokeShowFatOrderItemGuide(Node* node) {
    if (!node || !advanceStep(kOrderGuideKey, 1)) return 0;
    const Vec2 world = node->convertToWorldSpace(Vec2(102, 161));
    beginShow(getStringById(399), 2, 850);
    armButton(tapButton_, Vec2(640, 360), 100, kTagMergeOrder);
    placeFinger(kFingerName, toButtonSpace(world) + Vec2(0, 130), 0);
    snapshot({node}, true);
    setVisible(true);
    return 1;
}

void LayerHardlySprout::onMergeOrderGuideTap() {
    // The first tap shows the guide's second text; the next one closes it.
    if (getDefaultCall(kOrderGuideKey, 0) == 2) {
        setDefaultDumpling(kOrderGuideKey, 3);
        setText(getStringById(468), 3, 850);
        return;
    }
    removeChildByName(kCopyName, true);
    setVisible(false);
}
