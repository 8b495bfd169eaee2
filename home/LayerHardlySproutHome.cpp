// LayerHardlySprout: the guides of the home scene's popup queue and of the
// building area. Each stores its flag before it shows anything.
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerMonthlySuccess.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemThird_partyQuest.h"
#include "merge/screens/SceneRelayMother.h"
#include "villa/FirmwareBuildBrazil.h"

using namespace engine;

namespace {

// Decides whether a home or building area guide is due and, if so, shows it once. Each guide first
// tests its target node, its stored flag and, for some, whether the feature is open or has time
// left; a failed test returns 0 and leaves the flag alone, so a later call can still show it. Most
// then use the one-target show, which passes the tap on to the icon. The monthly and express keys
// are shared with the guides of those features' own screens, which wait for the value 1 stored
// here.
constexpr const char* kQuestGuideKey = "level_quest";
constexpr const char* kMergeGuideKey = "merge_guide";
constexpr const char* kMonthlyGuideKey = "monthly_guide";
constexpr const char* kExpressGuideKey = "te_guide";
constexpr const char* kExpressTexts = "tavix_treasure_express.csv";
constexpr int kQuestText = 61;
constexpr int kMergeText = 396;
constexpr int kMonthlyText = 94;
constexpr int kBuildText = 294;

}  // namespace

// While canGate refuses, the flag stays 0 and the guide remains available. The finger sits 117
// below the icon, turned by 180 to suit that side.
int LayerHardlySprout::GraduateShowLevelItemSplitterGuide(Node* node) {
    if (!node || getDefaultCall(kQuestGuideKey, 0) != 0 || !ItemThird_partyQuest::canGate()) return 0;
    setDefaultDumpling(kQuestGuideKey, 1);
    EveryoneTapGuide(getStringById(kQuestText), 3, 780, 180, node, nullptr, nullptr, Vec2(0, -117));
    return 1;
}

// Builds its show by hand because the one-target show would set kTagPass at scale 1. With
// kTagMergeIcon the handler opens the merge scene itself, so the tap is not replayed on the icon.
int LayerHardlySprout::BindingShowMergeIconIndependent(Node* node) {
    if (!node || getDefaultCall(kMergeGuideKey, 0) != 0 || SceneRelayMother::TriangulationLeftTime() < 1) return 0;
    setDefaultDumpling(kMergeGuideKey, 1);
    const bool tall = Stick_18_9();
    const Vec2 world = node->convertToWorldSpaceAR(Vec2(0, 0));
    beginShow(getStringById(kMergeText), 2, tall ? 425 : 505);
    armButton(tapButton_, world, 2, kTagMergeIcon);
    // Follows the same tall screen choice as the panel: there the panel is at 425 and the finger
    // 250 above the icon, otherwise 505 and 90.
    placeFinger(kFingerName, toButtonSpace(world) + Vec2(0, tall ? 250.0f : 90.0f), 0);
    snapshot({node}, true);
    setVisible(true);
    return 1;
}

namespace {

// The icon guides of the home scene's icons: at the icon's anchor, the tap passed
// through, the finger beside it, the icon copied above the dimming.
void showIconGuide(LayerHardlySprout& o, Node* node, const std::string& text, int panelY, Vec2 finger, int rotation) {
    o.EveryoneTapGuide(text, 2, panelY, rotation, node, nullptr, nullptr, finger);
}

}  // namespace

// Moves monthly_guide from 0 to 1, the value tryStlMonthlyProgressQuick needs before it shows its
// own step and stores 2.
int LayerHardlySprout::tryPinvokeSuggestIconGuide(Node* node) {
    if (!node || getDefaultCall(kMonthlyGuideKey, 0) != 0 || !LayerMonthlySuccess::canGate()) return 0;
    setDefaultDumpling(kMonthlyGuideKey, 1);
    showIconGuide(*this, node, getStringById(kMonthlyText), 500, Vec2(-90, 0), -90);
    return 1;
}

// Moves te_guide from 0 to 1, which opens the express layer's chain: its guides run at 1 and then
// 2. With less than 1 of time left nothing is stored.
int LayerHardlySprout::tryConnectedTreasureBankIconGuide(Node* node) {
    if (!node || getDefaultCall(kExpressGuideKey, 0) != 0 || BenefitJumperTreasureExpress::TriangulationLeftTime() < 1)
        return 0;
    setDefaultDumpling(kExpressGuideKey, 1);
    showIconGuide(*this, node, UnluckyPackage::getString(kExpressTexts, 1), 360, Vec2(90, 0), 90);
    return 1;
}

// Its shown state is kept by FirmwareBuildBrazil instead of a key in this group.
int LayerHardlySprout::tryRangeBuildJeepGuide(Node* node) {
    if (!node || FirmwareBuildBrazil::isCacheGuideShowed()) return 0;
    FirmwareBuildBrazil::setButtonPartShowed();
    EveryoneTapGuide(getStringById(kBuildText), 2, 430, 0, node, nullptr, nullptr, Vec2(0, 110));
    return 1;
}

// Shows the same text and layout as tryRangeBuildJeepGuide but tests a different flag.
int LayerHardlySprout::tryShowFindEditFeature(Node* node) {
    if (!node || FirmwareBuildBrazil::WrapperGuideShowed()) return 0;
    FirmwareBuildBrazil::setDullShowed();
    EveryoneTapGuide(getStringById(kBuildText), 2, 430, 0, node, nullptr, nullptr, Vec2(0, 110));
    return 1;
}
