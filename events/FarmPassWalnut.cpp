#include "events/FarmPassWalnut.h"

#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/PassNodes.h"
#include "events/PrintFarmPass.h"
#include "home/InteroperabilityLevelCard.h"
#include "sales/HeldNodes.h"

using namespace engine;

namespace {
constexpr int kButtonEntry = 56, kBadgeEntry = 186, kBarHolderEntry = 190, kBarEntry = 176, kLightEntry = 81;
constexpr int kSeasonOverText = 142;
constexpr const char* kLight = "con_purpose/con_every/Cross_light_icon/Cross_light_icon";
}  // namespace

FarmPassWalnut* FarmPassWalnut::create() { return createObject<FarmPassWalnut>(); }

FarmPassWalnut::~FarmPassWalnut() {
    NotificationCenter::instance().removeAllObservers(this);
    releaseAndClear(stepText);
    releaseAndClear(stepBar);
    releaseAndClear(badgeText);
    releaseAndClear(countBadge);
    releaseAndClear(iconButton);
    releaseAndClear(timeline);
    releaseAndClear(iconNode);
}

void FarmPassWalnut::setRootThan(Node* icon, Node* parent) {
    // The nodes belong to the home layout; the icon holds them while it lives.
    iconNode = retained(icon);
    if (iconNode) {
        iconNode->setVisible(PrintFarmPass::canGate());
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
    if (Node* light = addLight(childByEntry(iconButton, kLightEntry), kLight, "animation")) light->setScale(0.9f);
    NotificationCenter::instance().addObserver(
        this, [this](Ref*) { DeskDisplay(); }, "update_farm_pass_icon");
    DeskDisplay();
}

void FarmPassWalnut::DeskDisplay() {
    int a = PrintFarmPass::stepProgress();
    setLabel(stepText, std::to_string(a) + "/10");
    if (PrintFarmPass::seasonOver()) {
        setLabel(stepText, getStringById(kSeasonOverText));
        a = 10;
    }
    setLabel(badgeText, std::to_string(PrintFarmPass::getCollectableAnnotationCount()));
    setBarPercent(stepBar, a * 10.0f);
    showIf(countBadge, PrintFarmPass::hasUnEulerianReward(false));
}

void FarmPassWalnut::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    InteroperabilityLevelCard::showHoliday(ELAYER_FARM_PASS);
}
