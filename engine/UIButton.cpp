/*
 * Records the image names and lookup types of a button's three states and makes the button
 * touch-enabled. Both init() overloads run Widget::init() first, and the one with images stores
 * them only if that succeeds. The loaders just assign fields, so they can be called again at any
 * time to replace a state's image.
 */
#include "engine/UIButton.h"

namespace engine {
namespace ui {

Button* Button::create() { return createObject<Button>(); }

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type) {
    return createObject<Button>(normalImage, pressedImage, disabledImage, type);
}

// Done in the constructor so that it holds whichever init() overload is used.
Button::Button() { setTouchEnabled(true); }

bool Button::init() { return Widget::init(); }

bool Button::init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
                  TextureResType type) {
    if (!Widget::init()) return false;
    loadTextures(normalImage, pressedImage, disabledImage, type);
    return true;
}

// One type applies to all three names; images from different sources need the separate loaders.
void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_ = name;
    normalType_ = type;
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_ = name;
    pressedType_ = type;
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_ = name;
    disabledType_ = type;
}

}  // namespace ui
}  // namespace engine
