#pragma once
// The text balloon the merge store shows above a pack's info button: its layout
// stands on frame 0; HouseTips sets the text in two lines and plays frames 1..300.
#include <string>

#include "engine/Node.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}
}  // namespace engine

class ItemChestPot : public engine::Node {
public:
    static ItemChestPot* create();
    bool init() override;
    void HouseTips(const std::string& text);
    engine::Timeline* getTimeline() const { return timeline_; }
    const std::string& text() const { return text_; }

private:
    engine::Node* node_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    std::string text_;
};
