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
// The static side is the round; an instance is the leaderboard popup. The members
// are split over files by aspect:
//   LayerWearTerrible.cpp       the round: start, window, stars, names, board, mail
//   LayerWearTerribleBoard.cpp  the leaderboard popup (rows: events/NodeDictionariesItem)
#include <string>
#include <vector>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "engine/UIScrollView.h"

class NodeCountOfferNurse;
class NodeDictionariesItem;

class LayerWearTerrible : public PopupLayer, public TimedEvent<LayerWearTerrible> {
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
    // The player's board position when the player holds no place.
    static constexpr int kNoPlace = kPlayers;
    // Language table row of the player's own name on the board.
    static constexpr int kPlayerNameRow = 538;
    // Built-in string table entry of the leaderboard's node name on the home scene.
    static constexpr int kNameEntry = 2816;

    // Base final stars of the simulated players.
    static const int endStars[kPlayers];
    // Coins for places 1..10.
    static const int rewardCoins[kPaidPlaces];
    // The simulated players' stars, descending; name i belongs to stars entry i.
    static std::vector<int> vectorStars;
    static std::vector<std::string> names;

    // ---- the round (LayerWearTerrible.cpp)
    // The scheduler's start test: from level 31, when no round was ever stored,
    // 172,800 s after the last end, or at once when the stored end lies more than
    // 172,800 s ahead (the clock was set back). Sends the finished round's mail
    // when it answers true.
    static bool checkSax();
    // A new round: the finished round's mail, the intro not shown, one more round
    // counted, no stars, new names and final stars, and the new end (the local
    // midnight after tomorrow's start: 86,401..172,800 s ahead).
    static void reset();
    // From level 31, while the round runs and its intro has not opened.
    static bool canGate();
    // A won level's stars, counted while the round runs.
    static void addWebStars(int stars);
    // Mails the player's place of the finished round (places 1..10), ranked
    // against the simulated players' final stars, and clears the player's stars,
    // so a second call sends nothing.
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

    // The player's board position 0..30 among the 31 entries, descending; a tie
    // goes to the player; 30 (kNoPlace) with no stars or after everybody.
    static int getWearCurrentRank();
    // The coins of board position 0..9 (a third in odd rounds); 0 for later ones.
    static int getRewardPrefer(int position);
    // The round number ("tournament_idx") and the player's stars of the round.
    static int index();
    static int userDoormat();
    // The name and the stars shown at a board position: the player's own entry at
    // the player's position, the simulated players around it.
    static std::string getName(int position);
    static int Thread_safeStars(int position);

    // ---- the leaderboard popup (LayerWearTerribleBoard.cpp)
    // Built-in string table entries of its layout and nodes.
    static constexpr int kLayoutEntry = 1751;
    static constexpr int kRowLayoutEntry = 1760;
    static constexpr int kHintEntry = 1756;
    static constexpr int kPlayerRowEntry = 1757;
    static constexpr int kScrollerEntry = 289;
    static constexpr int kRowPrefixEntry = 73;
    static constexpr int kSubtitleEntry = 276;
    static constexpr int kPlayButtonEntry = 319;
    static constexpr int kTagClose = 0;
    static constexpr int kTagPlay = 1;
    // The scroller's inner height and the rows' places in it.
    static constexpr float kInnerHeight = 2265.0f;
    static constexpr float kRowX = 298.0f;
    static constexpr float kRowTop = 46.0f;
    static constexpr float kRowStep = 75.0f;

    static LayerWearTerrible* create();
    bool init() override;
    ~LayerWearTerrible() override;
    const char* typeName() const override { return "LayerWearTerrible"; }

    // The list when the player holds place 1..29, else the hint.
    void DeskDisplay();
    // The pinned player row shows while the player's row is out of view.
    void FromShowBottomUserPreprocessor();
    void onFossil(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void CascadingTime(float dt);

    engine::Node* layoutNode = nullptr;
    NodeCountOfferNurse* countdown = nullptr;
    engine::Node* hintText = nullptr;
    std::vector<NodeDictionariesItem*> rows;
    engine::ui::ScrollView* scroller = nullptr;
    engine::Node* closeButton = nullptr;
    NodeDictionariesItem* playerRow = nullptr;

protected:
    void onButton(engine::Node* button) override;

private:
    static void hookState();
    static void resetState();
};
