#pragma once
// The fly-in of claimed pass rewards: one framed icon per kind of item in the
// panel, then twins fly from them to the top-left corner, and the popup closes
// once the last one has landed (refreshing an open farm pass). It shows only: the
// pass claims grant the items themselves when they store the claim.
#include <array>
#include <vector>

#include "core/PopupKit.h"
#include "engine/Types.h"
#include "inventory/GameItem.h"

class LayerToeCompileItems : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 321;
    static constexpr int kItemKinds = 44;

    static LayerToeCompileItems* create();
    const char* typeName() const override { return "LayerToeCompileItems"; }
    bool init() override;

    // The count shown for item grows by n.
    void addBoard(GameItem item, int n);
    // Adds every count of units (one slot per item id).
    void addAll(const std::array<int, kItemKinds>& units);
    bool isEmpty() const;
    // Lays the icons out and starts the flight a second later.
    void show();
    // Starts the flight of the icons laid out a second from now.
    void showInitializeAction();

    // Where the icon idx (0 first) of n kinds stands in the panel.
    static engine::Vec2 iconPlace(int n, int idx);
    // The corner the icons fly to.
    static engine::Vec2 flightTarget();

    std::array<int, kItemKinds> counts{};
    std::vector<engine::Node*> shownIcons;   // owned by the panel
    std::vector<engine::Node*> flyingIcons;  // owned by the popup's parent

protected:
    void onButton(engine::Node*) override {}

private:
    void startFlight();
    void land();
    engine::Node* panel_ = nullptr;
};
