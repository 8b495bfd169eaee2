#include "events/MonthlyPlaygroundIcon.h"

#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/LayerMonthlySuccess.h"
#include "events/PassNodes.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/HeldNodes.h"

using namespace engine;

namespace {
constexpr int kButtonEntry = 56, kBadgeEntry = 186, kBarHolderEntry = 190, kBarEntry = 176;
constexpr int kVipHolderEntry = 78, kVipEntry = 759;
constexpr int kLoopEndFrame = 221;
constexpr float kGreyedButtonY = -10.0f;
}  // namespace

MonthlyPlaygroundIcon* MonthlyPlaygroundIcon::create() { return createObject<MonthlyPlaygroundIcon>(); }

MonthlyPlaygroundIcon::~MonthlyPlaygroundIcon() {
    NotificationCenter::instance().removeAllObservers(this);
    releaseAndClear(vipSign);
    releaseAndClear(stepText);
    releaseAndClear(stepBar);
    releaseAndClear(badgeText);
    releaseAndClear(countBadge);
    releaseAndClear(iconButton);
    releaseAndClear(timeline);
    releaseAndClear(iconNode);
}

void MonthlyPlaygroundIcon::setRootThan(Node* icon, Node* parent) {
    // The nodes belong to the home layout; the icon holds them while it lives.
    iconNode = retained(icon);
    const bool live = LayerMonthlySuccess::canGate();
    LayerMonthlySuccess::checkMonthChange();
    if (iconNode) {
        iconNode->setVisible(true);
        timeline = retained(Layouts::createTimeline(getEncEnterBothId(kTimelineEntry)));
        if (timeline) {
            iconNode->runAction(timeline);
            timeline->gotoFrameAndPause(0);
        }
    }
    if (parent && !getParent()) parent->addChild(this, 0, getEncEnterBothId(kNameEntry));
    iconButton = retained(
        wirePopupButton(childByEntry(iconNode, kButtonEntry),
                        [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); }));
    countBadge = retained(childByEntry(iconButton, kBadgeEntry));
    badgeText = retained(textChild(countBadge));
    Node* barHolder = childByEntry(iconButton, kBarHolderEntry);
    stepBar = retained(childByEntry(barHolder, kBarEntry));
    stepText = retained(textChild(barHolder));
    vipSign = retained(childByEntry(childByEntry(iconButton, kVipHolderEntry), kVipEntry));
    NotificationCenter::instance().addObserver(
        this, [this](Ref*) { DeskDisplay(); }, "update_monthly_icon");
    if (!live) {
        if (iconButton) {
            iconButton->setEnabled(false);
            iconButton->setPositionY(kGreyedButtonY);
        }
        if (iconNode) iconNode->setColor(Color3B(200, 200, 200));
        showIf(barHolder, false);
    }
    DeskDisplay();
}

void MonthlyPlaygroundIcon::DeskDisplay() {
    const int a = LayerMonthlySuccess::finished() % LayerMonthlySuccess::kStepLevels;
    const int count = LayerMonthlySuccess::getCollectableAnnotationCount();
    setBarPercent(stepBar, static_cast<float>(a) * 10.0f);
    setLabel(stepText, std::to_string(a) + "/10");
    setLabel(badgeText, std::to_string(count));
    LayerMonthlySuccess::showCanoe();
    // The sign shows the pass bought; a reset month hides it again.
    showIf(vipSign, LayerMonthlySuccess::isVip());
    if (timeline) {
        if (count >= 1 && timeline->getCurrentFrame() == 0) {
            timeline->gotoFrameAndPlay(1, kLoopEndFrame, true);
        } else {
            timeline->gotoFrameAndPlay(0, 0, false);
        }
    }
    showIf(countBadge, count > 0);
}

void MonthlyPlaygroundIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    InteroperabilityLevelCard::showHoliday(ELAYER_MONTHLY_PASS);
}
