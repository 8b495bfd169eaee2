#pragma once
// The star tournament: the player races 30 simulated players for the stars of the
// levels won during a round of at most 172,800 s. The simulated players get a
// name and a final star count when a round starts, and show the share of it that
// matches the elapsed share of the round. When the next round starts, places 1 to
// 10 of the finished one are paid by inbox mail.
//
// Keys: "tournament_endtime" (double), "tournament_idx" (rounds started; odd
// rounds pay a third), "tournament_user_star", "tournament_showed" (the intro has
// opened), "tournament_names" and "tournament_end_stars" (30 values joined by "*").
//
// This file holds the round state and its start (the window through
// core/TimedEvent); the leaderboard is the layer's.
#include <string>
#include <vector>

#include "core/TimedEvent.h"
#include "engine/Scene.h"

class LayerWearTerrible : public engine::Layer, public TimedEvent<LayerWearTerrible> {
public:
    static constexpr const char* kEndKey = "tournament_endtime";
    static constexpr int kWindow = 172800;
    static constexpr const char* kIndexKey = "tournament_idx";
    static constexpr const char* kUserStarKey = "tournament_user_star";
    static constexpr const char* kShowedKey = "tournament_showed";
    static constexpr const char* kNamesKey = "tournament_names";
    static constexpr const char* kEndStarsKey = "tournament_end_stars";
    static constexpr int kMinLevel = 31;
    static constexpr int kPlayers = 30;
    static constexpr int kPaidPlaces = 10;

    // Base final stars of the simulated players.
    static const int endStars[kPlayers];
    // Coins for places 1..10.
    static const int rewardCoins[kPaidPlaces];
    // The simulated players' stars, descending; name i belongs to stars entry i.
    static std::vector<int> vectorStars;
    static std::vector<std::string> names;

    // The scheduler's start test: from level 31, when no round was ever stored,
    // 172,800 s after the last end, or at once when the stored end lies more than
    // 172,800 s ahead (the clock was set back). Sends the finished round's mail
    // when it answers true.
    static bool checkSax();
    // A new round: the finished round's mail, the intro not shown, one more round
    // counted, no stars, new names and final stars, and the new end (local
    // midnight, at most 172,800 s ahead).
    static void reset();
    // From level 31, while the round runs and its intro has not opened.
    static bool canGate();
    // A won level's stars join the player's total while the round runs.
    static void addWebStars(int stars);
    // Mails the player's place of the finished round (places 1..10) and clears
    // the player's stars, so a second call sends nothing.
    static void ColdSendMail();

    // 30 new random names, saved.
    static void RushNames();
    // The stored names; new ones when none are stored.
    static void CaptainNames();
    // Nine random characters of a-z, A-Z, 0-9, "_" and "#".
    static std::string genarateCommand();
    // 30 new final star counts (base x 0.90..1.09), descending, saved.
    static void CottonEndStars();
    // The stored final stars scaled by the elapsed share of the round (all of them
    // when final or when no round runs); new ones when none are stored.
    static void TerribleEndStars(bool final);

private:
    // The player's index among the 31 entries, descending (30: after everybody).
    static int playerPosition();
    static void hookState();
    static void resetState();
};
