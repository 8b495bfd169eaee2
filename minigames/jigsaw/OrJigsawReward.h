#pragma once
// The jigsaw's reward popup after a roll ("LayerJigsawReward"): what the face
// rolled gives, and its claim. A piece face asks the board for a new piece; any
// other reward flies to the coin counter and is granted as it lands. With the
// picture complete a piece face shows and pays the coins face instead. Its close
// shows the 3-D die again and, with no dice left, opens the shop.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

class OrJigsawReward : public PopupLayer {
public:
    static constexpr const char* kName = "LayerJigsawReward";

    static OrJigsawReward* create();
    bool init() override;

    // What the popup shows and hands out; false when the face being shown is not
    // one of the die's (nothing is shown or granted then).
    bool hasReward() const { return valid_; }
    GameItem item() const { return item_; }
    int amount() const { return amount_; }
    engine::Node* icon() const { return icon_; }

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;

private:
    bool valid_ = false;
    bool claimed_ = false;
    GameItem item_ = ITEM_COINS;
    int amount_ = 0;
    // Owned by the layout below this popup.
    engine::Node* icon_ = nullptr;
};
