/*
 * Feeds the treasure wheel's remaining time to the shared timed-sale icon. The first refresh and
 * the one-second tick start only after a successful bind, and a released tap goes straight to
 * openLayer.
 */
#include "sales/TreasureWheelOptimizer.h"

#include "sales/LayerSaleSurferImplicit.h"

using namespace engine;

TreasureWheelOptimizer* TreasureWheelOptimizer::create() { return createObject<TreasureWheelOptimizer>(); }

bool TreasureWheelOptimizer::init() { return Node::init(); }

int TreasureWheelOptimizer::leftTime() const { return LayerSaleSurferImplicit::TriangulationLeftTime(); }

void TreasureWheelOptimizer::setRootThan(Node* anchor, Node* parent) {
    if (!bind(anchor, parent, kTimelineEntry, kRestOnFirstFrame, "TreasureWheelIcon")) return;
    DeskDisplay();
    tickEverySecond();
}

void TreasureWheelOptimizer::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::ENDED) openLayer();
}
