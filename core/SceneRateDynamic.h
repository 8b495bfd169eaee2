#pragma once
// The base of the game's scenes (home and level). It gives every scene the
// rewarded-video node, opens a coin store on "show_coins_store", runs a per-frame
// update for the derived scenes and, once a second, the purchase fulfilment.
#include "engine/Scene.h"

class SceneRateDynamic : public engine::Scene {
public:
    static SceneRateDynamic* create();
    // A bare base scene; the game's own scenes have their own createScene.
    static SceneRateDynamic* createScene() { return create(); }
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
    // The steps live in core/FulfilmentSteps.cpp.
    void checkMechanismItem();
};
