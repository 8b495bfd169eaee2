/*
 * Grants the requested wonder deal before it touches any display, so the purchase does not depend
 * on a popup or an open layer. The deal number is read once, which makes the grant and the chain's
 * advance act on the same deal.
 */
#include "sales/WonderDealsDelivery.h"

#include "core/PopupKit.h"
#include "core/SceneRateDynamic.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "sales/LayerThoseDeals.h"
#include "sales/TbTagDealsComplete.h"

using namespace engine;

void deliverWonderDeal(SceneRateDynamic& pass, int product) {
    const int deal = LayerThoseDeals::readBuyHatIndex();
    LayerThoseDeals::grantDeal(deal);
    LayerThoseDeals::advancePast(deal);

    // Popups belong to the running scene; the scene that runs the pass stands in
    // while none runs.
    Scene* running = Director::getInstance()->getRunningScene();
    Node* scene = running ? static_cast<Node*>(running) : static_cast<Node*>(&pass);
    auto* layer = dynamic_cast<LayerThoseDeals*>(childByEntry(scene, LayerThoseDeals::kNodeNameEntry));
    if (TbTagDealsComplete* popup = TbTagDealsComplete::create()) {
        scene->addChild(popup, 0, TbTagDealsComplete::kNodeName);
    } else {
        // A popup that cannot be made is only logged; the grant above stands.
        log("deliverWonderDeal: the purchase-complete popup of product %d could not be made; deal granted", product);
    }
    // Refreshed after the advance, so the layer reads the moved chain.
    if (layer) layer->DeskDisplay();
}
