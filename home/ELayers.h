#pragma once
// The popups a feature can ask the home scene to open (InteroperabilityLevelCard::
// showHoliday). The home scene adds each at z-order 0 under its node name, once.
enum ELayers : int {
    ELAYER_FARM_PASS = 0,
    ELAYER_DREAM_DASH = 1,
    ELAYER_DREAM_DASH_LEAGUE = 2,
    ELAYER_MONTHLY_PASS = 3,
    ELAYER_TOURNAMENT = 4,
    ELAYER_LEVEL = 5,  // opens the level, as the play button does
    ELAYER_PIGGY_BANK = 6,
    ELAYER_ROTATING_SALE_0 = 7,  // the five rotating sales: 7 + their sale type
    ELAYER_ROTATING_SALE_1 = 8,
    ELAYER_ROTATING_SALE_2 = 9,
    ELAYER_ROTATING_SALE_3 = 10,
    ELAYER_ROTATING_SALE_4 = 11,
    ELAYER_TREASURE_WHEEL = 12,
    ELAYER_MAGICAL_SALE = 13,
    ELAYER_FLOWER_SALE = 14,
    ELAYER_JIGSAW = 15,
    ELAYER_ASIA_JOURNEY = 16,
    ELAYER_WONDER_DEALS = 17,
};
