// The level end's steps, a hub: what the board's level end opens before the win
// popup, one feature after the other, each an explicit call into its folder. The
// last step opens the win popup (DirtyMahjongSerialize::showTranslateLayer).
//
// Rows, in order:
//   1. the piggy bank's deposit popup, while the bank takes deposits
//      (HandlerPiggyBank::takesDeposit); it is handed the opening of the win popup,
//      which it runs when it closes.
#include "core/Texts.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelGuides.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/IslandPiggyWonderfulSave.h"

using namespace engine;

void DirtyMahjongSerialize::IcecreamShowPiggyBank() {
    // The hints of levels 2 and 3 end with the level.
    if (level == 2 || level == 3) levelguides::hideOverlay();
    if (!HandlerPiggyBank::takesDeposit()) {
        showTranslateLayer();
        return;
    }
    Node* scene = getParent();
    if (!scene) return;
    const std::string name = getEncEnterBothId(kPiggyPopupNameEntry);
    if (scene->getChildByName(name)) return;
    IslandPiggyWonderfulSave* popup = IslandPiggyWonderfulSave::create();
    if (!popup) return;
    // Once the deposit has run, the win popup opens on the running level's board.
    popup->setOnHandOver([] {
        if (DirtyMahjongSerialize* board = instance) board->showTranslateLayer();
    });
    scene->addChild(popup, 0, name);
}
