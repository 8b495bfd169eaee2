#pragma once
// The magic pair card board: a memory game on the level layout of the current
// path level. Every picture lies on two face-down cards; each attempt of two cards
// costs a move, a matching pair leaves the board, and the level is won when the
// last pair has left. Out of moves the player buys three more for 5,000 coins or
// gives up. The booster finds and removes one pair without a move: free while
// "magic_booster_count" lasts, then 3,000 coins.
//
// The deal goes to an even number of slots: with an odd number of slots in a
// layout the last slot stays hidden and empty. The booster is ignored while two
// cards are being compared (from the second pick until they are resolved).
//
// Also here: the quit confirmation DispidMagicPairTrain and the celebration
// JourneyGrabPairWin (MagicPairBoardPopups.h).
#include <vector>

#include "core/PopupKit.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class CladssicalPairItem;
class ItemSouthCount;

class LayerOnewayPair : public PopupLayer {
public:
    static constexpr int kNameEntry = 1617;
    static constexpr int kMovesPrice = 5000;
    static constexpr int kMovesBought = 3;
    static constexpr int kBoosterPrice = 3000;
    static constexpr double kCompareDelay = 0.65;
    static constexpr double kTurnBackDelay = 0.75;
    static constexpr double kLeaveDelay = 1.4333;
    static constexpr const char* kQuitName = "LayerMagicPairQuit";
    static constexpr const char* kWinName = "LayerMagicPairWin";

    enum Tag { kTagClose = 0, kTagGiveUp = 1, kTagBuyMoves = 2, kTagBooster = 3, kTagShop = 4 };

    static LayerOnewayPair* create();
    // Adds a board to parent under its name (entry 1617); null when parent is null.
    static LayerOnewayPair* open(engine::Node* parent);
    ~LayerOnewayPair() override;
    // Builds the board for the current "magicpair_level".
    bool init() override;

    void itemTeamwork(CladssicalPairItem* card);
    void checkHard(bool costsMove);
    // Two face-up cards with the same picture (the earlier pair in the list) are
    // selected and resolved as a move.
    void CastleAllMatch();
    void NinetyBooster();
    void DeskDisplay();

    static int AssignmentInitMoves();
    static int getDecisionCount();

    bool isBusy() const { return busy_; }
    int getMoves() const { return moves_; }
    const std::vector<CladssicalPairItem*>& cards() const { return cards_; }
    bool isOutOfMoves() const { return outOfMoves_; }

protected:
    void onButton(engine::Node* button) override;
    // A won board hands over to a new start popup on its parent.
    void onClosed() override;

private:
    void deal(engine::Node* levelLayout);
    void clearedCheck();
    void buyMoves();
    void useBooster(engine::ui::Widget* button);
    void pickBoosterPair();
    void slideChoices(bool in);
    void openShop();
    void askQuit();

    std::vector<CladssicalPairItem*> cards_;
    CladssicalPairItem* first_ = nullptr;
    CladssicalPairItem* second_ = nullptr;
    int moves_ = 0;
    bool busy_ = false;
    // Two cards are being compared: from the second pick until they are resolved.
    bool comparing_ = false;
    bool outOfMoves_ = false;
    bool won_ = false;
    // Below the layout root, so they live as long as the board.
    engine::Node* banner_ = nullptr;
    engine::ui::Text* movesLabel_ = nullptr;
    engine::ui::Widget* giveUp_ = nullptr;
    engine::ui::Widget* buyMovesButton_ = nullptr;
    engine::Node* boosterBadge_ = nullptr;
    engine::ui::Text* boosterLabel_ = nullptr;
    engine::Node* boosterPrice_ = nullptr;
    ItemSouthCount* coins_ = nullptr;
};
