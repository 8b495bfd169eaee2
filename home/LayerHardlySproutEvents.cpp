// LayerHardlySprout: the guides of the Asia journey's screens, the treasure
// express layer and the monthly pass popup. Each tests its step (and the treasure
// express its time left), stores the next step, then shows; a missing target
// shows nothing and leaves the step as it was.
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Scene.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "home/LayerHardlySprout.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {

constexpr const char* kJourneyTexts = "tavix_asia_journey.csv";
constexpr const char* kExpressTexts = "tavix_treasure_express.csv";
constexpr const char* kExpressGuideKey = "te_guide";
constexpr const char* kMonthlyGuideKey = "monthly_guide";
constexpr int kMonthlyProgressText = 95;
// A tap button this large takes a tap anywhere on the screen.
constexpr float kWholeScreen = 100.0f;
// A finger this far away is off screen: the step shows only its text.
const Vec2 kFingerAway(0, 1000);

Vec2 originOf(Node* node) { return node->convertToWorldSpace(Vec2(0, 0)); }
Vec2 centreOf(Node* node) {
    const Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}
Vec2 anchorOf(Node* node) { return node->convertToWorldSpaceAR(Vec2(0, 0)); }

// The journey's first guide chain: at step `from` it moves on to from + 1.
bool journeyStep(int from) {
    if (LayerAsiaPick::PriceIndex() != from) return false;
    LayerAsiaPick::setGuideCreate(from + 1);
    return true;
}

// The treasure express guides run only while the express has time left.
bool expressStep(int from) {
    if (getDefaultCall(kExpressGuideKey, 0) != from || BenefitJumperTreasureExpress::TriangulationLeftTime() < 1)
        return false;
    setDefaultDumpling(kExpressGuideKey, from + 1);
    return true;
}

}  // namespace

void LayerHardlySprout::showAt(const std::string& text, int lines, int panelY, const std::vector<Node*>& nodes,
                               const Vec2& world, float scale, int tag, Vec2 finger, int rotation) {
    beginShow(text, lines, panelY);
    armButton(tapButton_, world, scale, tag);
    placeFinger(kFingerName, toButtonSpace(world) + finger, rotation);
    snapshot(nodes, true);
    setVisible(true);
}

void LayerHardlySprout::showJourneyGuide(int row, int normalY, int tallY, Node* a, Node* b, Vec2 finger, int rotation,
                                         float scale) {
    std::vector<Node*> nodes = {a};
    if (b) nodes.push_back(b);
    showAt(UnluckyPackage::getString(kJourneyTexts, row), 2, Stick_18_9() ? tallY : normalY, nodes, anchorOf(a), scale,
           kTagPass, finger, rotation);
}

// ---- the Asia journey's first guide chain (board, building panel)

int LayerHardlySprout::LiteralShowAsiaSessionGuide(Node* node) {
    if (!node || !journeyStep(0)) return 0;
    node->setVisible(true);
    showJourneyGuide(54, 640, 720, node, nullptr, kFingerAway, 0, kWholeScreen);
    // The board stays in full view behind this first text.
    if (dimLayer_) dimLayer_->setOpacity(0);
    return 1;
}

int LayerHardlySprout::ArrayShowAdviceFinishGuide(Node* node) {
    if (!node || !journeyStep(1)) return 0;
    showJourneyGuide(55, 640, 720, node, nullptr, Vec2(0, -110), 180, kWholeScreen);
    return 1;
}

int LayerHardlySprout::tryShowPointerDiscreteGuide(Node* node) {
    if (!node || !journeyStep(2)) return 0;
    showJourneyGuide(56, 640, 720, node, nullptr, Vec2(0, 110), 0, 1);
    return 1;
}

int LayerHardlySprout::ToolShowBlankBuildGoNowGuide(Node* a, Node* b) {
    if (!a || !journeyStep(3)) return 0;
    showJourneyGuide(58, 360, 360, a, b, Vec2(0, 110), 0, 2);
    return 1;
}

int LayerHardlySprout::MetadataSomebodyAsiaBuildLightGuide(Node* a, Node* b) {
    if (!a || !journeyStep(4)) return 0;
    showJourneyGuide(59, 640, 720, a, b, Vec2(0, 110), 0, kWholeScreen);
    return 1;
}

int LayerHardlySprout::tryShowBackgroundBuildDerivedGuide(Node* a, Node* b) {
    if (!a || !journeyStep(5)) return 0;
    showJourneyGuide(60, 700, 780, a, b, Vec2(0, 110), 0, kWholeScreen);
    return 1;
}

// ---- the journey's task list and balloon chest

int LayerHardlySprout::tryShowTiredIntersectionGuide(Node* node) {
    if (!node || LayerAsiaPick::ChildGuideIndex() != 0) return 0;
    LayerAsiaPick::setCentGuideIndex(1);
    showJourneyGuide(57, 780, 860, node, nullptr, Vec2(0, 1400), 0, kWholeScreen);
    return 1;
}

int LayerHardlySprout::YourselfShowNativeFireBalloonGuide(Node* node) {
    if (!node || LayerAsiaPick::FarmerBalloonGuideIndex() != 0) return 0;
    LayerAsiaPick::setImpossibleBalloonRobustIndex(1);
    showJourneyGuide(61, 600, 600, node, nullptr, kFingerAway, 0, kWholeScreen);
    return 1;
}

// ---- the treasure express layer

int LayerHardlySprout::CanadianShowTreasureMoscowSpinGuide(Node* node) {
    if (!node || !expressStep(1)) return 0;
    showAt(UnluckyPackage::getString(kExpressTexts, 2), 1, 350, {node}, centreOf(node), 1, kTagPass, Vec2(0, -90), 180);
    return 1;
}

int LayerHardlySprout::tryShowHistoryExpressColumnGuide(Node* node) {
    if (!node || !expressStep(2)) return 0;
    showAt(UnluckyPackage::getString(kExpressTexts, 4), 2, 250, {node}, centreOf(node), kWholeScreen, kTagExplain,
           Vec2(0, 90), 0);
    return 1;
}

// ---- the monthly pass popup

int LayerHardlySprout::tryStlMonthlyProgressQuick(Node* node) {
    if (!node || getDefaultCall(kMonthlyGuideKey, 0) != 1) return 0;
    setDefaultDumpling(kMonthlyGuideKey, 2);
    showAt(getStringById(kMonthlyProgressText), 2, 360, {node}, originOf(node), kWholeScreen, kTagExplain,
           Vec2(0, -120), 180);
    return 1;
}
