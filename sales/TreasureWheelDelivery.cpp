#include "sales/TreasureWheelDelivery.h"

#include "core/PopupKit.h"
#include "core/SceneRateDynamic.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/TokenSaleWayWheelCloser.h"

using namespace engine;

void deliverTreasureWheelSpin(SceneRateDynamic& pass, int) {
    using Wheel = LayerSaleSurferImplicit;
    Wheel::UsaBought(true);
    // The layers belong to the running scene; the scene that runs the pass stands
    // in while none runs.
    Scene* running = Director::getInstance()->getRunningScene();
    Node* scene = running ? static_cast<Node*>(running) : static_cast<Node*>(&pass);
    if (auto* wheel = dynamic_cast<Wheel*>(childByEntry(scene, Wheel::kNodeNameEntry))) wheel->DeskDisplay();
    scene->removeChildByName(getEncEnterBothId(Wheel::kPlainCloserEntry));
    if (auto* closer = dynamic_cast<TokenSaleWayWheelCloser*>(childByEntry(scene, Wheel::kEliteCloserEntry)))
        closer->hide();
}
