#include "engine/UILayout.h"

namespace engine {
namespace ui {

Layout* Layout::create() { return createObject<Layout>(); }

bool Layout::init() { return Widget::init(); }

}  // namespace ui
}  // namespace engine
