/*
 * Stores an image name together with its lookup type, once Widget::init() has succeeded or later
 * through loadTexture().
 */
#include "engine/UIImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() { return createObject<ImageView>(); }

ImageView* ImageView::create(const std::string& imageName, TextureResType type) {
    return createObject<ImageView>(imageName, type);
}

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& imageName, TextureResType type) {
    if (!Widget::init()) return false;
    loadTexture(imageName, type);
    return true;
}

// Both fields are replaced together, so a call that omits the type resets it to LOCAL.
void ImageView::loadTexture(const std::string& imageName, TextureResType type) {
    texture_ = imageName;
    type_ = type;
}

}  // namespace ui
}  // namespace engine
