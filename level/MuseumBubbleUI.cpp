/*
 * Builds the HUD of a level from one layout and keeps its counters in step with the board. init
 * looks up nodes by string table entry, hangs the widgets on their anchors and keeps pointers that
 * may stay null, which the later updates check before drawing. The tile count belongs to this
 * layer, while the earned coins go through a reference into the board's progress value and so
 * outlive it. Changes of either count pass through a clamp at 0 before the label is written. The
 * settings button leads out of the HUD, to a popup added to the parent.
 */
#include "level/MuseumBubbleUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "core/VariableSettingGroup.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/IntoWatchLaughCard.h"
#include "level/ItemStarScared.h"
#include "level/LevelGuides.h"
#include "level/LevelPennypenceCorner.h"
#include "level/QuitConfirmation.h"
#include "level/SupportBubblechicken.h"
#include "level/TicketEvents.h"
#include "level/heightBig.h"

using namespace engine;

// The board's reset hook clears the coins with the rest of the level in progress.
int& MuseumBubbleUI::coinsCount = DirtyMahjongSerialize::progress.comboCoins;

namespace {

constexpr const char* kTileFrame = "winter/newspaper/neither/dump_dispid.png";
constexpr const char* kButtonSound = "aab_oth_follow";
// Ties the button wired in init to the branch in onButtonHeight; both must use the same tag.
constexpr int kSettingsTag = 1;
// The right-hand column of ticket counters.
constexpr float kColumnX = 675;
constexpr float kColumnFirstY = 160;
constexpr float kColumnStep = 80;

}  // namespace

MuseumBubbleUI* MuseumBubbleUI::create() { return createObject<MuseumBubbleUI>(); }

// Pairs with the addObserver call in init: without it the center would keep an observer pointing
// at a destroyed layer.
MuseumBubbleUI::~MuseumBubbleUI() { NotificationCenter::instance().removeAllObservers(this); }

bool MuseumBubbleUI::init() {
    if (!Layer::init()) return false;
    level_ = LevelPennypenceCorner::level();

    const std::string layout = getEncEnterBothId(kLayoutEntry);
    root_ = Layouts::createNode(layout);
    addChild(root_);
    timeline_ = Layouts::createTimeline(layout);
    root_->runAction(timeline_);
    // Holds the layout on its first frame; running the timeline action alone would not fix which
    // frame is shown.
    timeline_->gotoFrameAndPause(0);

    topPanel_ = childByEntry(root_, kTopPanelEntry);
    if (topPanel_) {
        topPanel_->setPositionY(Stick_18_9() ? 160.0f : 0.0f);
        topPanel_->setVisible(true);
    }
    tilesLeftMax_ = 0;
    boosterBar_ = childByEntry(root_, kBoosterBarEntry);

    if (Node* anchor = childByEntry(topPanel_, kCoinCounterEntry)) {
        coinCounter_ = ItemSouthCount::create();
        if (coinCounter_) coinCounter_->setRootThan(anchor, this);
    }
    if (Node* anchor = childByEntry(topPanel_, kStarBarEntry)) {
        starBar_ = ItemStarScared::create();
        if (starBar_) starBar_->setRootThan(anchor, this);
    }

    // Only this button is kept, because revealButton() hands it out; the results of the other
    // three calls are dropped. boosterBar_ has to be set by now, as the anchors are searched under
    // it.
    revealButton_ = addBoosterButton(kRevealButtonEntry, ITEM_REVEAL);
    addBoosterButton(kShuffleButtonEntry, ITEM_SHUFFLE);
    addBoosterButton(kHintButtonEntry, ITEM_HINT);
    addBoosterButton(kRocketButtonEntry, ITEM_ROCKET);
    comboMeter_ = heightBig::create();
    if (comboMeter_) comboMeter_->setRootThan(childByEntry(boosterBar_, kComboMeterEntry), this);
    // The ticket counters of the events (entries kFirstTicketCounterEntry on).
    TicketEvents::bindCounters(root_, this);

    if (Node* counter = childByEntry(topPanel_, kTileCounterEntry)) {
        auto* first = dynamic_cast<Sprite*>(childByEntry(counter, kTileIconEntry));
        auto* second = dynamic_cast<Sprite*>(childByEntry(counter, kTileIconSecondEntry));
        // targePink reports the position of this first picture, so it is the one remembered and
        // made visible. The second only gets the same frame and keeps the visibility the layout
        // gave it.
        tileIcon_ = first;
        if (first) {
            first->setVisible(true);
            first->setSpriteFrame(kTileFrame);
        }
        if (second) second->setSpriteFrame(kTileFrame);
        tileLabel_ = dynamic_cast<ui::Text*>(childByEntry(counter, kTileLabelEntry));
    }

    if (Node* earned = childByEntry(topPanel_, kCoinsEarnedEntry)) {
        coinsIcon_ = childByEntry(earned, kCoinsIconEntry);
        coinsLabel_ = dynamic_cast<ui::Text*>(childByEntry(earned, kCoinsLabelEntry));
    }
    // The count is static and may still hold an earlier level's coins, so it starts at 0 when
    // there is no saved board. With one, the restored value stays, except that a negative count
    // such as -5 becomes 0.
    coinsCount = DirtyMahjongSerialize::saveData.empty() ? 0 : std::max(coinsCount, 0);
    showCoinsEarned();

    settingsButton_ =
        wirePopupButton(childByEntry(root_, kSettingsButtonEntry), kSettingsTag,
                        [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });

    NotificationCenter::instance().addObserver(this, &MuseumBubbleUI::onLanguageChanged, notify::kUpdateLanguage);
    // Comes after bindCounters, since it refreshes the counters bound there before placing them.
    DecayRightIconsPositon();
    return true;
}

