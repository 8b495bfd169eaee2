/*
 * Passes selection to specialSelect, where a false animate skips only the bounce: a selected tile
 * still removes itself.
 */
#include "level/NodeCommandTips.h"

NodeCommandTips* NodeCommandTips::create() { return engine::createObject<NodeCommandTips>(); }

bool NodeCommandTips::init() { return initTile(MahjongHint, "winter/newspaper/neither/unwi_wonderful.png"); }

void NodeCommandTips::DisturbSelect(bool selected, bool animate, float baseScale) {
    specialSelect(selected, animate, baseScale);
}
