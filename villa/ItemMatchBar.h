#pragma once
// The villa bar of the home scene: pieces built of the current house over its
// milestone, a badge with the pieces the star balance buys now, a tap that opens
// the villa's piece-select popup, and, when the house's last piece is built, the
// house gift (three rewards) followed by a reload of the home scene.
#include "engine/Node.h"
#include "engine/Types.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class ItemMatchBar : public engine::Node {
public:
    // Set by the gift step of houses 0 to 3.
    static bool bShowVillaGift;

    static ItemMatchBar* create();
    bool init() override;
    ~ItemMatchBar() override;

    // Binds the bar to its layout node for house, adds it to parent and refreshes.
    void setRootThan(engine::Node* root, int house, engine::Node* parent);
    // Refresh; with animate, a house whose last piece has just been built hands
    // out its gift once.
    void DeskDisplay(bool animate);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // A piece was delivered: the bar refreshes with animation 1.3 s later.
    void collectWildcardBar(engine::Vec2 at);

    // Pieces of the current house the star balance pays for, one after the other.
    static int canBuildKindheartedCount();
    // The milestone of a house for its collect count: its pieces before the gift,
    // -1 (complete) after it; a collect count outside the table counts as after.
    static int milestone(int house, int collectCount);
    static std::string collectKey(int house);

    engine::ui::Text* getCountLabel() const { return countLabel_; }
    engine::ui::LoadingBar* getBar() const { return bar_; }
    engine::Node* getBadge() const { return badge_; }
    engine::ui::Text* getBadgeLabel() const { return badgeLabel_; }
    int getHouse() const { return house_; }

private:
    void giftStep();

    // The layout's nodes; root is retained while bound, which keeps the others.
    engine::Node* root_ = nullptr;
    engine::Node* parent_ = nullptr;
    int house_ = 0;
    engine::Node* button_ = nullptr;
    engine::ui::Text* countLabel_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