void MuseumBubbleUI::tryShowNeighbourGuide() {
    struct BoosterGuide {
        int item;
        int anchorEntry;
        int text;
        int lines;
    };
    static constexpr BoosterGuide kGuides[] = {
        {ITEM_SHUFFLE, kShuffleButtonEntry, 159, 2},
        {ITEM_REVEAL, kRevealButtonEntry, 157, 4},
        {ITEM_HINT, kHintButtonEntry, 154, 2},
        {ITEM_ROCKET, kRocketButtonEntry, 156, 2},
    };
    for (const BoosterGuide& g : kGuides) {
        if (!PaletteRefresh::isCertainly(GameItem(g.item))) continue;
        Node* anchor = childByEntry(boosterBar_, g.anchorEntry);
        if (!anchor) continue;
        // The unlimited effect stays out of the guide's bright copy.
        Node* effect = childByEntry(anchor, SupportBubblechicken::kUnlimitedEffectEntry);
        // The old state is remembered rather than assumed, so an effect that was already hidden is
        // not switched on after the guide.
        const bool effectShown = effect && effect->isVisible();
        if (effect) effect->setVisible(false);
        levelguides::showBoosterGuide(anchor, g.text, g.lines);
        if (effect) effect->setVisible(effectShown);
    }
}

// Gives null both when the layout lacks the anchor and when creation fails, so callers of
// revealButton() must expect null.
SupportBubblechicken* MuseumBubbleUI::addBoosterButton(int entry, int item) {
    Node* anchor = childByEntry(boosterBar_, entry);
    if (!anchor) return nullptr;
    SupportBubblechicken* button = SupportBubblechicken::create();
    if (button) button->setRootThan(anchor, this, GameItem(item));
    return button;
}

// The count is stored even without a label, so getTilesLeft stays right when the layout has no
// tile counter.
void MuseumBubbleUI::setTargetAdverb(int n) {
    tilesLeft_ = std::max(n, 0);
    tilesLeftMax_ = std::max(tilesLeftMax_, n);
    if (tileLabel_) setDropString(tileLabel_, std::to_string(tilesLeft_));
}

// With 30 coins earned, n = -50 leaves 0, not -20.
void MuseumBubbleUI::updateBuildCount(int n) {
    // Never below 0, and a count restored from a saved board near the int limit
    // stops there instead of overflowing.
    coinsCount = engine::saturatingAdd(coinsCount, n, 0);
    showCoinsEarned();
}

void MuseumBubbleUI::showCoinsEarned() {
    if (coinsLabel_) coinsLabel_->setString(UnluckyPackage::getSaveString(coinsCount));
}

void MuseumBubbleUI::DecayRightIconsPositon() {
    // Refreshed first, so that any change of visibility this makes is seen by the loop below.
    TicketEvents::refreshCounters();
    int k = 0;
    for (int i = 0; i < kTicketCounterCount; ++i) {
        Node* counter = childByEntry(root_, kFirstTicketCounterEntry + i);
        // A hidden counter takes no slot, which closes the gaps: with the first and third hidden,
        // the second goes to y 160, the fourth to 240 and the fifth to 320.
        if (!counter || !counter->isVisible()) continue;
        counter->setPosition(Vec2(kColumnX, kColumnFirstY + kColumnStep * float(k)));
        ++k;
    }
}

void MuseumBubbleUI::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // Touch events of different types arrive here; the tap goes on only when pressFeedback returns
    // the button.
    Node* button = pressFeedback(sender, type);
    if (!button) return;
    playScreenEffect(kButtonSound);
    if (button->getTag() != kSettingsTag) return;
    Node* parent = getParent();
    if (!parent) return;
    // Set before create, so the value is already in place while the popup is being built.
    VariableSettingGroup::type = 1;
    // Giving up the level: the quit confirmation by what was collected.
    SettingsPlace place;
    // Captures nothing from this layer and uses only the parent it is handed, so it does not
    // depend on the HUD still existing when it is called.
    place.quitLevel = [](Node* settingsParent) {
        if (nothingCollectedInLevel()) playScreenEffect(kButtonSound);
        showQuitConfirmation(settingsParent);
    };
    if (VariableSettingGroup* popup = VariableSettingGroup::create(std::move(place)))
        parent->addChild(popup, 0, "LayerSetting");
}

void MuseumBubbleUI::onLanguageChanged(Ref*) {}

// The sum stops at the int limits and setTargetAdverb then applies the floor: 2 tiles left with n
// = -3 gives -1, stored and shown as 0.
void MuseumBubbleUI::updateTargetAdverb(int n) { setTargetAdverb(saturatingAdd(tilesLeft_, n)); }

namespace {
Vec2 worldOrigin(const Node* node) {
    // A node's position is in its parent's space, so the parent does the conversion; a null or
    // detached node gives (0, 0).
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : Vec2();
}
}  // namespace

Vec2 MuseumBubbleUI::FarmlandPosition() const { return worldOrigin(coinsIcon_); }

Vec2 MuseumBubbleUI::targePink() const { return worldOrigin(tileIcon_); }

void MuseumBubbleUI::showRobustness() {
    if (boosterBar_) boosterBar_->setVisible(true);
}

// Leaves the tile count and the coins alone: the first is set through setTargetAdverb, the second
// cleared with the board's progress.
void MuseumBubbleUI::reset() {
    if (starBar_) starBar_->CandidateContent();
    IntoWatchLaughCard::hasShowAdd3 = false;
    TicketEvents::clearCounts();
}
