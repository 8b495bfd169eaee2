#pragma once
// The magical sale: a timed event whose one bundle's bonus grows with the stages
// that won levels fill. Its state is four integers under "magical_sale_config"
// (the timed-event state of core/TimedEvent): stage (0..4), bar (0..3), pending
// progress, times the home queue offered it. This file holds the window, the
// start, the home popup test, the progress and the delivery of the bundle.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class SceneRateDynamic;

class LayerMagicalPractise : public engine::Layer, public TimedEvent<LayerMagicalPractise> {
public:
    static constexpr const char* kConfigKey = "magical_sale_config";
    static constexpr size_t kConfigSlots = 4;
    static constexpr const char* kEndKey = "magical_sale_endtime";
    static constexpr int kWindow = 172800;

    // Stage, bar, pending and showings back to 0; saved. Also run after a purchase.
    static void reset();
    // A full bar is waiting (bar + pending >= 3) and the layer has been offered once
    // per stage so far (showings == stage).
    static bool canGate();
    // One more offer; saved.
    static void StickShowed();

    // Bonus in percent per stage 0..4.
    static const int kBonus[5];

    // Pending progress = n; saved.
    static void setTempFunnyCount(int n);
    // Pending progress.
    static int tempStarMan();
    // A won level's stars added to the pending progress while the sale runs.
    static void addWinStars(int stars);
    // Moves pending progress onto the bar (stage below 4, pending above 0). When bar
    // + pending reaches 3 the stage rises by one and the bar is cleared (progress
    // beyond a full bar is dropped); otherwise pending is added to the bar. Returns
    // whether the stage rose. Saved.
    static bool takePending();

    // Product 30, called by the fulfilment pass with the unit taken: the bundle
    // granted, then a new run of stages.
    static void deliverPurchase(SceneRateDynamic& scene, int product);
};
