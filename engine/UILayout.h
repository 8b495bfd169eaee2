#pragma once
// The panel of the layouts: a plain container widget. Touch-enabled, visible
// and enabled, it claims (and by default swallows) every touch inside its box;
// otherwise touches pass through it.
#include "engine/UIWidget.h"

namespace engine {
namespace ui {

class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;
    const char* typeName() const override { return "Layout"; }
};

}  // namespace ui
}  // namespace engine
