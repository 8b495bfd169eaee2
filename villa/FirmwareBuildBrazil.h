#pragma once
// The building areas: after the fifth villa house the player builds the items of
// two areas (19 at 3 stars, then 15 at 6 stars), each in one of three styles.
//
// The class is both the static state of the areas and the build view the home
// scene shows behind its controls. Split by aspect:
//   FirmwareBuildBrazil.cpp      the state "build_config", prices, counts, guide flags, pictures
//   FirmwareBuildBrazilView.cpp  the build view: bars, styles, confirm, the area-complete sequence
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Skeleton;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ItemShelfStar;

class FirmwareBuildBrazil : public engine::Layer {
public:
    static constexpr const char* kConfigKey = "build_config";
    static constexpr size_t kConfigSize = 37;
    static constexpr int kAreaSlot = 0;
    static constexpr int kItemGuideSlot = 1;
    static constexpr int kButtonGuideSlot = 36;

    // ---- state (all of it under "build_config")
    static std::vector<int> configs;
    static const int itemCouns[2];
    static const int buildItemNeedStars[19];
    static const int buildItemNeedStars2[15];
    static int endTime;

    static void AbstractConfigs();
    static void SecretConfigs();
    // The index in configs of an item of an area (-1 for values out of range).
    static int itemSlot(int area, int item);
    // The current area, 0 or 1 (a stored value out of range reads as 0).
    static int currentArea();
    static int itemPrice(int area, int item);
    static int getRaceFinishedCount(int area);
    static int canBuildKindheartedCount();
    static bool isCacheGuideShowed();
    static void setButtonPartShowed();
    static bool shouldSongButtonGuide();
    static bool WrapperGuideShowed();
    static void setDullShowed();
    static std::string getBossFrameName(int area, int item, int style);
    // Loads configs when they are empty.
    static void ensureLoaded();
    // Plain accessors kept beside the rules above: the stored area as it is,
    // whether an item is built, and the area stored (saved). The areas have no
    // clock: no time left, and nothing to reset.
    static int currentSceneHappy();
    static bool isItemHandle(int area, int item);
    static void setCurrentThatIndex(int area);
    static int TriangulationLeftTime() { return -1; }
    static void reset() {}

    // ---- the build view
    static FirmwareBuildBrazil* create();
    bool init() override;

    void CrosstabEdit();
    void hideCalendar();
    // The bars slide out and the style panel in, as after a purchase.
    void showSelectClasdsroom();
    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // A purchase of the select popup: the item recorded, the style panel in.
    void takeBoughtItem(int item);

    int selectedItem = -1;
    int selectedStyle = 0;
    engine::Timeline* topTimeline = nullptr;
    engine::Timeline* bottomTimeline = nullptr;
    engine::Timeline* styleTimeline = nullptr;

    int getArea() const { return area_; }
    engine::Node* getLayoutRoot() const { return layoutRoot_; }
    engine::Node* getSelectButton() const { return selectButton_; }
    engine::Node* getSelectBadge() const { return selectBadge_; }
    engine::Node* getItemLayer() const { return itemLayer_; }
    engine::Skeleton* getItemAnimation(int item) const;
    engine::Node* getStylePicture(int k) const { return (k >= 0 && k < 3) ? stylePictures_[k] : nullptr; }
    engine::Node* getBackground() const { return background_; }

private:
    static void resetState();
    void confirmStyle();
    void runAreaComplete(float wait);
    void refreshAfterBuild();
    // Replaces the child `name` of the item layer with a new effect skeleton that
    // plays the animation of index selectedStyle once.
    void addItemEffect(const std::string& name, const std::string& skel, const std::string& atlas);

    // Owned by the layout below this layer.
    engine::Node* layoutRoot_ = nullptr;
    engine::Timeline* rootTimeline_ = nullptr;
    engine::Node* background_ = nullptr;
    engine::Node* bottomBar_ = nullptr;
    engine::Node* selectButton_ = nullptr;
    engine::Node* selectBadge_ = nullptr;
    engine::ui::Text* selectBadgeText_ = nullptr;
    engine::Node* stylePanel_ = nullptr;
    engine::Node* styleButtons_[3] = {};
    engine::Node* styleHighlights_[3] = {};
    engine::Node* stylePictures_[3] = {};
    engine::Node* itemLayer_ = nullptr;
    std::vector<engine::Skeleton*> itemAnimations_;
    engine::Node* topBar_ = nullptr;
    ItemShelfStar* starCounter_ = nullptr;
    int area_ = 0;
};
