#pragma once
// The villa: the layer the home scene shows behind its controls, with the current
// house, its furniture pieces, the builder robot and its build panel, and the pet.
// Its statics hold the villa state the rest of the game reads: the house shown,
// whether the villa is shown at all, and the star balance.
//
// Split by aspect:
//   GameVillaMatrix.cpp          state and keys, start-up decision, building the view, panning
//   GameVillaMatrixPurchase.cpp  the touch handler, the build panel, the purchase and its star flight
//   GameVillaMatrixReveal.cpp    revealing a bought piece, placing robot, camera and pet
//   GameVillaMatrixPet.cpp       the pet: idle cycle, grab, drag, speech
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Types.h"
#include "engine/UIWidget.h"

namespace engine {
class Skeleton;
class Sprite;
class Timeline;
class Touch;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class GameVillaMatrix : public engine::Layer {
public:
    // ---- state read by the rest of the game
    static GameVillaMatrix* instance;
    static bool isShow;
    static int m_petIndex;

    // The star balance "top_star_num".
    static int getTopStarFlight();
    static void setCastingStarNum(int n);
    // Picks the house and whether the villa is shown; clears instance.
    static void initFreezeData();
    // The first-house guide is due: villa shown, 3 stars or more, guide not yet shown.
    static bool checkShowVillage();
    // The piece price of the house shown.
    static int WindowsUseStarCount();

    // Keys of a house.
    static std::string furnitureKey(int house);
    static std::string completeKey(int house);
    static std::string unlockKey(int house);
    static std::string petXKey(int house);
    static std::string petYKey(int house);

    static GameVillaMatrix* create();
    bool init() override;
    ~GameVillaMatrix() override;

    // ---- touches forwarded by the home scene (world locations)
    void InterestedBegan(engine::Vec2 location);
    void onMove(engine::Vec2 location, engine::Touch* touch);
    void TeamEnded(engine::Vec2 location);
    // Every 1/60 s: the pet's idle clock.
    void CascadingTime(float dt);
    // "show_villa_view": adds a build-select popup to the home scene.
    void HotelShowVillaView(engine::Ref* sender);

    // Makes the layer visible.
    void show() { setVisible(true); }
    // The build panel's message (text row 304).
    void setTerroristDes();
    // Nothing of the villa springs or waits at a breakpoint: both do nothing.
    void updateSpring() {}
    void InitBreakpointAction() {}

    // ---- purchase
    enum class BuyResult { Bought, NotEnoughStars, HouseComplete };
    // Buys the next piece when the house has one and the balance, read now, pays for
    // it: raises the built count, writes it and runs GatekeeperStarAni.
    BuyResult buyNextPiece();
    // Spends one piece price (never below 0) and runs the star flight and the
    // purchase chain; the caller has raised the built count already.
    void GatekeeperStarAni(int unused);
    void onChampionFurnitureTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void TouchEventTypeBuild_in(int tag, engine::ui::Widget::TouchEventType type);
    void TouchEventTypeFebruary(int tag, engine::ui::Widget::TouchEventType type);
    void CarEventTypeCanceled(int tag, engine::ui::Widget::TouchEventType type);
    void LoudFurnitureColor(engine::ui::Widget::TouchEventType type, engine::Node* b);
    void showPlusAni(engine::Node* b);
    // The build panel: open (frames 0..45, then 45..145 looping), close (155..175).
    void openBuildPanel();
    void closeBuildPanel();

    // ---- reveal and placement
    void updateRobotState();
    void setVillaEncapsulation(int mode);
    void showDeclarationBtnAni(engine::Node* b, float delay, bool small);

    // ---- pet
    void updateMutexPanda();
    void LongestGuide5Des(int kind);

    // ---- what the villa popups and the tests reach
    int furnitureIndexValue() const { return furnitureIndex_; }
    int pieceCount() const { return pieceCount_; }
    bool isPanelOpen() const { return panelOpen_; }
    bool isSpeaking() const { return speaking_; }
    engine::Node* getHouseRoot() const { return houseRoot_; }
    engine::Node* getContentNode() const { return contentNode_; }
    engine::Node* getRobotNode() const { return robotNode_; }
    engine::Node* getRobotButton() const { return robotButton_; }
    engine::Node* getBuildPanel() const { return buildPanel_; }
    engine::Node* getPanelPayButton() const { return panelPayButton_; }
    engine::ui::Text* getPanelText() const { return panelText_; }
    engine::ui::Text* getPriceText() const { return priceText_; }
    engine::Timeline* getPanelTimeline() const { return panelTimeline_; }
    engine::Skeleton* getHandHint() const { return handHint_; }
    engine::Node* getPieceButton(int i) const;
    engine::Node* getPieceGuide(int i) const;
    engine::Node* getOldPiece(int i) const;
    // The first node of an extra part entry in this house, or null.
    engine::Node* getExtraPart(int entry) const;
    engine::Node* getPetNode() const { return petNode_; }
    engine::Skeleton* getPetSkeleton() const { return petSkeleton_; }
    engine::ui::Text* getSpeechText() const { return speechText_; }

private:
    struct BoundPart {
        int entry;
        engine::Node* node;
        int tag;
        int shownAt;
    };

    // View building (GameVillaMatrix.cpp).
    void bindPieces();
    void bindExtraParts();
    void wireVillaTouch(engine::Node* node, int tag);
    // Purchase (GameVillaMatrixPurchase.cpp).
    void showNotEnoughBubble();
    void landStar(const engine::Vec2& at);
    void runPurchaseChain(engine::Node* star0, const engine::Vec2& at, int count);
    void checkHouseComplete();
    engine::Node* homeScene() const;
    void greyPressedParts(int tag, bool grey);
    // Reveal (GameVillaMatrixReveal.cpp).
    void revealPiece(int count);
    void fadeInNode(engine::Node* b);
    // Pet (GameVillaMatrixPet.cpp).
    void bindPet();
    void grabPet();

    // Owned by the house layout below this layer.
    engine::Node* houseRoot_ = nullptr;
    engine::Node* contentNode_ = nullptr;
    engine::Node* robotNode_ = nullptr;
    engine::Node* robotButton_ = nullptr;
    std::vector<engine::Node*> pieceGuides_;
    engine::Node* buildPanel_ = nullptr;
    engine::Node* panelBody_ = nullptr;
    engine::Node* panelBuildButton_ = nullptr;
    engine::Node* panelPayButton_ = nullptr;
    engine::ui::Text* priceText_ = nullptr;
    engine::ui::Text* panelText_ = nullptr;
    engine::Node* backgroundButton_ = nullptr;
    engine::Timeline* robotTimeline_ = nullptr;
    engine::Timeline* panelTimeline_ = nullptr;
    engine::Skeleton* handHint_ = nullptr;
    std::vector<engine::Node*> pieceButtons_;
    std::vector<engine::Node*> oldPieceNodes_;
    std::vector<BoundPart> extraParts_;
    std::vector<engine::Sprite*> starSprites_;
    engine::Node* petNode_ = nullptr;
    engine::Skeleton* petSkeleton_ = nullptr;
    engine::Node* speechBubble_ = nullptr;
    engine::Timeline* speechTimeline_ = nullptr;
    engine::ui::Text* speechText_ = nullptr;

    int furnitureIndex_ = 0;
    int pieceCount_ = 0;
    int maxHouse_ = 0;
    bool panelOpen_ = false;
    bool petDragging_ = false;
    bool petBusy_ = false;
    bool speaking_ = false;
    float idleElapsed_ = 0;
    float idleInterval_ = 16.833332f;
    bool petPlacePending_ = true;
    bool firstStarLanded_ = false;
};
