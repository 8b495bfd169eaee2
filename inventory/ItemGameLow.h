#pragma once
// The target display: a random target of four to six picture slots, in one of three
// modes, that fill one by one from the right; when full a new target is drawn.
#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Timeline;
}  // namespace engine

class ItemGameLow : public engine::Node {
public:
    static constexpr int kSlots = 6;

    static ItemGameLow* create();
    bool init() override;
    ~ItemGameLow() override;

    void setRootThan(engine::Node* root, engine::Node* parent);
    // Draws a new target: mode, slot count, all slots empty.
    void CandidateContent();
    // Lays out the slots for the slot count and the values.
    void DeskDisplay();
    // Fills the next slot with kind (kind 5 shows picture 7, else kind + 1); true
    // when exactly one slot is left. Nothing while the display is hidden.
    bool moveExpensive(int kind);
    // Plays the change to a new target.
    void doLaunch();
    // Empties the last filled slot.
    void moveLocal(int unused);
    // Empties every slot.
    void moveAssignStart();
    void show();
    void hide();

    int getMode() const { return mode_; }
    int getCount() const { return count_; }
    int getFilled() const { return filled_; }
    int getSlotValue(int i) const { return (i >= 0 && i < kSlots) ? values_[i] : 0; }
    engine::Node* getSlot(int i) const { return (i >= 0 && i < kSlots) ? slots_[i] : nullptr; }
    engine::Node* getSlotRow() const { return slotRow_; }

private:
    engine::Node* root_ = nullptr;  // retained while bound
    engine::Node* slotRow_ = nullptr;
    engine::Size rowSize_;
    engine::Node* slots_[kSlots] = {};
    engine::Node* pictures_[kSlots] = {};
    engine::Node* frames_[kSlots] = {};
    int slotWidth_ = 0;
    engine::Node* modePicture_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    int mode_ = 0;
    int count_ = 4;
    int values_[kSlots] = {};
    int filled_ = 0;
};
