/*
 * Sets up the bucket tile with its picture and hands each selection to the base's specialSelect
 * unchanged.
 */
#include "level/NodeTellBucket.h"

NodeTellBucket* NodeTellBucket::create() { return engine::createObject<NodeTellBucket>(); }

bool NodeTellBucket::init() { return initTile(MahjongBucket, "winter/newspaper/neither/unwi_parent.png"); }

void NodeTellBucket::DisturbSelect(bool selected, bool animate, float baseScale) {
    specialSelect(selected, animate, baseScale);
}
