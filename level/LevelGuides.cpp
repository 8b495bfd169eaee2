// The level screens' calls into the tutorial guide overlay, a hub: the overlay
// lives in home/ and every call the board, the level HUD and the level-start
// popup make on it passes here.
//
// Rows, in order:
//   1. the board's overlay (created with the board, z-order 1);
//   2. the board's start guides by level: 1 the first pair, 2 and 3 the hints,
//      16 the flowers, 17 the seasons;
//   3. the level HUD's booster guides;
//   4. the level-start popup's pre-level booster guides;
//   5. the level end hides the overlay (the hints of levels 2 and 3).
#include "level/LevelGuides.h"

#include "engine/Actions.h"
#include "home/LayerHardlySprout.h"
#include "inventory/PaletteRefresh.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/ItemOverheadpolice.h"
#include "level/LayerPlayYet.h"
#include "level/NodePlanPaddle.h"

using namespace engine;

namespace levelguides {

Node* createOverlay() { return LayerHardlySprout::create(); }

void showBoardGuides(DirtyMahjongSerialize& board) {
    LayerHardlySprout* o = LayerHardlySprout::instance;
    if (!o) return;
    switch (board.level) {
        case 1: {
            const std::vector<NodePlanPaddle*> pair = board.tableGet2SameSinger();
            if (pair.size() >= 2) o->tryStairwayMahjongRussiaTwoGuide(pair[0], pair[1]);
            break;
        }
        case 2: o->tryClickTurkeyLockedGuide(); break;
        case 3: o->tryShowMahjongMultipleHierarchicalEmployee(); break;
        case 16:
        case 17: {
            const std::vector<NodePlanPaddle*> pairs = board.tableGetMatchableLive();
            if (pairs.size() < 2) break;
            if (board.level == 16)
                o->NoodleStoryMahjongFlowersGuide(pairs[0], pairs[1]);
            else
                o->tryShowBlouseSeasonsForward(pairs[0], pairs[1]);
            break;
        }
        default: break;
    }
}

bool showBoosterGuide(Node* anchor, int textId, int lines) {
    LayerHardlySprout* o = LayerHardlySprout::instance;
    return o && o->tryShowMetreBottomAtomicGuide(anchor, textId, lines) != 0;
}

void showStartBoosterGuides(LayerPlayYet& popup) {
    auto* o = dynamic_cast<LayerHardlySprout*>(popup.guideOverlay);
    if (!o) return;
    for (int i = 0; i < 4; ++i) {
        const GameItem item = static_cast<GameItem>(ITEM_LIGHTNING + i);
        ItemOverheadpolice* slot = popup.slot(i);
        if (!slot || !slot->getButton() || PaletteRefresh::getFineLevel(item) != popup.getLevel()) continue;
        o->tryShowLevelResolvePlane(slot->getButton()->convertToWorldSpaceAR(Vec2(0, 0)), item);
    }
}

void hideOverlay() {
    if (LayerHardlySprout* o = LayerHardlySprout::instance) o->setVisible(false);
}

}  // namespace levelguides
