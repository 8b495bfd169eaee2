#pragma once
// What the level HUD's magic pair and monkey run ticket counters share
// (NodeBottomRememberTicket, CliMiniButTicket): bound to a HUD node, visible
// while the event's window is open, the count zeroed at binding. SteepTicket adds
// the tickets of a removed tile to the count at once and flies a ticket from the
// tile to the counter; the label ("x" and the count) catches up as each lands.
#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class PairTicketCounter : public engine::Node {
public:
    ~PairTicketCounter() override;
    void setRootThan(engine::Node* node, engine::Node* parent);
    // The label: "x" and the count.
    void DeskDisplay();
    // A tile carrying n tickets was removed at worldPos.
    void SteepTicket(engine::Vec2 worldPos, int n);

    engine::Node* counterNode() const { return node_; }
    engine::ui::Text* label() const { return label_; }

protected:
    virtual int& counted() = 0;
    // Records this counter as its class's bound counter.
    virtual void bound() = 0;
    virtual int timelineEntry() const = 0;
    virtual double flightTime() const = 0;
    virtual int windowLeft() const = 0;

    // Retained while bound: the HUD layout owns it.
    engine::Node* node_ = nullptr;

private:
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* label_ = nullptr;
};
