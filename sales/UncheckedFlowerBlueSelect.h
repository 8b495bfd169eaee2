#pragma once
// The flower sale's basket choice popup: the choices of one basket of one bundle,
// shown beside the tapped slot. A tap on a choice stores it, shows its check sign,
// refreshes the open sale layer and closes; a tap beside the panel closes without
// a change.
#include <array>

#include "core/PopupKit.h"
#include "engine/Types.h"

class UncheckedFlowerBlueSelect : public PopupLayer {
public:
    static constexpr int kChoices = 4;
    // Tag of the full-screen panel beside the choices.
    static constexpr int kTagBeside = 5;

    // Set by the sale layer just before it creates the popup: the bundle 0..2, the
    // basket 0..2 and the world position of the tapped slot.
    inline static int index = 0;
    inline static int subIndex = 0;
    inline static engine::Vec2 pos{};

    static UncheckedFlowerBlueSelect* create();
    bool init() override;
    const char* typeName() const override { return "UncheckedFlowerBlueSelect"; }

    // Choice node i of the shown panel, or null.
    engine::Node* choiceNode(int i) const;
    engine::Node* checkSign(int i) const;

protected:
    // Tags 0..3 choose; tag 5 (beside the panel) closes.
    void onButton(engine::Node* button) override;

private:
    struct Panel {
        engine::Node* node = nullptr;
        std::array<engine::Node*, kChoices> choices{};
        std::array<engine::Node*, kChoices> checks{};
    };
    void bindPanel(Panel& p, int panelEntry, bool textInBox);
    // The closing frames 75..100 (removal follows 25/60 s later).
    void playClosingFrames();
    // The open sale layer beside the popup shows the new choice.
    void refreshSale();

    Panel panels_[2];
    engine::Node* shown_ = nullptr;
    int shownPanel_ = 0;
    // Chosen or closed: later taps do nothing.
    bool done_ = false;
};
