#pragma once
// The level-win popup on the board. Creating it grants the progress rewards (level
// chest, monthly pass) and records the win; DeskDisplay, called once by the board
// right after, shows three stars, adds the villa stars, sends the win analytics
// and pays the level reward r = level / 95 * 10 + 100 (raised by the monthly win
// bonus) 2.6667 s later (0.01 s below level 6), doubled with r + c more while the
// +100 % coins timer runs. A button pays whatever of that is still due first,
// then leaves: continue stores the next level, the jump button level 15, close
// keeps the level; above level 5 the level scene goes home, up to it the next
// level starts at once. The popup never removes itself.
#include "core/PopupKit.h"

namespace engine {
class Timeline;
}  // namespace engine

class LayerFamilyPolymorphism : public PopupLayer {
public:
    static constexpr int kTagClose = 0;
    static constexpr int kTagContinue = 1;
    static constexpr int kTagJump = 2;
    static constexpr int kJumpLevel = 15;
    static constexpr const char* kLastWinKey = "last_win_time";
    static constexpr const char* kPlayTimesKey = "level_play_times";

    // The game-clock time of the previous win ("last_win_time", 0 when none).
    static int lastWinTime;
    // Presses of a win button in this run; paces the interstitial ads.
    static int winCount;

    // The level reward in coins for a level and the monthly win bonus n (percent).
    static int levelReward(int level, int bonus);
    // Seconds since the previous win, 0 when there was none.
    static int getDeltaDhtmlTime();

    static LayerFamilyPolymorphism* create();
    bool init() override;

    void DeskDisplay();
    // The after-win chain with the won level's stars.
    void showTopMatrix(int startCount);
    // The star effect under the i-th panel of the chain.
    void showInventorWinEffect(int i);

protected:
    void onButton(engine::Node* button) override;

private:
    // Pays r (once) and starts the doubled share when its timer runs.
    void grantCoins();
    // Pays at once whatever of r and the doubled share has not been paid.
    void settleCoins();

    int level_ = 0;
    // The stars the score earned, before the popup shows three.
    int levelStars_ = 0;
    int reward_ = 0;
    bool rewardPaid_ = false;
    // The doubled share: started (its shower flies on the coin holder) / settled.
    bool doubleStarted_ = false;
    bool doubleSettled_ = false;
    bool leaving_ = false;
    // All owned by the tree below this layer (the coin holder by the board).
    engine::Node* panelLayout_ = nullptr;
    engine::Timeline* panelTimeline_ = nullptr;
    engine::Timeline* winTimeline_ = nullptr;
    engine::ui::Text* totalLabel_ = nullptr;
    engine::ui::Text* earnedLabel_ = nullptr;
    engine::ui::Text* rewardLabel_ = nullptr;
    engine::Node* bonusBadge_ = nullptr;
    engine::Node* stars_[3] = {nullptr, nullptr, nullptr};
    engine::ui::Widget* buttons_[3] = {nullptr, nullptr, nullptr};
    engine::Node* coinHolder_ = nullptr;
};
