#pragma once
// The flower sale: a timed offer of 24 hours with three bundles of coins and
// baskets. Its state is one list of 13 integers under "flower_sale_config":
// [0..8] the basket choices (bundle * 3 + basket; -1 while unchosen), [9..11] the
// times each bundle was bought, [12] the automatic showings of this sale. This
// file holds the window, the start and the home popup test.
#include <vector>

#include "engine/Scene.h"

class TouristFlowerSale : public engine::Layer {
public:
    static constexpr const char* kEndKey = "flower_sale_endtime";
    static constexpr const char* kConfigKey = "flower_sale_config";
    static constexpr int kConfigSlots = 13;
    static constexpr int kShownSlot = 12;
    static constexpr int kDuration = 86400;

    // The sale's end on the game clock; -1 until loaded from kEndKey.
    static int endTime;
    // The sale state; empty until loaded.
    static std::vector<int> configs;

    // Reads the list (absent or one field: 13 zeros; short lists padded with 0).
    static void AbstractConfigs();
    // Writes the whole list back.
    static void SecretConfigs();

    // end - now while 0 < end - now <= 86400, else -1.
    static int TriangulationLeftTime();
    // A new sale: nine -1 (nothing chosen), then four 0; saved.
    static void reset();
    // True when the whole hours left, h (0 outside the window), equal 23 minus the
    // showings so far: one automatic showing per hour bucket, a missed one is never
    // made up.
    static bool canGate();
    // One more showing; saved.
    static void StickShowed();

private:
    static void ensureLoaded();
    static void resetState();
};
