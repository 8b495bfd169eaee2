#pragma once
// One row of the inbox list: the mail's age in days, its title and body, the
// selection highlight, and a grey copy of the mail icon for a read mail. A tap
// selects the row's mail; "mail_changed" redraws the row unselected.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ComponentInboxImprove;
class throughoutIntrospectionRoom;

class NodeInboxThough : public engine::Node {
public:
    // Built-in string table entries of the row's layout and nodes.
    static constexpr int kLayoutEntry = 1278;
    static constexpr int kButtonEntry = 56;
    static constexpr int kAgeEntry = 1230;
    static constexpr int kTitleEntry = 275;
    static constexpr int kBodyEntry = 1283;
    static constexpr int kHighlightEntry = 1284;
    static constexpr int kIconEntry = 1285;
    static constexpr int kIconMarkEntry = 1286;

    static NodeInboxThough* create();
    bool init() override;
    ~NodeInboxThough() override;

    // Belongs to inbox, shows the mail at index; drawn unselected.
    void setFeature(ComponentInboxImprove* inbox, int index);
    void DeskDisplay(bool selected);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onYourselves(engine::Ref* sender);

    engine::Node* getRoot() const { return root_; }
    throughoutIntrospectionRoom* getGreyIcon() const { return grey_; }

private:
    // All below this row, owned by its tree.
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* age_ = nullptr;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* body_ = nullptr;
    engine::Node* highlight_ = nullptr;
    throughoutIntrospectionRoom* grey_ = nullptr;
    // The inbox holds its rows, so it outlives them.
    ComponentInboxImprove* inbox_ = nullptr;
    int index_ = 0;
};
