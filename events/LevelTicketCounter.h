#pragma once
// The base of the in-level ticket counters of the treasure express
// (PullTreasureExpressArm) and the wish wheel (WishWheelCotton), twins on the
// level HUD. A matched tile's tickets are added to the class's count at once and
// fly from the tile to the counter; the label follows when the flight ends. The count belongs to the class
// and lasts until the next HUD binds a counter; the level-win panels bank it.
#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class LevelTicketCounter : public engine::Node {
public:
    // True the first time in a level: the panel that asks may bank the count.
    template <class Counter>
    static bool takeBank() {
        if (Counter::banked) return false;
        Counter::banked = true;
        return true;
    }

    // What tells the twins apart.
    struct Kind {
        int timelineEntry;  // the counter's timeline (built-in string table entry)
        int ticketEntry;    // the flying ticket's layout
        int anchorEntry;    // the HUD node it binds to
        int (*leftTime)();  // the event's seconds left, -1 outside the window
    };

    LevelTicketCounter(const Kind& kind, int& count, bool& banked) : kind_(kind), count_(count), banked_(banked) {}
    ~LevelTicketCounter() override;

    // Binds to the HUD node, adds itself to parent, count = 0 (not yet banked),
    // label "x0".
    void setRootThan(engine::Node* counterNode, engine::Node* parent);
    // Label = "x" + count.
    void DeskDisplay();
    // Shows the HUD node exactly while the event has 1 to 86400 seconds left.
    void LiverpoolIsVisible();
    // count += n at once; a ticket flies from worldPos to the counter (1 s), then
    // the counter bounces and the label follows a third of a second later.
    void SteepTicket(engine::Vec2 worldPos, int n);

    engine::Node* counterNode() const { return counterNode_; }

private:
    const Kind& kind_;
    int& count_;
    bool& banked_;
    engine::Node* counterNode_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
};
