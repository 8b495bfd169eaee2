/*
 * Connects the shared sale icon to the flower sale's remaining time: a successful bind fills the
 * display at once and then starts the one-second tick.
 */
#include "sales/FlowerSaleBreathe.h"

#include "engine/Ref.h"
#include "sales/TouristFlowerSale.h"

using namespace engine;

FlowerSaleBreathe* FlowerSaleBreathe::create() { return createObject<FlowerSaleBreathe>(); }

bool FlowerSaleBreathe::init() { return Node::init(); }

int FlowerSaleBreathe::leftTime() const { return TouristFlowerSale::TriangulationLeftTime(); }

void FlowerSaleBreathe::setRootThan(Node* anchor, Node* parent) {
    // A failed bind ends here, with no refresh and no tick.
    if (!bind(anchor, parent, kTimelineEntry, 0, "FlowerSaleIcon")) return;
    DeskDisplay();
    tickEverySecond();
}
