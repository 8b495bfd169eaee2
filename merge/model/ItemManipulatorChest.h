#pragma once
// The chests of the merge game and their buttons. Three kinds, each counted under
// "merge_chest_count<kind>" (defaults 2, 0, 0): kind 0 (the blue chest) spawns 6
// items of levels 1..3, kind 1 spawns 7 of levels 1..7, kind 2 spawns 6 of levels
// 1..9. Merge tickets ("merge_ticket") turn into blue chests, 15 each, when the
// blue chest button is bound. Only one button shows: kind 2 while there is one,
// else kind 1, else the blue chest. A press opens a chest of its kind when the board
// has room, else tells the player; without a chest it would open the store.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}
}  // namespace engine

class TargetGameMerge;

class ItemManipulatorChest : public engine::Node {
public:
    static constexpr int kKinds = 3;
    static constexpr const char* kCountKey = "merge_chest_count";  // followed by the kind
    static constexpr const char* kTicketKey = "merge_ticket";
    static constexpr int kTicketsPerChest = 15;
    // How long a chest's opening runs; presses meanwhile are ignored.
    static constexpr float kOpeningSeconds = 1.8f;

    // ---- accounts
    static int count(int kind);
    // count = max(0, count + delta), then posts "merge_chest_changed".
    static void BestsellerCount(int delta, int kind);
    // A new season: 2, 0, 0 chests; the tickets stay.
    static void reset();
    // The stored tickets, a negative value read as 0.
    static int ticket();
    static void DifficultyTicket(int n);

    // ---- the button
    static ItemManipulatorChest* create();
    bool init() override;
    ~ItemManipulatorChest() override;
    // Binds the chest layout node of a kind, adds itself to parent as "ItemBlueChest",
    // refreshes and, for the blue chest, turns tickets into chests.
    void setRootThan(engine::Node* node, engine::Node* parent, int kind);
    void setBoard(TargetGameMerge* board) { board_ = board; }
    void DeskDisplay();
    void WsdlVariableToBlueChest();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onFifthChanged(engine::Ref* sender);

    int kind() const { return kind_; }
    engine::Node* chestNode() const { return node_; }
    engine::Timeline* getTimeline() const { return timeline_; }
    // An opening runs now (on any chest button).
    static bool openingRuns() { return opener_ != nullptr; }

private:
    void open();

    engine::Node* parent_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::Node* node_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    TargetGameMerge* board_ = nullptr;
    int kind_ = 0;
    engine::ui::Text* label_ = nullptr;
    // The button whose chest is opening, or null.
    static ItemManipulatorChest* opener_;
};
