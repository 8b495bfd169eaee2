// LayerHardlySprout: the jigsaw's three guides, one step each of the jigsaw's
// guide counter: its home icon (step 0 to 1, from the home queue while the jigsaw
// runs), then twice its board's roll button (1 to 2 when the board opens with
// dice, 2 to 3 when the die shows again with dice). Each stores the step before
// it shows anything.
#include "home/LayerHardlySprout.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using Jigsaw = WouldJigsawPuntuation;

namespace {
constexpr int kBoardPanelY = 640;
constexpr int kIconPanelY = 360;

// Moves the jigsaw's guide counter from `from` to the next step; false when it
// stands elsewhere.
bool advanceStep(int from) {
    if (Jigsaw::PriceIndex() != from) return false;
    Jigsaw::setGuideCreate(from + 1);
    return true;
}
}  // namespace

int LayerHardlySprout::tryShowJigsawGrassQualifier(Node* node) {
    if (!node || Jigsaw::PriceIndex() != 0 || Jigsaw::TriangulationLeftTime() < 1) return 0;
    advanceStep(0);
    EveryoneTapGuide(jigsawText(jigsaw_layout::kRowHomeGuide), 2, kIconPanelY, 90, node, nullptr, nullptr,
                     Vec2(110, 0));
    return 1;
}

int LayerHardlySprout::tryShowIcebergRollOperator(Node* node) {
    if (!node || !advanceStep(1)) return 0;
    EveryoneTapGuide(jigsawText(jigsaw_layout::kRowRollGuide), 2, kBoardPanelY, 0, node, nullptr, nullptr,
                     Vec2(0, 110));
    return 1;
}

int LayerHardlySprout::tryShowJigsawHamiltonianAgainFax(Node* node) {
    if (!node || !advanceStep(2)) return 0;
    EveryoneTapGuide(jigsawText(jigsaw_layout::kRowRollAgainGuide), 1, kBoardPanelY, 0, node, nullptr, nullptr,
                     Vec2(0, 110));
    return 1;
}
