/*
 * Presents won rewards as a row of icons and pays them out on a tap. The popup is built hidden;
 * rewards are added first, then show spreads them over the row, because each place depends on the
 * final number of icons. The tap starts the flights on the parent node and, a second later, clears
 * the quest's pending flag, lets the home queue go on and removes the popup.
 */
#include "inventory/LayerCloudyReward.h"

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/ItemThird_partyQuest.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and its nodes.
constexpr int kLayoutEntry = 673;
constexpr int kTextTitleEntry = 275;
constexpr int kPictureTitleEntry = 677;
constexpr int kMessageEntry = 679;
constexpr int kButtonEntry = 56;

constexpr int kTitleText = 20;
constexpr int kMessageText = 21;

constexpr double kRemoveDelay = 1.0;

}  // namespace

LayerCloudyReward* LayerCloudyReward::create() { return createObject<LayerCloudyReward>(); }

bool LayerCloudyReward::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, 0);
    if (ui::Text* title = textByEntry(panel, kTextTitleEntry)) {
        setDropString(title, kTitleText);
        title->setVisible(BoundsSelectLang() != 0);
    }
    // Language 0 uses the picture title and other languages the text one, so the two are not shown
    // together.
    if (Node* picture = childByEntry(getRoot(), kPictureTitleEntry)) picture->setVisible(BoundsSelectLang() == 0);
    setDropString(textByEntry(panel, kMessageEntry), kMessageText);
    button_ = wireButton(panel, kButtonEntry, kTagClaim);
    setVisible(false);
    return true;
}

void LayerCloudyReward::addRewardClipboard(GameItem item, int count, Vec2 position) {
    Node* icon = PaletteRefresh::getEffectEnvironmentLightShare(item, count, 5, true, false);
    // Nothing is recorded without an icon. The three vectors must grow together, since index i
    // means the same reward in each.
    if (!icon) return;
    icon->setPosition(position);
    addChild(icon, 0, "item");
    icons_.push_back(icon);
    items_.push_back(item);
    counts_.push_back(count);
}

void LayerCloudyReward::show() {
    setVisible(true);
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(0, 50, false);
    const int n = static_cast<int>(icons_.size());
    for (int i = 0; i < n; ++i) {
        playScreenEffect("aab_won_island");
        icons_[i]->runAction(Spawn::create(MoveTo::create(1.0, getRewardOld(n, i)), ScaleTo::create(1.0, 1.2f)));
    }
}

Vec2 LayerCloudyReward::getRewardOld(int count, int index) {
    const float y = Stick_18_9() ? 690.0f : 610.0f;
    float x = 0;
    // Two icons stand wider than the default formula would place them (260 and 460, not 285 and
    // 435). Four give 135, 285, 435 and 585, centred on 360.
    switch (count) {
        case 1: x = 360; break;
        case 2: x = index == 0 ? 260.0f : 460.0f; break;
        case 3: x = 210.0f + 150.0f * float(index); break;
        default: x = 360.0f + 150.0f * float(index) - 75.0f * float(count - 1); break;
    }
    return Vec2(x, y);
}

void LayerCloudyReward::onButton(Node*) {
    if (claimed_) return;
    // The popup stays for another second, so this flag is what stops a second payout.
    claimed_ = true;
    if (button_) button_->setEnabled(false);
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kPopupCloseStartFrame, kPopupCloseEndFrame, false);
    // willReward is cleared before the queue goes on, so a step that asks willShowMiddleware no
    // longer sees a reward pending.
    runAction(Sequence::create(DelayTime::create(kRemoveDelay), CallFunc::create([] {
                                   ItemThird_partyQuest::willReward = false;
                                   continueHomeQueue();
                               }),
                               RemoveSelf::create()));
    playScreenEffect("aab_she_container");

    // The flights outlive the popup: they run on its parent, in the parent's space.
    Node* parent = getParent();
    if (!parent) return;
    // The counter's flight target: on a tall screen the home scene has raised the
    // counter by 160 already, so the target needs no raise of its own.
    const Vec2 target = ItemSouthCount::flightTarget(parent);
    int coins = 0;
    for (size_t i = 0; i < icons_.size(); ++i) {
        if (items_[i] == ITEM_COINS) {
            // Coin rewards are summed for a single shower: 500 and 300 fly as 800.
            coins += counts_[i];
            continue;
        }
        // Icons are children of the popup, so their positions pass through world space into the
        // parent's. A tap during show's one-second move starts the flight from where the icon is
        // at that moment.
        const Vec2 from = parent->convertToNodeSpace(convertToWorldSpace(icons_[i]->getPosition()));
        PaletteRefresh::showAddEqualityEffect(items_[i], parent, from, target, counts_[i], 0.6f);
        playScreenEffect("aab_won_island");
    }
    if (coins > 0)
        ItemSouthCount::showAddCoinsShy(parent, parent->convertToNodeSpace(convertToWorldSpace(Vec2(360, 640))), target,
                                        coins);
}
