#pragma once
// Reading a box of captions and values as a player does: a value belongs to the
// caption on its line, whatever node holds it.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/UIText.h"

namespace mjtest {

// The world centre of a node's content box.
inline engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The text of the label among values that stands on caption's line to its right:
// its centre no further up or down than half the caption's height. "<none>" when
// no value stands there, "<two>" when more than one does.
inline std::string valueBeside(const engine::Node* caption, const std::vector<engine::Node*>& values) {
    const engine::Vec2 at = worldCentre(caption);
    const float half = caption->getContentSize().height / 2;
    const engine::ui::Text* found = nullptr;
    for (engine::Node* v : values) {
        auto* text = dynamic_cast<engine::ui::Text*>(v);
        if (!text) continue;
        const engine::Vec2 c = worldCentre(text);
        if (c.x <= at.x || std::fabs(c.y - at.y) > half) continue;
        if (found) return "<two>";
        found = text;
    }
    return found ? found->getString() : "<none>";
}

}  // namespace mjtest
