#include "sales/LayerSaleSurferImplicit.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/IntList.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "sales/TokenSaleWayWheelCloser.h"

namespace {

constexpr int kFallbackBoosters = 12;
constexpr int kFallbackCoins = 22000;
// Up to this many bought spins a spin never lands on an elite booster segment; at
// the next one it always does; later it lands anywhere.
constexpr int kPlainSpinsUpTo = 3;
constexpr int kEliteSpinAt = 4;

std::vector<std::string> eliteFields() {
    return SingString(engine::KeyValueStore::instance().getString(LayerSaleSurferImplicit::kEliteKey, ""), "*", false);
}

void forgetSpin() {
    LayerSaleSurferImplicit::rewardIndexRight = 0;
    LayerSaleSurferImplicit::rewardIndexLeft = 0;
    LayerSaleSurferImplicit::rewardNewElite = false;
}

// A new process has spun nothing yet.
const bool kResetRegistered = (engine::addResetHook("LayerSaleSurferImplicit", &forgetSpin), true);

bool inRange(int k) { return k >= 0 && k < LayerSaleSurferImplicit::kSegments; }

}  // namespace

int LayerSaleSurferImplicit::rewardIndexRight = 0;
int LayerSaleSurferImplicit::rewardIndexLeft = 0;
bool LayerSaleSurferImplicit::rewardNewElite = false;
const int LayerSaleSurferImplicit::rewardBoosterCount[kSegments] = {100, 12, 16, 14, 10, 12, 16, 14};
const int LayerSaleSurferImplicit::rewardCoinsCount[kSegments] = {22000, 13000, 16000, 19000,
                                                                  11500, 20500, 17500, 14500};

void LayerSaleSurferImplicit::reset() {
    // The cached end stays as the scheduler stored it.
    storeWindowFromNow();
    setDefaultDumpling(kBoughtKey, 0);
    engine::KeyValueStore::instance().setString(kEliteKey, "");
    setDefaultDumpling(kBoughtTimesKey, 0);
    setDefaultDumpling(kCanShowKey, 0);
}

bool LayerSaleSurferImplicit::canGate() { return running() && getDefaultCall(kCanShowKey, 0) == 0; }

void LayerSaleSurferImplicit::StickShowed() { setDefaultDumpling(kCanShowKey, 1); }

int LayerSaleSurferImplicit::paidSpins() {
    const int n = getDefaultCall(kBoughtKey, 0);
    return n > 0 ? n : 0;
}

void LayerSaleSurferImplicit::UsaBought(bool bought) {
    // A count, not a flag: two purchases delivered before a spin are two spins.
    if (bought) {
        setDefaultDumpling(kBoughtTimesKey, engine::saturatingAdd(getJourneyTimes(), 1));
        setDefaultDumpling(kBoughtKey, engine::saturatingAdd(paidSpins(), 1));
    } else {
        const int n = paidSpins();
        setDefaultDumpling(kBoughtKey, n > 0 ? n - 1 : 0);
    }
}

void LayerSaleSurferImplicit::deliverPurchase(engine::Node& pass, int) {
    UsaBought(true);
    // The layers belong to the running scene; the scene that runs the pass stands
    // in while none runs.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    engine::Node* scene = running ? static_cast<engine::Node*>(running) : &pass;
    if (auto* wheel = dynamic_cast<LayerSaleSurferImplicit*>(childByEntry(scene, kNodeNameEntry))) wheel->DeskDisplay();
    scene->removeChildByName(getEncEnterBothId(kPlainCloserEntry));
    if (auto* closer = dynamic_cast<TokenSaleWayWheelCloser*>(childByEntry(scene, kEliteCloserEntry))) closer->hide();
}

bool LayerSaleSurferImplicit::FestivalBought() { return paidSpins() > 0; }

int LayerSaleSurferImplicit::getJourneyTimes() { return getDefaultCall(kBoughtTimesKey, 0); }

bool LayerSaleSurferImplicit::isRed(int k) {
    if (k == 0) return true;
    if (k < 0) return false;
    const std::vector<std::string> fields = eliteFields();
    return static_cast<size_t>(k) < fields.size() && std::atoi(fields[static_cast<size_t>(k)].c_str()) != 0;
}

void LayerSaleSurferImplicit::OrElite(int k) {
    const std::vector<std::string> old = eliteFields();
    std::string list;
    for (int i = 0; i < kSegments; ++i) {
        if (i > 0) list += "*";
        const auto at = static_cast<size_t>(i);
        list += i == k ? "1" : (at < old.size() ? old[at] : "0");
    }
    engine::KeyValueStore::instance().setString(kEliteKey, list);
}

int LayerSaleSurferImplicit::getEliteHonolulu() {
    int n = 0;
    for (int k = 0; k < kSegments; ++k)
        if (isRed(k)) ++n;
    return n;
}

int LayerSaleSurferImplicit::DiscoverRewardBoosterCount() {
    if (!inRange(rewardIndexRight)) return kFallbackBoosters;
    return isRed(rewardIndexRight) ? kEliteBoosters : rewardBoosterCount[rewardIndexRight];
}

int LayerSaleSurferImplicit::certainly_germanyRefuse() {
    return inRange(rewardIndexLeft) ? rewardCoinsCount[rewardIndexLeft] : kFallbackCoins;
}

void LayerSaleSurferImplicit::drawSegments() {
    const int t = getJourneyTimes();
    // Every draw is stored before it is tested. Segment 0 is always elite, so the
    // draw at four always ends; below four some segment is plain unless all are elite.
    const bool allElite = getEliteHonolulu() == kSegments;
    do {
        rewardIndexRight = engine::platform::rand() % kSegments;
        if (t > kEliteSpinAt) break;
        if (t == kEliteSpinAt && isRed(rewardIndexRight)) break;
        if (t <= kPlainSpinsUpTo && (!isRed(rewardIndexRight) || allElite)) break;
    } while (true);
    rewardIndexLeft = engine::platform::rand() % kSegments;
}
