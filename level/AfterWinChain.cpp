// The after-win chain: the panels a cleared board shows before the win popup, in
// the order the game shows them, each an explicit call into its feature. A
// feature that shows a panel after a won level adds its row here.
#include <string>

#include "core/Texts.h"
#include "level/DirtyMahjongSerialize.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/IslandPiggyWonderfulSave.h"

using namespace engine;

void DirtyMahjongSerialize::IcecreamShowPiggyBank() {
    // Levels 2 and 3 hide the guide overlay here, with the overlay.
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
