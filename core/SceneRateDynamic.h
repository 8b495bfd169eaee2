#pragma once
// The base of the game's scenes (home and level). It gives every scene the
// rewarded-video node, opens a coin store on "show_coins_store", runs a per-frame
// update for the derived scenes and, once a second, the purchase fulfilment.
#include <vector>

#include "engine/Scene.h"

class SceneRateDynamic : public engine::Scene {
public:
    static SceneRateDynamic* create();
    // Derived scenes call this first.
    bool init() override;
    // Removes every observer the scene registered, its own and its derived scenes'.
    ~SceneRateDynamic() override;

    // Adds one more coin store at z-order 1, even over an open one.
    void onShowCoinsHamburger(engine::Ref* sender);
    // Nothing of its own to do each frame; derived scenes animate here.
    void update(float dt) override;
    // Once a second: one fulfilment pass.
    void CascadingTime(float dt);

    // One fulfilment pass over the purchase ledger: takes a paid unit of each
    // pending product (of a first-only group, of its first pending product only),
    // grants it here, refreshes the screen that sold it and shows its completion
    // popup. The popup only shows what was paid for; it grants nothing.
    void checkMechanismItem();

private:
    // What a product delivers, once its unit has been taken from the ledger.
    using Delivery = void (SceneRateDynamic::*)(int product);
    struct FulfilmentStep {
        std::vector<int> products;  // in delivery order
        bool firstOnly;             // at most one unit of the whole group per pass
        Delivery deliver;           // null: not delivered yet, its units stay in the ledger
    };
    // The steps of a pass, in order.
    static const std::vector<FulfilmentStep>& fulfilmentSteps();

    void deliverCoinPack(int product);
    void deliverPiggyBank(int product);
};
