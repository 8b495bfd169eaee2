#pragma once
// Free coins for rewarded videos: the popup that shows the three rewards the next
// video pays and asks the Java side for a video, and the rules of the video count.
//
// From level 31 on the player has up to four videos ("free_coins_w_times",
// default 4). Once the last one is used a regain clock starts
// ("free_coins_add_start_time", 0 while none runs) and hands back one video per
// full hour until there are four again. The rewards are drawn anew whenever the
// popup opens, the redraw button is pressed or a video has been watched: coins in
// each of the three places, and in 80 of 100 draws one booster in one place. The
// reward popup (LayerFreeMixupDevice) pays its own copy of the last draw.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

namespace engine {
class Node;
}  // namespace engine

class LayerFreeIme : public PopupLayer {
public:
    static constexpr const char* kLeftKey = "free_coins_w_times";
    static constexpr const char* kStartKey = "free_coins_add_start_time";
    static constexpr int kMaxVideos = 4;
    static constexpr int kRegainSeconds = 3600;
    static constexpr int kFirstLevel = 31;
    static constexpr int kRewardCount = 3;
    // Built-in string table entry of the popup's node name on the home scene.
    static constexpr int kNodeNameEntry = 2829;

    // The last draw: the item and the amount of each place. Process lifetime.
    static GameItem items[kRewardCount];
    static int counts[kRewardCount];

    // The regain rule: hands back the videos of the full hours since the regain
    // started (keeping its phase), stops it at four, starts it when none is left,
    // and cancels it when the clock went back.
    static void checkWindCanLeftTimes();
    // videos + delta, clamped to 0..4; below 1 the regain starts now.
    static void RadianWatchLeftTimes(int delta);
    static int addStartWeigh();         // "free_coins_add_start_time", default 0
    static int BookkeepingLeftTimes();  // "free_coins_w_times", default 4
    // Open to the player: level above 30.
    static bool canGate();

    static LayerFreeIme* create();
    bool init() override;
    ~LayerFreeIme() override;

    // Draws the three rewards and shows them; with a video left and ready, plays
    // the reveal after `delay` seconds. With 1.5 (after a watched video) and no
    // reveal, the timeline rests on frame 20.
    void ConstructRewardItems(float delay);
    // Used count, pips, watch button or wait panel.
    void DeskDisplay();
    void CascadingTime(float dt);

protected:
    // Tag 0 closes, 1 asks for a video (or says there is none), 2 redraws.
    void onButton(engine::Node* button) override;

private:
    // Owned by the popup's layout.
    engine::Node* group_ = nullptr;
    engine::ui::Widget* watchButton_ = nullptr;
    engine::ui::Widget* redrawButton_ = nullptr;
    engine::Node* waitPanel_ = nullptr;
};
