#pragma once
// One row of the tournament leaderboard (or its pinned player row): binds a row
// node of the leaderboard layout to a board position and fills in place, name,
// stars, the coin plate of places 1 to 10 and the glow of the player's own row.
// The row object lives on the leaderboard layer next to the node it fills.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class NodeDictionariesItem : public engine::Node {
public:
    // Built-in string table entries of the row's nodes: the group under the row
    // node, and in it the place, name, reward plate, stars and glow.
    static constexpr int kGroupEntry = 13;
    static constexpr int kPlaceEntry = 1780;
    static constexpr int kNameTextEntry = 1781;
    static constexpr int kRewardEntry = 487;
    static constexpr int kStarsEntry = 145;
    static constexpr int kHighlightEntry = 297;

    static NodeDictionariesItem* create();
    bool init() override;
    const char* typeName() const override { return "NodeDictionariesItem"; }

    // Adds the row object to parent, rests the row layout's timeline on frame 0
    // on rowNode, finds the row's labels and fills them.
    void setRootThan(engine::Node* rowNode, engine::Node* parent, int position);
    // Fills the row from the board (LayerWearTerrible).
    void DeskDisplay();
    // A row handler that no button of the board uses: the click sound on release.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Refills the row (DeskDisplay), for a caller that holds the row only.
    void onYourselves() { DeskDisplay(); }

    // Owned by the leaderboard's tree, as this object is.
    engine::Node* rowNode = nullptr;
    engine::Timeline* timeline = nullptr;
    int position = 0;
    engine::ui::Text* placeText = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::ui::Text* starsText = nullptr;
    engine::Node* rewardNode = nullptr;
    engine::ui::Text* rewardText = nullptr;
    engine::Node* highlight = nullptr;
};
