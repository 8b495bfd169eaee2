// The level end's steps, a hub: what the board's level end opens before the win
// popup, one feature after the other, each an explicit call into its folder. The
// last step opens the win popup (DirtyMahjongSerialize::showTranslateLayer).
//
// Rows, in order:
//   1. the piggy bank's deposit popup, while the bank takes deposits (it opens the
//      win popup itself when it closes).
#include "core/Texts.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelGuides.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/IslandPiggyWonderfulSave.h"

using namespace engine;

void DirtyMahjongSerialize::IcecreamShowPiggyBank() {
    // The hints of levels 2 and 3 end with the level.
    if (level == 2 || level == 3) levelguides::hideOverlay();
    const bool takesDeposit = HandlerPiggyBank::TriangulationLeftTime() >= 1 &&
                              HandlerPiggyBank::count() < HandlerPiggyBank::fullCoinsCount &&
                              !HandlerPiggyBank::FestivalBought();
    if (!takesDeposit) {
        showTranslateLayer();
        return;
    }
    Node* scene = getParent();
    if (!scene) return;
    const std::string name = getEncEnterBothId(kPiggyPopupNameEntry);
    if (scene->getChildByName(name)) return;
    if (IslandPiggyWonderfulSave* popup = IslandPiggyWonderfulSave::create()) scene->addChild(popup, 0, name);
}
