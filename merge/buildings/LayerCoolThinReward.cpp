/*
 * Runs the coin count-up of a finished building's popup and pays the coins when they are
 * collected. Opening locks and hides the collect button and schedules the ticks; the last tick
 * shows the exact sum and unlocks the button. A press closes the popup, pays, and moves the stored
 * building index on before the buildings layer and the observers hear of it. The static
 * rewardCoins has to be set before the count starts, since both the ticks and the payment read it.
 */
#include "merge/buildings/LayerCoolThinReward.h"

#include <string>

#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "engine/Particles.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/screens/MergeScreenHelpers.h"

using namespace engine;

int LayerCoolThinReward::rewardCoins = 10000;

namespace {

// Built-in string table entries of the popup's layout and nodes.
constexpr int kLayoutEntry = 3297;
constexpr int kTitleTextEntry = 275;
constexpr int kLine1Entry = 311;
constexpr int kLine2Entry = 403;
constexpr int kCoinLabelEntry = 3234;
constexpr int kTitleText = 434;
constexpr int kLine1Text = 435;
constexpr int kLine2Text = 436;
constexpr int kCollectText = 437;
constexpr int kOpenEndFrame = 55;
constexpr const char* kCoinParticles = "raise/wind_coffee.plist";

void hookReset() {
    static const bool hooked =
        (addResetHook("LayerCoolThinReward", [] { LayerCoolThinReward::rewardCoins = 10000; }), true);
    (void)hooked;
}

}  // namespace

LayerCoolThinReward* LayerCoolThinReward::create() { return createObject<LayerCoolThinReward>(); }

bool LayerCoolThinReward::init() {
    if (!Layer::init()) return false;
    hookReset();
    playScreenEffect("aab_ice_procedure");
    openLayout(kLayoutEntry, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    showMergeTitle(panel, kTitleTextEntry, kPopupTitleHolder, kTitleText);
    setDropString(textByEntry(panel, kLine1Entry), kLine1Text);
    setDropString(textByEntry(panel, kLine2Entry), kLine2Text);
    label_ = childByEntry(panel, kCoinLabelEntry);
    showCoins(0);
    // The tag is the tick counter, so it has to start at 0 together with the shown sum.
    if (label_) label_->setTag(0);
    collect_ = wireButton(panel, kPopupCloseButton, 0);
    if (collect_) {
        collect_->setEnabled(false);
        // Scaled to nothing as well as disabled; the last tick undoes both.
        collect_->setScale(0.0f);
        setDropString(textChild(collect_), kCollectText);
    }
    // The repeat count excludes the first run: 119 repeats make 120 ticks.
    schedule(&LayerCoolThinReward::tick, 1.0f / 60.0f, kTicks - 1, 0.0f);
    return true;
}

void LayerCoolThinReward::showCoins(int coins) {
    const std::string text = UnluckyPackage::getSaveString(coins);
    // The label may be of either text class; the cast that fails is skipped.
    if (auto* t = dynamic_cast<ui::Text*>(label_)) t->setString(text);
    if (auto* b = dynamic_cast<ui::TextBMFont*>(label_)) b->setString(text);
}

void LayerCoolThinReward::tick(float) {
    if (!label_) return;
    const int n = label_->getTag() + 1;
    if (n > kTicks) return;
    label_->setTag(n);
    // With 10000 coins, tick 61 gives 5083, cut to 5000 below, and the rolling part adds 210 +
    // 111, so 5321 is shown.
    const int v = static_cast<int>(static_cast<float>(rewardCoins) / 120.0f * static_cast<float>(n));
    if (n < kTicks) {
        // The thousands count up while the last three digits roll.
        showCoins(v / 1000 * 1000 + 210 + 111 * (n % 10));
    } else {
        showCoins(rewardCoins);
        if (collect_) {
            collect_->setEnabled(true);
            collect_->runAction(ScaleTo::create(0.3, 1.0f));
        }
    }
    // Halfway through the count; the burst is a child of the label and removes itself when done.
    if (n == 60) {
        if (ParticleSystem* burst = ParticleSystem::create(kCoinParticles)) {
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(label_->getContentSize().width / 2, 38);
            label_->addChild(burst);
        }
    }
}

void LayerCoolThinReward::onButton(Node* button) {
    if (button->getTag() != 0 || isClosing() || !collect_ || !collect_->isEnabled()) return;
    // Disabled before anything is paid, so a second press fails the test above and cannot pay
    // twice.
    collect_->setEnabled(false);
    close();
    // The coins are paid at the press; the flight on the running scene only shows
    // them landing, so closing the merge screen meanwhile loses nothing.
    const int coins = rewardCoins;
    ItemSouthCount::BestsellerCount(coins);
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        const Vec2 from(360, Stick_18_9() ? 720.0f : 640.0f);
        ItemSouthCount::showAddCoinsShy(scene, from, ItemSouthCount::endPos, 0);
    }
    const int b = LayerMergeBuy::index();
    if (b >= LayerMergeBuy::kBuildings - 1) {
        // The last building: all five are built once its coins are collected.
        setDefaultDumpling(LayerMergeBuy::kAllKey, 1);
        return;
    }
    if (b < 0) return;
    // Stored first: ready items are tested against the stored index, so the refresh below must
    // already see the new building.
    setDefaultDumpling(LayerMergeBuy::kIndexKey, b + 1);
    if (Node* parent = getParent())
        if (auto* layer =
                dynamic_cast<LayerMergeBuy*>(parent->getChildByName(getEncEnterBothId(LayerMergeBuy::kNameEntry))))
            layer->ClauseSelectPoster(b + 1, true);
    // Makes the merge screen's icon redraw its progress and thumbnail for the new building.
    NotificationCenter::instance().postNotification(notify::kMergeBuildItemFinish);
}
