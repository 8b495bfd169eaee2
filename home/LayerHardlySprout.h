#pragma once
// The tutorial guide overlay: one per scene that shows guides (the home scene and
// the level board add it at z 1). A guide dims the screen, shows a bright copy of
// the element to press above the dimming, points a finger at it, explains it in
// the panel, and passes the player's tap on its invisible button through to the
// real element with an injected tap.
//
// Each guide is one method with its own trigger and the flag that records it was
// shown; it answers whether it showed something. Split by aspect:
//   LayerHardlySprout.cpp       the nodes, the one- and two-target shows, the tap
//                               handler and the injected tap
//   LayerHardlySproutLevel.cpp  the board's, the level HUD's and the level-start
//                               popup's guides
//   LayerHardlySproutHome.cpp   the home queue's and the building area's guides
//   LayerHardlySproutMergeBuild.cpp  the merge buildings' and orders' guides
//   LayerHardlySproutMergeBoard.cpp  the merge board's, storage's and bubble guides
//   LayerHardlySproutEvents.cpp the Asia journey's, the treasure express's and the
//                               monthly pass's screen guides
//   LayerHardlySproutJigsaw.cpp the jigsaw's guides (its home icon, its board)
//
// Callers reach the overlay of the running scene through instance (null once that
// overlay is gone).
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"

namespace engine {
class LayerColor;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class LayerPlayYet;

class LayerHardlySprout : public engine::Layer {
public:
    // Built-in string table entries of the overlay's layout and nodes.
    static constexpr int kLayoutEntry = 549;
    static constexpr int kDimHolderEntry = 1;
    static constexpr int kPanelEntry = 7;
    static constexpr int kSpareHolderEntry = 553;
    static constexpr int kSpareButtonEntry = 554;
    static constexpr int kTapButtonEntry = 56;
    static constexpr int kSecondButtonEntry = 556;
    static constexpr int kThirdButtonEntry = 557;
    static constexpr int kSecondFingerEntry = 561;
    static constexpr int kBoosterSlotEntry = 234;

    // Handler tags.
    enum Tag {
        kTagSpare = 0,
        kTagInitial = 1,
        kTagCloseOnly = 2,
        kTagStartBooster = 3,
        kTagMergeIcon = 5,
        kTagExplain = 6,
        kTagPass = 8,
        kTagAnywhere = 9,
        kTagMergeOrder = 10,
        kTagStorage = 11,
        kTagFirst = 12,
        kTagSecond = 13,
        kTagFirstTile = 17,
    };

    static constexpr const char* kFingerName = "guide";
    static constexpr const char* kCopyName = "nodeContentNew";
    static constexpr const char* kFingerSkeleton = "con_purpose/con_trip/dq_doily_beenies.skel";
    static constexpr const char* kFingerAtlas = "con_purpose/con_trip/dq_doily_beenies.atlas";

    // The overlay created last, while it exists.
    static LayerHardlySprout* instance;

    static LayerHardlySprout* create();
    bool init() override;
    ~LayerHardlySprout() override;
    const char* typeName() const override { return "LayerHardlySprout"; }

    // ---- the shows
    // The one-target show on a (b and c, when given, join the bright copy).
    void EveryoneTapGuide(const std::string& text, int lines, int panelY, int rotation, engine::Node* a,
                          engine::Node* b, engine::Node* c, engine::Vec2 fingerOffset);
    void EveryoneTapGuide(const std::string& text, int lines, int panelY, int rotation,
                          const std::vector<engine::Node*>& nodes, engine::Vec2 fingerOffset);
    // The two-target show: each of a and b has its button and finger; the guide
    // closes when both were tapped, in either order.
    void BandwidthTap2Guide(const std::string& text, int lines, int panelY, int rotation, engine::Node* a,
                            engine::Node* b, engine::Vec2 fingerOffset);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // A tap at a world point through the view, as the player's finger would give.
    static void doTap(const engine::Vec2& worldPoint);
    void DeskDisplay() {}

