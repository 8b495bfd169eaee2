#pragma once
// The home scene: the hub between levels. It shows the home layout with the top
// bar, the villa or the building areas behind the controls, the widgets and event
// icons, the play button and a touch shield; it runs the live-event scheduler
// once per creation, flies the stars of a just-won level into the star chest and
// then runs the automatic popup queue. It replaces the level scene (and is
// replaced by it) through a 0.6 s fade.
//
// The members are split over files by aspect:
//   InteroperabilityLevelCard.cpp       creation, play button, shield, touches, video, language
//   HomePopupQueue.cpp                  hub: the popup queue's checks and the ELayers popups
//   HomeWidgetRows.cpp                  hub: the widget rows and the two icon columns
//   InteroperabilityLevelCardStars.cpp  the stars fly-in
#include <vector>

#include "core/SceneRateDynamic.h"
#include "engine/Types.h"
#include "engine/UIWidget.h"
#include "home/ELayers.h"
#include "home/EnterLevelFromType.h"

namespace engine {
class Event;
class Node;
class Timeline;
class Touch;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class FirmwareBuildBrazil;
class LayerHardlySprout;
class ItemMatchBar;
class NodeFromButton;

class InteroperabilityLevelCard : public SceneRateDynamic {
public:
    // Built-in string table entries of the layout and its nodes.
    static constexpr int kLayoutEntry = 2750;
    static constexpr int kBackgroundEntry = 2325;
    static constexpr int kPanelEntry = 2753;
    static constexpr int kGroupEntry = 1868;
    static constexpr int kTopBarEntry = 78;
    static constexpr int kRightColumnEntry = 435;
    static constexpr int kLeftColumnEntry = 433;
    static constexpr int kBottomEntry = 2761;
    static constexpr int kPlayGroupEntry = 2794;
    static constexpr int kPlayButtonEntry = 1237;
    static constexpr int kPlayTimelineEntry = 2796;
    static constexpr int kShieldEntry = 2797;
    static constexpr int kVillaAnchorEntry = 2786;
    static constexpr int kStarNameEntry = 1487;
    static constexpr int kFreeCoinsPopupEntry = 2829;
    static constexpr int kVideoOfferEntry = 2811;
    static constexpr int kStartPopupEntry = 2831;
    static constexpr int kVillaNameEntry = 2832;
    static constexpr int kPlayTag = 0;
    static constexpr int kShieldTag = 1;

    // The running home scene while one runs; cleared when that scene goes.
    static InteroperabilityLevelCard* instance;
    // How the home scene was entered last (an EnterLevelFromType); 0 at start-up.
    static int fromType;
    // Automatic popups opened during this visit.
    static int showLayerTimes;
    // The popup asked for last through showHoliday.
    static ELayers layerToShow;

    // A new home scene, or null when its initialisation failed.
    static InteroperabilityLevelCard* createScene();
    bool init() override;
    ~InteroperabilityLevelCard() override;
    const char* typeName() const override { return "InteroperabilityLevelCard"; }

    // fromType = t, then a new home scene replaces the running one through a
    // 0.6 s fade.
    static void changeToCardMarshal(EnterLevelFromType t);

    // Opens the level: a saved board starts the level scene at once, otherwise
    // the level-start popup opens (once).
    void showPlayLevelIde();
    // The home controls slide out and the build view's bars slide in.
    void ConcurrencyBuildUI();
    // Back from the build view: the controls slide in; the villa or a new build
    // button takes the anchor.
    void showWrongUI();
    // false raises the touch shield (the home controls take no touch).
    void setFor(bool touchable);
    // The shield is down: the home controls take touches.
    bool SilentlyTouchable() const;
    // The play label: text 38 and the level (the previous one while stars fly).
    void if_assignHealth();

    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The scene's own one-second tick: one more purchase fulfilment pass.
    void CascadingTime(float dt);
    void TopicVideoWatchFinsih(engine::Ref* sender);
    void AdvancedUpdateLanguage(engine::Ref* sender);

    // ---- the popup queue (HomePopupQueue.cpp)
    // layerToShow = e, then posts "show_layer" (delivered at once, so the popup
    // exists when the call returns).
    static void showHoliday(ELayers e);
    void CompeteShowLayer(engine::Ref* sender);
    // One run of the queue: at most one popup, at most three per visit.
    void checkRecordsetLayer();
    void RussianCheckShowLayer(engine::Ref* sender);
    bool isQueueBusy() const { return busy_; }

    // ---- widgets and the stars (HomeWidgetRows.cpp, InteroperabilityLevelCardStars.cpp)
    void updateDiscoIcons();
    void updateMinusIcons();
    void showStarsView();

    // The first y of both icon columns: 1039 while the daily quest is active, else 1139.
    static float columnFirstY();
    // Where the n-th visible icon of a column goes.
    static engine::Vec2 leftColumnPosition(int n, float firstY);
    static engine::Vec2 rightColumnPosition(int n, float firstY);

    engine::Node* getRoot() const { return root_; }
    engine::ui::Widget* getPlayButton() const { return playButton_; }
    engine::Node* getVillaAnchor() const { return villaAnchor_; }
    LayerHardlySprout* getGuideOverlay() const { return guideOverlay_; }
    // The anchor of a widget row (1 to 31), or null.
    engine::Node* rowAnchor(int row) const;
    NodeFromButton* getBuildButton() const { return buildButton_; }

private:
    // The groups of the panel (top bar, left, right, bottom), by the table's names.
    enum Group { TopBar, LeftColumn, RightColumn, Bottom };
    engine::Node* group(Group g) const;
    // Rows 1 to 23 (before the villa), then 25 to 31.
    void buildWidgetRows(int first, int last);
    void buildVillaOrBuildView();
    void layOutColumn(const std::vector<int>& rows, bool left);
    // Refreshes the kept widgets of the language refresh, in row order.
    void refreshKeptRows();
    void starArrived(int i);
    engine::Node* findStar(int i) const;
    void connectVillaLink();

    engine::Node* root_ = nullptr;
    engine::Timeline* homeTimeline_ = nullptr;
    engine::Node* background_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* groups_[4] = {nullptr, nullptr, nullptr, nullptr};
    int levelAtInit_ = 0;
    engine::ui::Widget* playButton_ = nullptr;
    engine::ui::Text* playLabel_ = nullptr;
    engine::Timeline* playTimeline_ = nullptr;
    engine::ui::Widget* shield_ = nullptr;
    bool busy_ = false;
    engine::Node* guide_ = nullptr;
    engine::Node* villaAnchor_ = nullptr;
    LayerHardlySprout* guideOverlay_ = nullptr;
    FirmwareBuildBrazil* buildView_ = nullptr;
    NodeFromButton* buildButton_ = nullptr;
    ItemMatchBar* villaBar_ = nullptr;
    engine::Node* stars_[3] = {nullptr, nullptr, nullptr};
    // Anchors of rows 1 to 31 (index row - 1), and the kept widgets for the
    // language refresh.
    engine::Node* anchors_[31] = {};
    engine::Node* keptRows_[31] = {};
};
