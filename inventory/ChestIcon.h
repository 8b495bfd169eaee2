#pragma once
// What the two chest icons of the home scene share (the star chest
// ItemStarNationalWhere and the level chest TaxiInstanceChestIcon): the chest
// layout's nodes, the chest skeleton with its idle and standby loops, the count
// label and bar, the finger guide of a full chest, the tip bubble that opens on a
// tap of a chest that is not full and closes after 2.5 s or on any touch of the
// screen, and the chest popup a full chest opens.
//
// Each chest keeps its count, its threshold and what opening it does.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Event;
class Skeleton;
class Timeline;
class Touch;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class ChestIcon : public engine::Node {
public:
    // Built-in string table entries of the chest layout's timeline and nodes.
    static constexpr int kTimelineEntry = 181;
    static constexpr int kButtonEntry = 56;
    static constexpr int kNotFullEntry = 23;
    static constexpr int kChestAnchorEntry = 57;
    static constexpr int kBadgeEntry = 185;
    static constexpr int kFullEntry = 186;
    static constexpr int kTipEntry = 187;
    static constexpr int kOpenButtonEntry = 188;
    static constexpr int kTipLabelHolderEntry = 189;
    static constexpr int kBarGroupEntry = 190;
    static constexpr int kBarEntry = 176;
    // The name of the level chest icon under the home scene.
    static constexpr int kLevelChestNameEntry = 193;
    // The name the chest popup takes under the home scene.
    static constexpr const char* kPopupName = "layerChestOpen";
    // The finger guide's name on the main button.
    static constexpr const char* kGuideName = "guide";
    static constexpr double kTipSeconds = 2.5;

    ~ChestIcon() override;

    // Redraws the chest from its stored count and its threshold.
    virtual void DeskDisplay() = 0;
    // The main button's and the open button's handler.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Any touch of the screen closes an open tip; never swallows.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // The discount item changed: redraw.
    void onNeededParameter(engine::Ref* sender);
    // Closes the tip when it is open.
    void TryAssertPopup();

    bool isTipOpen() const { return tipOpen_; }
    engine::Node* getRoot() const { return root_; }
    engine::ui::Widget* getMainButton() const { return button_; }
    engine::Node* getTip() const { return tip_; }
    engine::Skeleton* getChest() const { return chest_; }

protected:
    // What differs between the two chests at binding.
    struct Look {
        const char* skeleton;      // without ".skel" / ".atlas"
        std::string nodeName;      // under the parent
        int tipText;               // language text of the tip, two lines
        const char* notification;  // posted when the discount item changes
        bool showsNotFull;         // the not-full node follows the state (else stays hidden)
    };
    // When the finger guide of a full chest is created.
    enum class GuideRule { EveryRefresh, OnBecomingFull };

    // Binds to the chest layout node root and adds this icon to parent.
    void bind(engine::Node* root, engine::Node* parent, const Look& look);
    // Draws count of needed: the label "count/needed", the bar, the discount badge,
    // the open button's label, and the full or not-full look with the idle or
    // standby loop. guideDue: the chest's guide flag is still 0.
    void drawState(int count, int needed, int discount, bool guideDue, GuideRule rule);
    // The full chest opens: the chest's own count and flag, then openPopup.
    virtual void openChest() = 0;
    // Opening the tip: the star chest closes the level chest's tip first.
    virtual void beforeTipOpens() {}
    // The tip label's refresh on a touch event of the main button.
    virtual bool refreshesTipOn(engine::ui::Widget::TouchEventType type) const = 0;
    virtual bool isFull() const = 0;

    // The chest popup of the given look, added to the remembered parent.
    void openPopup(int type);
    // Removes the finger guide from the main button when present.
    void removeGuide();
    void openTip();
    void closeTip();

    engine::Node* root_ = nullptr;
    engine::Node* parent_ = nullptr;

private:
    void refreshTipLabel();
    void addGuide();

    Look look_{};
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::Node* notFull_ = nullptr;
    engine::Node* chestAnchor_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::Node* full_ = nullptr;
    engine::Node* tip_ = nullptr;
    engine::ui::Text* tipLabel_ = nullptr;
    engine::ui::Widget* openButton_ = nullptr;
    engine::ui::Text* openLabel_ = nullptr;
    engine::Node* barGroup_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Text* countLabel_ = nullptr;
    engine::Skeleton* chest_ = nullptr;
    bool idleShown_ = false;
    bool tipOpen_ = false;
    // Cleared when the icon goes; the callbacks on the layout's nodes check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
