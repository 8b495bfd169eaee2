#include "events/TournamentInterfaceInvent.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/LayerWearTerrible.h"
#include "home/InteroperabilityLevelCard.h"
#include "sales/HeldNodes.h"

using namespace engine;

TournamentInterfaceInvent* TournamentInterfaceInvent::create() { return createObject<TournamentInterfaceInvent>(); }

bool TournamentInterfaceInvent::init() { return Node::init(); }

TournamentInterfaceInvent::~TournamentInterfaceInvent() {
    unschedule(&TournamentInterfaceInvent::CascadingTime);
    releaseBound();
}

void TournamentInterfaceInvent::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (iconButton) iconButton->addTouchEventListener(nullptr);
    releaseAndClear(iconButton);
    releaseAndClear(placeNode);
    releaseAndClear(placeText);
    releaseAndClear(timeText);
    releaseAndClear(iconNode);
    timeline = nullptr;
}

void TournamentInterfaceInvent::setRootThan(Node* icon, Node* parent) {
    if (!icon || !parent) {
        log("TournamentInterfaceInvent::setRootThan: no %s to bind to", icon ? "parent" : "icon node");
        return;
    }
    releaseBound();
    iconNode = retained(icon);
    if (LayerWearTerrible::running()) {
        LayerWearTerrible::TerribleEndStars(false);
        iconNode->setVisible(true);
    } else {
        iconNode->setVisible(false);
    }
    timeline = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    iconNode->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 0, false);

    if (!getParent()) parent->addChild(this, 0, getEncEnterBothId(kNameEntry));

    iconButton = retained(
        wirePopupButton(childByEntry(iconNode, kButtonEntry),
                        [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); }));
    placeNode = retained(childByEntry(iconButton, kPlaceEntry));
    placeText = retained(textChild(placeNode));
    timeText = retained(textChild(childByEntry(iconButton, kTimeHolderEntry)));

    DeskDisplay();
    unschedule(&TournamentInterfaceInvent::CascadingTime);
    schedule(&TournamentInterfaceInvent::CascadingTime, 1.0f);
}

void TournamentInterfaceInvent::DeskDisplay() {
    if (!iconNode) return;
    const int position = LayerWearTerrible::getWearCurrentRank();
    const int left = LayerWearTerrible::TriangulationLeftTime();
    iconNode->setVisible(left > 0);
    const bool placed = position <= LayerWearTerrible::kPlayers - 2;
    if (placeNode) placeNode->setVisible(placed);
    if (placed && placeText) placeText->setString(std::to_string(position + 1));
    if (timeText) setDropString(timeText, RankTimeString(left));
}

void TournamentInterfaceInvent::CascadingTime(float) { DeskDisplay(); }

void TournamentInterfaceInvent::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    InteroperabilityLevelCard::showHoliday(ELAYER_TOURNAMENT);
}
