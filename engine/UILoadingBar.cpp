/*
 * Holds a bar's image reference and its percent, with every change of the percent going through
 * setPercent().
 */
#include "engine/UILoadingBar.h"

#include <cmath>

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() { return createObject<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
    return createObject<LoadingBar>(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percentage) {
    return createObject<LoadingBar>(textureName, type, percentage);
}

bool LoadingBar::init() { return Widget::init(); }

bool LoadingBar::init(const std::string& textureName, TextureResType type, float percentage) {
    if (!Widget::init()) return false;
    loadTexture(textureName, type);
    // Going through the setter applies the range check to the initial value too; a NaN here leaves
    // the field's default of 0.
    setPercent(percentage);
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN fails both comparisons below and would be stored as it is, so it is dropped and the
    // previous percent stays.
    if (std::isnan(percent)) return;
    percent_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

void LoadingBar::loadTexture(const std::string& textureName, TextureResType type) {
    texture_ = textureName;
    type_ = type;
}

}  // namespace ui
}  // namespace engine
