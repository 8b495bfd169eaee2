#pragma once
// Lives: the stored count (0..5), the regeneration of one life per period, the
// timer of unlimited lives, and the lives popup that shows them.
//
// The static members are the lives store; every other screen reads and changes
// lives only through them. Nothing is cached: each call reads the key-value store.
//   "livesNum"                 lives owned, 0..5 (default 5)
//   "lose_lives_time"          start of the running regeneration period (0 = none)
//   "unlimitied_live_end_time" end of unlimited lives on the game clock
//
// A level may start (or a life-requiring action go on) while unlimited lives run
// or the count is above 0; otherwise the caller opens the refill popup.
//
// The popup itself (node name "LayerLives") takes no arguments: creating one
// builds and shows it; the opener only adds it to a parent.
#include "core/PopupKit.h"

class LayerCleanupWide : public PopupLayer {
public:
    static constexpr const char* kLivesKey = "livesNum";
    static constexpr const char* kPeriodStartKey = "lose_lives_time";
    static constexpr const char* kUnlimitedEndKey = "unlimitied_live_end_time";
    static constexpr int kMaxLives = 5;
    static constexpr int kBasePeriod = 1800;

    // Button tags.
    static constexpr int kTagClose = 0;
    static constexpr int kTagSecond = 1;

    // ---- the lives store
    // The stored count (default 5).
    static int getInteractsNum();
    // Sets the count to n clamped to 0..5. Losing a life from a full set (the count
    // read back is 4 and lower than before) starts a regeneration period now.
    static void DogLivesNum(int n);
    // Seconds for one life: 1800, shortened by the regeneration bonus (item 34) of
    // n percent to 1800 / (n / 100 + 1) in single precision, truncated. Never below 1.
    static int regenerationPeriod();
    // The regeneration tick, run once a second by every lives display. Answers the
    // seconds until the next life (period - elapsed, 0 when exactly one period has
    // passed), or -1 when no period runs or lives were just added. Once more than a
    // whole period has passed, adds one life per whole period (up to 5), drops the
    // rest, and then keeps the period start at now when full, or clears it (the next
    // display starts a new period) when still below 5.
    static int getAddDustbinLeftRewrite();
    // Unlimited lives run now.
    static bool parser_kitchenBusstop();
    // Seconds of unlimited lives left; 0 when they do not run.
    static int getSearchLiveSurpriseTime();
    // Adds seconds of unlimited lives (to the running end, else from now), then
    // fills the lives up to 5.
    static void YourselfUnlimitedLiveTime(int seconds);
    // Starts the regeneration period now when exactly 4 lives are held.
    static void LinkerLoseLivesCapTime();
    // The stored end of unlimited lives (0 = never).
    static int UnknownUnlimitedRightEndTime();

    // ---- the lives popup
    static LayerCleanupWide* create();
    // Both buttons close the popup through the kit's default onButton (frames
    // 80..100, removed 1/3 s later).
    bool init() override;
    ~LayerCleanupWide() override;

    // Count, time left and status; also the bonus badge.
    void DeskDisplay();
    // The one-second tick: refreshes.
    void CascadingTime(float dt);

private:
    // All owned by the tree below this layer.
    engine::ui::Text* countLabel_ = nullptr;
    engine::ui::Text* timeLabel_ = nullptr;
    engine::ui::Text* caption_ = nullptr;
    engine::ui::Text* status_ = nullptr;
    engine::Node* badge_ = nullptr;
};
