/*
 * Starts a timeline on the given anchor and keeps it, so DeskDisplay has no effect until
 * setRootThan has run with an anchor.
 */
#include "sales/WonderAggregationArrow.h"

#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"

using namespace engine;

WonderAggregationArrow* WonderAggregationArrow::create() { return createObject<WonderAggregationArrow>(); }

void WonderAggregationArrow::setRootThan(Node* anchor, Node* parent) {
    anchorNode = anchor;
    if (anchorNode) {
        timeline = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
        anchorNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 0, false);
    }
    // An arrow that already has a parent stays where it is.
    if (parent && !getParent()) parent->addChild(this, 0, kName);
}

void WonderAggregationArrow::DeskDisplay() {
    if (timeline) timeline->gotoFrameAndPause(0);
}
