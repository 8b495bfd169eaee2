#pragma once
// The villa star counter: shows the villa star balance in the home scene's top bar
// and in the build view, and knows the world point of its star picture, where the
// villa's star flights start. On its parent it is named by built-in string table
// entry 1891, which is how the villa screens find it.
#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ItemShelfStar : public engine::Node {
public:
    static ItemShelfStar* create();
    bool init() override;
    ~ItemShelfStar() override;

    // Binds the counter to a counter layout node: frame 0 of the counter layout's
    // timeline on root, this counter added to parent, the label and the star point
    // found, the label filled.
    void setRootThan(engine::Node* root, engine::Node* parent);
    // The label shows the star balance.
    void DeskDisplay();
    // x: the world x of the star picture; y: the root's own y in its parent.
    const engine::Vec2& getStarPoint() const { return starPoint_; }
    engine::ui::Text* getLabel() const { return label_; }

private:
    // Retained while bound, so a refresh never reaches a label that is gone.
    engine::ui::Text* label_ = nullptr;
    engine::Vec2 starPoint_;
};
