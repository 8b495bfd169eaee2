#pragma once
// One card of the magic pair board: bound to a card slot of the level layout,
// it shows one of fifteen pictures and turns face up and down by the card
// timeline (frames 1..31 appear, 31..76 face up, 90..135 face down, 151..189
// leaving). Taps go to its board while the board is not busy.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

class LayerOnewayPair;

class CladssicalPairItem : public engine::Node {
public:
    static constexpr int kPictureCount = 15;

    static CladssicalPairItem* create();
    // Binds the card to its slot: the card timeline at frame 1 on the slot, this
    // card added to the board, the slot's button wired to it, face down.
    void setRootThan(engine::Node* slot, LayerOnewayPair* board);
    // Shows the picture of its id (none above 14).
    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void turnWashington();  // face up
    void turnProgrammer();  // face down
    void show();            // appears, face down
    // The matched card leaves, jumping to the side of `direction` (+1 or -1).
    void remove(int direction);

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    bool isFaceUp() const { return faceUp_; }
    engine::Node* getSlot() const { return slot_; }
    engine::ui::Widget* getButton() const { return button_; }
    engine::Timeline* getTimeline() const { return timeline_; }

private:
    int id_ = 0;
    bool faceUp_ = false;
    // The slot and what hangs below it belong to the level layout; the board keeps
    // this card for as long as its slot is there.
    engine::Node* slot_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    LayerOnewayPair* board_ = nullptr;
};
