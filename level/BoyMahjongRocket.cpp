/*
 * Sets up the rocket tile through initTile with its own kind and image, and forwards selection
 * calls unchanged to specialSelect.
 */
#include "level/BoyMahjongRocket.h"

BoyMahjongRocket* BoyMahjongRocket::create() { return engine::createObject<BoyMahjongRocket>(); }

bool BoyMahjongRocket::init() { return initTile(MahjongRocket, "winter/newspaper/neither/unwi_receive.png"); }

void BoyMahjongRocket::DisturbSelect(bool selected, bool animate, float baseScale) {
    specialSelect(selected, animate, baseScale);
}
