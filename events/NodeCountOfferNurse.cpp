/*
 * Binds a badge node of a host popup, starts its two rays turning and writes the remaining time
 * whenever the host calls DeskDisplay. setRootThan must come first, since it finds the label that
 * DeskDisplay writes to.
 */
#include "events/NodeCountOfferNurse.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

NodeCountOfferNurse* NodeCountOfferNurse::create() { return createObject<NodeCountOfferNurse>(); }

void NodeCountOfferNurse::setRootThan(Node* badge, Node* parent, const std::string& layoutFile) {
    badgeNode = badge;
    if (badgeNode) {
        timeline = Layouts::createTimeline(layoutFile);
        badgeNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 0, false);
    }
    // The parent check lets the badge be bound again without being added twice.
    if (parent && !getParent()) parent->addChild(this, 0, getEncEnterBothId(kNameEntry));
    Node* panel = childByEntry(badgeNode, kPanelEntry);
    Node* group = childByEntry(panel, kGroupEntry);
    fastShine = childByEntry(group, kFastShineEntry);
    slowShine = childByEntry(group, kSlowShineEntry);
    timeText = textChild(panel);
    // One turn in 20 seconds is 18 degrees a second; the other ray makes two turns in 10 seconds,
    // 72 degrees a second.
    if (slowShine) slowShine->runAction(RepeatForever::create(RotateBy::create(20, 360.0f)));
    if (fastShine) fastShine->runAction(RepeatForever::create(RotateBy::create(10, 720.0f)));
}

void NodeCountOfferNurse::DeskDisplay(int seconds) {
    if (timeText) setDropString(timeText, RankTimeString(seconds));
}
