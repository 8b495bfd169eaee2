#pragma once
// The merge season and the merge main layer ("SceneMerge"). Here: the season clock
// (60-day seasons with a 15-day pause, from level 23 on; a due season starts at the
// first query and wipes the last season's merge progress) and the home popup
// queue's test for opening the merge screen by itself.
#include "engine/Scene.h"

class SceneRelayMother : public engine::Layer {
public:
    static constexpr const char* kEndKey = "merge_endtime";
    static constexpr const char* kShowTimeKey = "merge_showtime";
    static constexpr int kLowestLevel = 23;
    static constexpr int kSeason = 5184000;
    static constexpr int kPause = 1296000;
    static constexpr int kGateGap = 540;

    // The main layer; its widgets are built by the main layer's own init (to come).
    static SceneRelayMother* create();

    // Seconds left of the running season, or -1 (never 0). Starts a season when one
    // is due: stores its end, then runs the six merge resets.
    static int TriangulationLeftTime();
    // A season runs, the player holds more than 4 chests (blue chests + tickets / 15)
    // and the merge screen was not opened in the last 540 s.
    static bool canGate();
    // The six merge resets of a season start, without touching the season's end.
    static void reset();
};
