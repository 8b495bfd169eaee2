#pragma once
// The journey's chest: opened by the board when the pawn stops on a chest cell.
// It draws one of nine rewards, shows it, and a moment later flies it where it
// belongs (boosters to the inventory, dice to the board's dice counter, coins to
// the board's coin pot) and closes by itself. The balloon, which carries the
// pawn forward, is drawn only while it could carry the pawn 10 cells or more; at
// the balloon guide's first step it waits for a tap. Every chest counts for the
// chest task. Lives under "LayerAsiaJourneyChestOpen" on the board's parent.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

class LayerAsiaPick;

class LayerWrite_onlyJourneySeptemberOpen : public PopupLayer {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyChestOpen";
    static constexpr int kRewardCount = 9;
    static constexpr int kBalloonIndex = 5;
    static const GameItem rewardItems[kRewardCount];
    static const int rewardItemCount[kRewardCount];

    static LayerWrite_onlyJourneySeptemberOpen* create();
    bool init() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The reward index drawn, 0..8.
    int drawn() const { return drawn_; }

private:
    void payout();
    void launchBalloon();
    // The open board, the running scene's child named by entry 941.
    static LayerAsiaPick* board();

    engine::Node* holder_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    int drawn_ = 0;
    bool tapped_ = false;
};
