#include "sales/PiggyBankYoung.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "sales/HandlerPiggyBank.h"

using namespace engine;

namespace {
constexpr int kBadgeText = 583;
constexpr int kFullLoopEndFrame = 200;
constexpr int kLastDaySeconds = 86399;

bool iconShown(int left) { return left >= 1 && KeyValueStore::instance().getInt(HandlerPiggyBank::kBoughtKey, 0) != 1; }
}  // namespace

PiggyBankYoung* PiggyBankYoung::create() { return createObject<PiggyBankYoung>(); }

PiggyBankYoung::~PiggyBankYoung() {
    NotificationCenter::instance().removeAllObservers(this);
    unschedule(&PiggyBankYoung::CascadingTime);
}

void PiggyBankYoung::setRootThan(Node* icon, Node* home) {
    iconNode = icon;
    homeScene = home;
    if (iconNode) {
        iconNode->setVisible(iconShown(HandlerPiggyBank::TriangulationLeftTime()));
        iconTimeline = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
        iconNode->runAction(iconTimeline);
        // The full-bank animation is chosen only here, when the home scene is built.
        if (KeyValueStore::instance().getInt(HandlerPiggyBank::kCoinsKey, 0) > HandlerPiggyBank::fullCoinsCount - 1) {
            iconTimeline->gotoFrameAndPlay(0, kFullLoopEndFrame, true);
        } else {
            iconTimeline->gotoFrameAndPause(0);
        }
    }
    if (homeScene && !getParent()) homeScene->addChild(this, 0, kName);
    iconButton = dynamic_cast<ui::Widget*>(childByEntry(iconNode, kButtonEntry));
    if (iconButton) {
        iconButton->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    }
    lastDayBadge =
        childByEntry(childByEntry(childByEntry(iconButton, kBadgeHolderEntry), kBadgeGroupEntry), kBadgeEntry);
    if (ui::Text* badgeText = textChild(lastDayBadge)) setDropString(badgeText, kBadgeText);
    countdownText = textChild(childByEntry(iconButton, kCountdownEntry));
    DeskDisplay();
    schedule(&PiggyBankYoung::CascadingTime, 1.0f);
}

void PiggyBankYoung::DeskDisplay() {
    const int left = HandlerPiggyBank::TriangulationLeftTime();
    if (iconNode) iconNode->setVisible(iconShown(left));
    if (lastDayBadge) lastDayBadge->setVisible(left <= kLastDaySeconds);
    if (left < 0) return;
    if (countdownText) setDropString(countdownText, RankTimeString(left));
}

void PiggyBankYoung::CascadingTime(float) { DeskDisplay(); }

void PiggyBankYoung::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    // Opens the bank's popup once, through the home scene's popup entry (ELayers 6),
    // with the home scene.
}
