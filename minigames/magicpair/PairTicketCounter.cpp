/*
 * Counts the tickets of removed tiles and shows them arriving at a HUD node. setRootThan binds the
 * node and zeroes the count; SteepTicket then adds to the count at once, while the label waits for
 * the flying ticket. The count lives in the subclass and is reached through counted().
 */
#include "minigames/magicpair/PairTicketCounter.h"

#include <string>

#include "core/EffectHelpers.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Particles.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "minigames/magicpair/MagicPairHelpers.h"

using namespace engine;

namespace {
constexpr int kTicketIcon = 1618;
constexpr const char* kParticle = "raise/cham_event.plist";
}  // namespace

PairTicketCounter::~PairTicketCounter() {
    if (node_) node_->release();
}

void PairTicketCounter::setRootThan(Node* node, Node* parent) {
    if (!node || !parent) return;
    // Retained before the old node is released, so that binding the same node again cannot free it
    // in between.
    node->retain();
    if (node_) node_->release();
    node_ = node;
    const int left = windowLeft();
    node->setVisible(left > 0);
    timeline_ = magic_pair::runEntryTimeline(node, timelineEntry());
    magic_pair::holdFrame(timeline_, 0);
    // On a second binding the counter already has a parent and stays there.
    if (!getParent()) parent->addChild(this);
    label_ = dynamic_cast<ui::Text*>(node->getChildByName("Text"));
    counted() = 0;
    bound();
    DeskDisplay();
}

void PairTicketCounter::DeskDisplay() {
    if (label_) label_->setString("x" + std::to_string(counted()));
}

void PairTicketCounter::SteepTicket(Vec2 worldPos, int n) {
    // Counted before the node check, so tickets are not lost when no HUD node is bound.
    counted() += n;
    if (!node_) return;
    const Vec2 start = node_->convertToNodeSpace(worldPos);
    const Vec2 end(0, 0);
    const double time = flightTime();
    auto curve = [start, end] {
        BezierConfig c;
        c.controlPoint1 = PaletteRefresh::getBlowPoint(start, end);
        c.controlPoint2 = PaletteRefresh::getBlowPoint(start, end);
        c.endPosition = end;
        return c;
    };
    if (ParticleSystem* particle = ParticleSystem::create(kParticle)) {
        particle->setPosition(start);
        node_->addChild(particle);
        particle->runAction(Sequence::create({BezierTo::create(time, curve()), RemoveSelf::create()}));
    }
    Node* icon = Layouts::createNode(getEncEnterBothId(kTicketIcon));
    icon->setPosition(start);
    node_->addChild(icon);
    icon->runAction(Sequence::create(
        {BezierTo::create(time, curve()), Hide::create(), DelayTime::create(1.0 / 3.0), RemoveSelf::create()}));
    // The bump and the label run on the counter itself, which the HUD keeps.
    magic_pair::runAfter(this, time, [this] {
        magic_pair::playFrames(timeline_, 0, 40);
        // The label reads the count as it is now, not this ticket's share. If 3 and 1 are added to
        // 2 in quick succession, the first landing can already show x6.
        magic_pair::runAfter(this, 1.0 / 3.0, [this] { DeskDisplay(); });
    });
}
