#pragma once
// The flower sale: a timed offer of 24 hours with three bundles of coins and
// baskets. Its state is one list of 13 integers under "flower_sale_config" (the
// timed-event state of core/TimedEvent): [0..8] the basket choices (bundle * 3 +
// basket; -1 while unchosen), [9..11] the times each bundle was bought, [12] the
// automatic showings of this sale. This file holds the window, the start and the
// home popup test.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class TouristFlowerSale : public engine::Layer, public TimedEvent<TouristFlowerSale> {
public:
    static constexpr const char* kConfigKey = "flower_sale_config";
    static constexpr size_t kConfigSlots = 13;
    static constexpr const char* kEndKey = "flower_sale_endtime";
    static constexpr int kWindow = 86400;

    // A new sale: nine -1 (nothing chosen), then four 0; saved.
    static void reset();
    // True when the whole hours left, h (0 outside the window), equal 23 minus the
    // showings so far: one automatic showing per hour bucket, a missed one is never
    // made up.
    static bool canGate();
    // One more showing; saved.
    static void StickShowed();
};
