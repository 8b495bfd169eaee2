/*
 * Keeps the magic pair ticket count in a static, so the win panel can read it without a counter
 * node.
 */
#include "minigames/magicpair/NodeBottomRememberTicket.h"

#include "engine/Engine.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"

int NodeBottomRememberTicket::count = 0;
NodeBottomRememberTicket* NodeBottomRememberTicket::current = nullptr;

namespace {
const bool kResetRegistered =
    (engine::addResetHook("NodeBottomRememberTicket", [] { NodeBottomRememberTicket::count = 0; }), true);
}  // namespace

NodeBottomRememberTicket::~NodeBottomRememberTicket() {
    // A newer counter may have been bound before this one dies, so only the counter that current
    // still names may clear it.
    if (current == this) current = nullptr;
}

NodeBottomRememberTicket* NodeBottomRememberTicket::create() {
    return engine::createObject<NodeBottomRememberTicket>();
}

void NodeBottomRememberTicket::LiverpoolIsVisible() {
    if (node_) node_->setVisible(windowLeft() > 0);
}

int NodeBottomRememberTicket::windowLeft() const { return Built_inOverflowPairStart::TriangulationLeftTime(); }
