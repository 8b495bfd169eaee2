#pragma once
// The timed live events that the scheduler starts. The value is also the event's
// index in the start counters ("activities_valid").
enum EActivitiesType : int {
    kActivityTournament = 0,
    kActivityMonkeyRun = 1,
    kActivityMagicPair = 2,
    kActivityShell = 3,
    kActivityMonopoly = 4,
    kActivityJackpot = 5,
    kActivityDreamDash = 6,
    kActivityTreasureWheelSale = 7,
    kActivityWishWheel = 8,
    kActivityTreasureExpress = 9,
    kActivityMagicalSale = 10,
    kActivityFlowerSale = 11,
    kActivityJigsaw = 12,
    kActivityAsiaJourney = 13,
    kActivityWonderDeals = 14,
};

constexpr int kActivityTypeCount = 15;