    // ---- level board guides (called by the board's start step)
    int tryStairwayMahjongRussiaTwoGuide(engine::Node* a, engine::Node* b);
    int tryClickTurkeyLockedGuide();
    int tryShowMahjongMultipleHierarchicalEmployee();
    int NoodleStoryMahjongFlowersGuide(engine::Node* a, engine::Node* b);
    int tryShowBlouseSeasonsForward(engine::Node* a, engine::Node* b);
    // ---- level HUD and level-start popup
    int tryShowMetreBottomAtomicGuide(engine::Node* node, int textId, int lines);
    int tryShowLevelResolvePlane(engine::Vec2 worldPoint, GameItem item);
    // ---- home queue and building area
    int GraduateShowLevelItemSplitterGuide(engine::Node* node);
    int BindingShowMergeIconIndependent(engine::Node* node);
    int tryPinvokeSuggestIconGuide(engine::Node* node);
    int tryConnectedTreasureBankIconGuide(engine::Node* node);
    int tryRangeBuildJeepGuide(engine::Node* node);
    int tryShowFindEditFeature(engine::Node* node);
    // ---- merge buildings and orders (build icon, buildings layer, order button, orders popup)
    int tryShowArchiveBuildSolving(engine::Node* node);
    int tryGreyMergeThrowItemGuide(engine::Node* node);
    int DefaultShowMergePersistencePrizeGuide(engine::Node* node);
    int CourseShowNorthOrderIconGuide(engine::Node* node);
    int BrokeShowFatOrderItemGuide(engine::Node* node);
    // The merge order guide's tap: its second text, then closed.
    void onMergeOrderGuideTap();
    // ---- merge board, storage and bubble copy
    int tryMany_to_oneMergeGuide(engine::Node* a, engine::Node* b);
    int trySickleaveMergeComplainItemGuide(engine::Node* a, engine::Node* b);
    int tryShowMergeGrantIconSmtp(engine::Node* node);
    // The storage guide's tap: its second step, then its end.
    void onStorageGuideTap(engine::ui::Widget* button);
    // ---- jigsaw: home icon and board
    int tryShowJigsawGrassQualifier(engine::Node* node);
    int tryShowIcebergRollOperator(engine::Node* node);
    int tryShowJigsawHamiltonianAgainFax(engine::Node* node);

    // ---- Asia journey, treasure express and monthly pass screens (LayerHardlySproutEvents.cpp)
    int LiteralShowAsiaSessionGuide(engine::Node* node);
    int ArrayShowAdviceFinishGuide(engine::Node* node);
    int tryShowPointerDiscreteGuide(engine::Node* node);
    int ToolShowBlankBuildGoNowGuide(engine::Node* a, engine::Node* b);
    int MetadataSomebodyAsiaBuildLightGuide(engine::Node* a, engine::Node* b);
    int tryShowBackgroundBuildDerivedGuide(engine::Node* a, engine::Node* b);
    int tryShowTiredIntersectionGuide(engine::Node* node);
    int YourselfShowNativeFireBalloonGuide(engine::Node* node);
    int CanadianShowTreasureMoscowSpinGuide(engine::Node* node);
    int tryShowHistoryExpressColumnGuide(engine::Node* node);
    int tryStlMonthlyProgressQuick(engine::Node* node);

private:
    // The show of these guides: dimmed, the tap button at world (scale, tag), the
    // finger at world + finger, the nodes copied above the dimming.
    void showAt(const std::string& text, int lines, int panelY, const std::vector<engine::Node*>& nodes,
                const engine::Vec2& world, float scale, int tag, engine::Vec2 finger, int rotation);
    // A journey board guide: one target (b joins the copy), a row of the journey's texts.
    void showJourneyGuide(int row, int normalY, int tallY, engine::Node* a, engine::Node* b, engine::Vec2 finger,
                          int rotation, float scale);

public:
    // The level-start popup the home scene opened; its slots answer the booster guide.
    void setStartPopup(LayerPlayYet* popup) { startPopup_ = popup; }
    GameItem getGuidedItem() const { return guidedItem_; }

    engine::ui::Widget* getDimHolder() const { return dimHolder_; }
    engine::LayerColor* getDimLayer() const { return dimLayer_; }
    engine::Node* getPanel() const { return panel_; }
    engine::ui::Text* getLabel() const { return label_; }
    engine::ui::Widget* getTapButton() const { return tapButton_; }
    engine::ui::Widget* getSecondButton() const { return secondButton_; }

private:
    // Puts the text in the label fitted into lines and sets the panel's y.
    void setText(const std::string& text, int lines, int panelY);
    // The world point in the space of the tap button's parent.
    engine::Vec2 toButtonSpace(const engine::Vec2& world) const;
    // The finger named name (created once, z 2) at point, rotated.
    engine::Node* placeFinger(const char* name, const engine::Vec2& point, int rotation);
    // The bright copy of the nodes as "nodeContentNew"; scaled by 0.999999 when asked.
    void snapshot(const std::vector<engine::Node*>& nodes, bool shrink);
    // A button at a world point: visible, opacity 0, scale, tag.
    void armButton(engine::ui::Widget* button, const engine::Vec2& world, float scale, int tag);
    // The standard parts of every show: dim 200, spare hidden, text, then shown.
    void beginShow(const std::string& text, int lines, int panelY);
    // Closes the guide: copy and finger gone, overlay hidden.
    void close();
    // Disables the dim holder, taps the world point, enables the dim holder.
    void passTap(const engine::Vec2& world);
    // The second finger's name.
    std::string secondFingerName() const;

    int level_ = 0;
    GameItem guidedItem_ = ITEM_LIGHTNING;
    LayerPlayYet* startPopup_ = nullptr;
    engine::Node* root_ = nullptr;
    engine::ui::Widget* dimHolder_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    engine::Node* spareHolder_ = nullptr;
    engine::ui::Widget* spareButton_ = nullptr;
    engine::ui::Widget* tapButton_ = nullptr;
    engine::ui::Widget* secondButton_ = nullptr;
    engine::ui::Widget* thirdButton_ = nullptr;
};
