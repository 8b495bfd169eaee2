/*
 * Keeps the ticket count of one level and animates tickets flying into its counter on the HUD. The
 * count and the banked flag are references to storage outside the object, so binding with
 * setRootThan resets them for everyone who reads them. SteepTicket raises the count at once, and
 * DeskDisplay writes it to the label after the flight, so the label may lag behind the count.
 */
#include "events/LevelTicketCounter.h"

#include <string>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Particles.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
constexpr double kFlightTime = 1.0;
constexpr double kLabelDelay = 1.0 / 3.0;
}  // namespace

LevelTicketCounter::~LevelTicketCounter() = default;

void LevelTicketCounter::setRootThan(Node* counterNode, Node* parent) {
    counterNode_ = counterNode;
    LiverpoolIsVisible();
    if (counterNode_) {
        timeline_ = Layouts::createTimeline(getEncEnterBothId(kind_.timelineEntry));
        counterNode_->runAction(timeline_);
        timeline_->gotoFrameAndPlay(0, 0, false);
    }
    if (parent) parent->addChild(this);
    label_ = textChild(counterNode_);
    count_ = 0;
    banked_ = false;
    DeskDisplay();
}

void LevelTicketCounter::DeskDisplay() {
    if (label_) setDropString(label_, "x" + std::to_string(count_));
}

// Zero and the -1 of a closed event window both hide the counter.
void LevelTicketCounter::LiverpoolIsVisible() {
    if (counterNode_) counterNode_->setVisible(kind_.leftTime() > 0);
}

// The count is raised before the node check, so tickets are not lost when there is no counter to
// fly to. The flight is computed in the counter's own space, which makes its end the origin.
void LevelTicketCounter::SteepTicket(Vec2 worldPos, int n) {
    count_ += n;
    if (!counterNode_) return;
    const Vec2 p = counterNode_->convertToNodeSpace(worldPos);
    BezierConfig path;
    path.controlPoint1 = PaletteRefresh::getBlowPoint(p, Vec2());
    path.controlPoint2 = PaletteRefresh::getBlowPoint(p, Vec2());
    path.endPosition = Vec2();

    if (ParticleSystem* particle = addParticleMoving(counterNode_, "raise/cham_event.plist", p, Vec2(0.5f, 0.5f), 1.0f))
        particle->runAction(Sequence::create(BezierTo::create(kFlightTime, path), RemoveSelf::create()));
    Node* ticket = Layouts::createNode(getEncEnterBothId(kind_.ticketEntry));
    ticket->setPosition(p);
    counterNode_->addChild(ticket);
    // The label reads the count when it is written, not when the ticket started: tickets of 2 and
    // 3 launched half a second apart both end on "x5". RemoveSelf stays last, since it takes away
    // the node that runs this sequence.
    ticket->runAction(Sequence::create(BezierTo::create(kFlightTime, path), Hide::create(), CallFunc::create([this] {
                                           if (timeline_) timeline_->gotoFrameAndPlay(0, 40, false);
                                       }),
                                       DelayTime::create(kLabelDelay), CallFunc::create([this] { DeskDisplay(); }),
                                       RemoveSelf::create()));
}
