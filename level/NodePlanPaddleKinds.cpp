// NodePlanPaddle where the base meets its kinds: create and the face of a normal
// tile. Kept apart so that the rest of the tile base depends on none of its kinds.
#include "level/BoyMahjongRocket.h"
#include "level/NodeCommandTips.h"
#include "level/NodePlanPaddle.h"
#include "level/NodeTellBucket.h"
#include "level/deskPack.h"

NodePlanPaddle* NodePlanPaddle::create(MahjongData pos, int face) {
    NodePlanPaddle* tile = deskPack::create(face);
    if (tile) tile->placeAt(pos);
    return tile;
}

NodePlanPaddle* NodePlanPaddle::createUnshown(MahjongData pos, int face) {
    NodePlanPaddle* tile = engine::createObject<deskPack>(face);
    if (tile) tile->placeAt(pos);
    return tile;
}

NodePlanPaddle* NodePlanPaddle::create(MahjongData pos, MahjongTypes tileType, int face) {
    NodePlanPaddle* tile = nullptr;
    switch (tileType) {
        case MahjongNormal: tile = deskPack::create(face); break;
        case MahjongHint: tile = NodeCommandTips::create(); break;
        case MahjongRocket: tile = BoyMahjongRocket::create(); break;
        case MahjongBucket: tile = NodeTellBucket::create(); break;
        default: return nullptr;
    }
    if (tile) tile->placeAt(pos);
    return tile;
}

int NodePlanPaddle::PassValue() const {
    const deskPack* normal = normalTile();
    return normal ? normal->face : 0;
}
