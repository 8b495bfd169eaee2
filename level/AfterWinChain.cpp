/*
 * Hands a won level's results to the other features and stacks their win panels on the popup. The
 * chain is driven by a table: runAfterWinChain walks the rows in order, asks each for its panel
 * and places the ones it gets by a running count, so an event that answers null leaves no gap. The
 * sale's stars come after the rows, whether or not a panel was shown. The progress and villa
 * functions stand apart from the chain and have to be called on their own.
 */
#include "level/AfterWinChain.h"

#include <string>

#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/dreamdash/LayerDreamCome.h"
#include "dice/monopoly/LayerSupposeWin.h"
#include "engine/Node.h"
#include "events/LayerMonthlySuccess.h"
#include "events/LayerWearTerrible.h"
#include "events/TicketWinPanels.h"
#include "journey/OperationAsiaPointWin.h"
#include "level/LayerFamilyPolymorphism.h"
#include "merge/LayeIlMulticastAdd.h"
#include "minigames/jackpot/LayerJackpotNonumber.h"
#include "minigames/jigsaw/CokeJigsawWin.h"
#include "minigames/magicpair/PairPathWinPanel.h"
#include "minigames/shell/LayerTeachWin.h"
#include "sales/LayerMagicalPractise.h"
#include "villa/GameVillaMatrix.h"

namespace {

constexpr int kPanelZ = 10;
constexpr float kTopY = 1201.0f;
constexpr float kTallRaise = 160.0f;
constexpr float kRowStep = 110.0f;

}  // namespace

void winProgressRewards(int stars) {
    LayerMonthlySuccess::addFinishedChant();
    LayerWearTerrible::addWebStars(stars);
}

// Reads the balance and writes it back three higher, so every call pays again: two calls add six.
void winVillaStars() { GameVillaMatrix::setCastingStarNum(GameVillaMatrix::getTopStarFlight() + 3); }

const std::vector<AfterWinRow>& afterWinRows() {
    // An event's row names its panel function here once the event exists. One row
    // a line, in the chain's order.
    // clang-format off
    static const std::vector<AfterWinRow> rows = {
        {"shell", 29, &LayerTeachWin::afterWinPanel},
        {"jackpot", 30, &LayerJackpotNonumber::afterWinPanel},
        {"monopoly", 31, &LayerSupposeWin::forWin},
        {"merge", 32, &LayeIlMulticastAdd::forWin},
        {"magic pair", 33, &LayerYouPairNiceAdd::forWin},
        {"monkey run", 34, &DependentMiniGameBbAdd::forWin},
        {"dream dash", 35, &LayerDreamCome::forWin},
        {"wish wheel", 36, &wishWheelWinPanel},
        {"treasure express", 37, &treasureExpressWinPanel},
        {"jigsaw", 38, &CokeJigsawWin::forWin},
        {"Asia journey", 39, &OperationAsiaPointWin::forWin},
    };
    // clang-format on
    return rows;
}

// On a tall screen the stack starts 160 higher. The third panel, i = 2, sits at y = 1201 - 220 =
// 981, or at 1141 on a tall screen.
engine::Vec2 afterWinPanelPosition(int i) {
    return engine::Vec2(360.0f, kTopY + (Stick_18_9() ? kTallRaise : 0.0f) - kRowStep * float(i));
}

int runAfterWinChain(LayerFamilyPolymorphism* layer, int startCount) {
    // Without a popup nothing runs, so the sale's stars are not added either.
    if (!layer) return 0;
    int shown = 0;
    for (const AfterWinRow& row : afterWinRows()) {
        if (!row.panel) continue;
        engine::Node* panel = row.panel(startCount);
        if (!panel) continue;
        const std::string name = getEncEnterBothId(row.nameEntry);
        // The old panel goes before the new one is added, so that a second run leaves one child
        // under this name.
        layer->removeChildByName(name);
        panel->setPosition(afterWinPanelPosition(shown));
        layer->addChild(panel, kPanelZ, name);
        layer->showInventorWinEffect(shown);
        ++shown;
    }
    // The magical sale's share of the win: the stars added to its progress while it runs.
    LayerMagicalPractise::addWinStars(startCount);
    return shown;
}
