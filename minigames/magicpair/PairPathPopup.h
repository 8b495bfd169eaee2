#pragma once
// What the magic pair start popup (Built_inOverflowPairStart) and the monkey run
// panel (SockTurningGameStart) share: the path of eight levels with four chests,
// the countdown, the balance, the cost and the not-enough label, a curtain, and
// the buttons close (posts "check_show_layer"), play, help and shop. Play pays the
// current level, plays the curtain and closes; what comes after the curtain, the
// path's bar or slider and the advance after a cleared level are each popup's own.
#include <array>
#include <functional>

#include "core/PopupKit.h"

namespace engine {
class Skeleton;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

struct TicketEventState;

class PairPathPopup : public PopupLayer {
public:
    static constexpr int kPathLevels = 8;
    enum Tag { kTagClose = 0, kTagPlay = 1, kTagHelp = 2, kTagShop = 3 };

    ~PairPathPopup() override;
    // The path for the stored level; when the level was cleared, the advance.
    void DeskDisplay();
    // Countdown, balance, cost and the not-enough label.
    void CascadingTime(float dt);

    engine::ui::Widget* playButton() const { return play_; }
    engine::Timeline* levelTimeline(int i) const { return levelTimelines_[size_t(i)]; }
    engine::Timeline* chestTimeline(int j) const { return chestTimelines_[size_t(j)]; }

protected:
    struct Look {
        int layout;
        int titleText, playText, shortText, costText;
        const char* curtainSkeleton;
        const char* curtainAtlas;
        int levelTimeline;  // each level node's timeline
    };
    virtual Look look() const = 0;
    virtual const TicketEventState& state() const = 0;
    virtual int pathLevel() const = 0;
    virtual bool levelCleared() const = 0;
    // The bar or slider at level l.
    virtual void showPathAt(int l) = 0;
    // The advance after level l was cleared: starts with level node l's timeline.
    virtual void startAdvance(int l) = 0;
    // The not-enough label shows while the balance is short (and, for some, more).
    virtual bool showShort() const;
    virtual void openShop(engine::Node* parent) = 0;
    virtual void openHelp(engine::Node* parent) = 0;
    // Right after the curtain: the popup closes, then this.
    virtual void afterCurtain() {}

    // The layout, buttons, texts, curtain, path nodes and labels; then DeskDisplay
    // and the one-second tick.
    void buildPath();
    void enablePlay(bool on);
    // Chest l / 2 opens, its reward shows, and 5.35 s later `then`.
    void openChest(int l, std::function<void()> then);
    void onButton(engine::Node* button) override;

    engine::Node* path_ = nullptr;
    std::array<engine::Node*, kPathLevels> levelNodes_{};
    std::array<engine::Timeline*, kPathLevels> levelTimelines_{};
    std::array<engine::Node*, 4> chestNodes_{};
    std::array<engine::Timeline*, 4> chestTimelines_{};

private:
    void play();

    engine::ui::Widget* close_ = nullptr;
    engine::ui::Widget* play_ = nullptr;
    engine::ui::Text* balance_ = nullptr;
    engine::ui::Text* cost_ = nullptr;
    engine::Node* short_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::Skeleton* curtain_ = nullptr;
};
