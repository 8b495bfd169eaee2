/*
 * Shows one villa house and binds its layout to the stored progress. initFreezeData() picks the
 * house and decides whether the villa shows at all; init() then loads that house's layout, and the
 * bind methods set the visibility of pieces, old objects and extra parts. They all compare against
 * furnitureIndex_, the count of pieces built, so it must be read before them. Touches reach one
 * handler and are told apart by tag, while onMove() drags either the pet or the whole content
 * within bounds.
 */
#include "villa/GameVillaMatrix.h"

#include <algorithm>
#include <cstdio>

#include "core/EffectHelpers.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/Touch.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/LayerUnderstandBearbornSelect.h"
#include "villa/VillaHouses.h"

using namespace engine;

namespace {

// Built-in string table entries of the house layouts.
constexpr int kContentEntry = 597;
constexpr int kRobotEntry = 2554;  // the robot in the content, its button, and the panel's body
constexpr int kPanelEntry = 2555;
constexpr int kRobotTimelineEntry = 2558;
constexpr int kPanelTimelineEntry = 2559;
constexpr int kPanelBuildEntry = 2610;
constexpr int kPanelPayEntry = 2611;
constexpr int kPriceEntry = 2614;
constexpr int kTextEntry = 51;
constexpr int kBackgroundEntry = 615;
// House 0 piece 1's old object: the group of three, the first standing for it.
constexpr int kHouse0OldGroup[] = {2561, 2562, 2563};

constexpr const char* kStarKey = "top_star_num";
// Piece tags start at 0 and the robot and panel tags end at pieceCount_ + 3, so the background
// takes a number apart from that run.
constexpr int kBackgroundTag = 200;
constexpr int kRobotLoopEnd = 130;
constexpr float kHandScale = 1.2f;
constexpr float kTickInterval = 1.0f / 60.0f;

// The pattern must hold exactly one %d: "furnitureIndex_%d" with house 3 gives "furnitureIndex_3".
// A result over 63 characters would be cut, and two keys could then become the same.
std::string keyOf(const char* pattern, int house) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, house);
    return buf;
}

void resetStatics() {
    GameVillaMatrix::instance = nullptr;
    GameVillaMatrix::isShow = false;
    GameVillaMatrix::m_petIndex = 0;
}

// The comma expression registers the hook while statics are initialised; the bool exists only to
// give that call a place to run.
const bool kResetRegistered = (addResetHook("GameVillaMatrix", resetStatics), true);

}  // namespace

GameVillaMatrix* GameVillaMatrix::instance = nullptr;
bool GameVillaMatrix::isShow = false;
int GameVillaMatrix::m_petIndex = 0;

std::string GameVillaMatrix::furnitureKey(int house) { return keyOf("furnitureIndex_%d", house); }
std::string GameVillaMatrix::completeKey(int house) { return keyOf("complete_pet_%d", house); }
std::string GameVillaMatrix::unlockKey(int house) { return keyOf("unlock_pet_%d", house); }
std::string GameVillaMatrix::petXKey(int house) { return keyOf("villa_game_cat_pos_x_%d", house); }
std::string GameVillaMatrix::petYKey(int house) { return keyOf("villa_game_cat_pos_y_%d", house); }

int GameVillaMatrix::getTopStarFlight() { return getDefaultCall(kStarKey, 0); }

void GameVillaMatrix::setCastingStarNum(int n) { setDefaultDumpling(kStarKey, n); }

int GameVillaMatrix::WindowsUseStarCount() { return villa::piecePrice(m_petIndex); }

// Prepares the static state for a new view. It has to run before create(), because init() takes
// its house from m_petIndex.
void GameVillaMatrix::initFreezeData() {
    (void)kResetRegistered;
    const int maxPet = villa::clampHouse(getDefaultCall("maxPetIndex", 0));
    setDefaultZero(unlockKey(0).c_str(), true);
    setDefaultZero("show_villa_red_dot", false);
    // A picked house is used once: it is read, then set back to -1, so the next entry without a
    // pick opens the highest house again.
    const int picked = getDefaultCall("villa2InIndex", -1);
    if (picked == -1) {
        m_petIndex = maxPet;
    } else {
        m_petIndex = villa::clampHouse(picked);
        setDefaultDumpling("villa2InIndex", -1);
    }
    isShow = true;
    // If isDocumentVillaFirst() holds, the villa is hidden only when no house was picked and house
    // 4 is complete. Otherwise it is also hidden, even with a pick, until every item of area 1 is
    // built.
    if (isDocumentVillaFirst()) {
        if (picked == -1 && PleasedDefaultBool(completeKey(4).c_str(), 0)) isShow = false;
    } else if (FirmwareBuildBrazil::getRaceFinishedCount(1) < FirmwareBuildBrazil::itemCouns[1]) {
        isShow = false;
    } else if (picked == -1 && PleasedDefaultBool(completeKey(4).c_str(), 0)) {
        isShow = false;
    }
    instance = nullptr;
}

bool GameVillaMatrix::checkShowVillage() {
    return isShow && getTopStarFlight() >= 3 && !PleasedDefaultBool("firstClearHouse", 0);
}

GameVillaMatrix* GameVillaMatrix::create() { return createObject<GameVillaMatrix>(); }

// The observer is removed so that no later notification reaches a destroyed view. `instance` is
// cleared only if it still points here, as a newer view may have replaced it already.
GameVillaMatrix::~GameVillaMatrix() {
    NotificationCenter::instance().removeAllObservers(this);
    if (instance == this) instance = nullptr;
}

void GameVillaMatrix::wireVillaTouch(Node* node, int tag) {
    wirePopupButton(node, tag,
                    [this](Ref* sender, ui::Widget::TouchEventType type) { onChampionFurnitureTouch(sender, type); });
}

bool GameVillaMatrix::init() {
    if (!Layer::init()) return false;
    instance = this;
    // Writing and reading back leaves the shown house in "petIndex" and brings m_petIndex into
    // range before it selects the house data.
    setDefaultDumpling("petIndex", m_petIndex);
    m_petIndex = villa::clampHouse(getDefaultCall("petIndex", 0));
    maxHouse_ = getDefaultCall("maxPetIndex", 0);
    panelOpen_ = false;
    petBusy_ = false;
    idleElapsed_ = 0;
    petPlacePending_ = true;

    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("canon/isolation/api_graph.plist");

    const villa::House& house = villa::house(m_petIndex);
    pieceCount_ = house.pieces;
    // Both the number of pieces built and the index of the next one: with 3 stored, pieces 0 to 2
    // are built and piece 3 is next.
    furnitureIndex_ = getDefaultCall(furnitureKey(m_petIndex).c_str(), 0);

    houseRoot_ = Layouts::createNode(house.layoutFile);
    addChild(houseRoot_, 2);
    houseRoot_->setPosition(house.layoutOffset);

    contentNode_ = childByEntry(houseRoot_, kContentEntry);
    // bindPieces() uses contentNode_ without a check, so the house root stands in when the entry
    // is not found.
    if (!contentNode_) contentNode_ = houseRoot_;
    robotNode_ = childByEntry(contentNode_, kRobotEntry);
    buildPanel_ = childByEntry(contentNode_, kPanelEntry);
    robotButton_ = childByEntry(robotNode_, kRobotEntry);
    panelBody_ = childByEntry(buildPanel_, kRobotEntry);
    // Tags follow the pieces. With 12 pieces these take 0 to 11, the robot 13, the panel body and
    // its build button both 14, and the pay button 15.
    wireVillaTouch(robotButton_, pieceCount_ + 1);
    wireVillaTouch(panelBody_, pieceCount_ + 2);

    if (robotNode_) {
        robotTimeline_ = Layouts::createTimeline(getEncEnterBothId(kRobotTimelineEntry));
        robotNode_->runAction(robotTimeline_);
        showPropertyAni(robotButton_, robotTimeline_, 0, kRobotLoopEnd, 0);

        handHint_ = Skeleton::create("con_purpose/con_yellow/dq_doily_floord.skel",
                                     "con_purpose/con_yellow/dq_doily_floord.atlas", kHandScale);
        handHint_->setAnimation(0, "animation", true);
        handHint_->setPosition(3, -4);
        handHint_->setRotation(-30);
        robotNode_->addChild(handHint_);
        // The hand waits until the first-house guide has been shown and the balance is above twice
        // the price: at a price of 3 it needs 7 stars, not 6.
        handHint_->setVisible(PleasedDefaultBool("firstClearHouse", 0) &&
                              getTopStarFlight() > 2 * villa::piecePrice(m_petIndex));
    }

    if (buildPanel_) {
        panelTimeline_ = Layouts::createTimeline(getEncEnterBothId(kPanelTimelineEntry));
        buildPanel_->runAction(panelTimeline_);
        panelTimeline_->gotoFrameAndPause(0);
    }
    // With every piece built there is nothing left to buy, so the robot and its panel disappear.
    if (furnitureIndex_ >= pieceCount_) {
        if (robotNode_) robotNode_->setVisible(false);
        if (buildPanel_) buildPanel_->setVisible(false);
    }

    backgroundButton_ = childByEntry(houseRoot_, kBackgroundEntry);
    wireVillaTouch(backgroundButton_, kBackgroundTag);

    // The pieces come first, since an extra part may lie inside a piece button that
    // bindExtraParts() gets from getPieceButton().
    bindPieces();
    bindExtraParts();

    panelBuildButton_ = childByEntry(panelBody_, kPanelBuildEntry);
    panelPayButton_ = childByEntry(panelBody_, kPanelPayEntry);
    wireVillaTouch(panelBuildButton_, pieceCount_ + 2);
    wireVillaTouch(panelPayButton_, pieceCount_ + 3);
    panelText_ = textByEntry(panelBody_, kTextEntry);
    priceText_ = textByEntry(panelPayButton_, kPriceEntry);
    if (priceText_) priceText_->setString(std::to_string(villa::piecePrice(m_petIndex)));

    bindPet();
    updateMutexPanda();

    schedule([this](float dt) { CascadingTime(dt); }, kTickInterval, "villa_tick");

    setVillaEncapsulation(1);
    updateRobotState();

    NotificationCenter::instance().addObserver(this, &GameVillaMatrix::HotelShowVillaView, notify::kShowVillaView);
    return true;
}

// Finds the nodes of each piece by name and shows them as the progress demands. A node the layout
// lacks stays null in its vector, so users of the getters must check.
void GameVillaMatrix::bindPieces() {
    const int h = m_petIndex;
    // Of the five guide groups on the robot only this house's stays visible.
    Node* guideGroup = nullptr;
    for (int g = 1; g <= 5; ++g) {
        char name[32];
        std::snprintf(name, sizeof name, "node_guide_%d", g);
        Node* group = robotButton_ ? robotButton_->getChildByName(name) : nullptr;
        if (!group) continue;
        // Group names count from 1 and houses from 0, so house 0 keeps "node_guide_1".
        group->setVisible(g == h + 1);
        if (g == h + 1) guideGroup = group;
    }

    pieceButtons_.assign(static_cast<size_t>(pieceCount_), nullptr);
    pieceGuides_.assign(static_cast<size_t>(pieceCount_), nullptr);
    oldPieceNodes_.assign(static_cast<size_t>(pieceCount_), nullptr);
    for (int i = 0; i < pieceCount_; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "furniture_%d", i);
        Node* button = contentNode_->getChildByName(name);
        pieceButtons_[i] = button;
        wireVillaTouch(button, i);
        // A piece shows once built, except piece 12 of house 0, which is visible only at a count
        // of 13: from 14 on, when piece 13 is built too, it is hidden.
        if (button) button->setVisible(i < furnitureIndex_ && !(h == 0 && i == 12 && furnitureIndex_ >= 14));

        std::snprintf(name, sizeof name, "guide_%d", i);
        pieceGuides_[i] = guideGroup ? guideGroup->getChildByName(name) : nullptr;

        if (!villa::replacesOldObject(h, i)) continue;
        Node* old = nullptr;
        if (h == 0 && i == 1) {
            old = childByEntry(contentNode_, kHouse0OldGroup[0]);
            // The other two of the group are hidden whether or not the piece is built; only the
            // first follows the progress below.
            for (int k = 1; k < 3; ++k)
                if (Node* n = childByEntry(contentNode_, kHouse0OldGroup[k])) n->setVisible(false);
        } else {
            std::snprintf(name, sizeof name, "furniture_old_%d", i);
            old = contentNode_->getChildByName(name);
        }
        oldPieceNodes_[i] = old;
        if (old && i < furnitureIndex_) old->setVisible(false);
    }
}

// Negative fields switch a rule off: no enclosing piece, no touch tag, or no visibility threshold.
// A part with shownAt 5 appears once five pieces are built.
void GameVillaMatrix::bindExtraParts() {
    extraParts_.clear();
    for (const villa::ExtraPart& part : villa::extraParts(m_petIndex)) {
        Node* parent = part.insidePiece >= 0 ? getPieceButton(part.insidePiece) : contentNode_;
        for (int entry : part.entries) {
            Node* node = childByEntry(parent, entry);
            if (!node) continue;
            if (part.tag >= 0) wireVillaTouch(node, part.tag);
            if (part.shownAt >= 0) node->setVisible(furnitureIndex_ >= part.shownAt);
            extraParts_.push_back({entry, node, part.tag, part.shownAt});
        }
    }
}

Node* GameVillaMatrix::getPieceButton(int i) const {
    return (i >= 0 && i < static_cast<int>(pieceButtons_.size())) ? pieceButtons_[i] : nullptr;
}

Node* GameVillaMatrix::getPieceGuide(int i) const {
    return (i >= 0 && i < static_cast<int>(pieceGuides_.size())) ? pieceGuides_[i] : nullptr;
}

Node* GameVillaMatrix::getOldPiece(int i) const {
    return (i >= 0 && i < static_cast<int>(oldPieceNodes_.size())) ? oldPieceNodes_[i] : nullptr;
}

Node* GameVillaMatrix::getExtraPart(int entry) const {
    for (const BoundPart& p : extraParts_)
        if (p.entry == entry) return p.node;
    return nullptr;
}

void GameVillaMatrix::onMove(Vec2 location, Touch* touch) {
    if (!isShow || !touch) return;
    if (petDragging_) {
        if (!petNode_) return;
        // The pet's drag bounds, in content coordinates; house 1 is wider.
        const float minX = m_petIndex == 1 ? -450.0f : -50.0f;
        const float maxX = m_petIndex == 1 ? 1950.0f : 1550.0f;
        // The pet moves by the touch delta and not to the touch point, so it keeps its offset from
        // the finger.
        Vec2 p = petNode_->getPosition() + touch->getDelta();
        p.x = std::max(p.x, minX);
        p.x = std::min(p.x, maxX);
        p.y = std::min(p.y, 1610.0f);
        p.y = std::max(p.y, 30.0f);
        petNode_->setPosition(p);
        return;
    }
    if (!contentNode_) return;
    const Size& size = villa::house(m_petIndex).contentSize;
    const Vec2& anchor = contentNode_->getAnchorPoint();
    const float screenH = Stick_18_9() ? 1440.0f : 1280.0f;
    Vec2 p = contentNode_->getPosition() + touch->getDelta();
    // Keeps the content covering the 720-wide screen. With width 1440 and anchor 0.5, x may run
    // from 0 to 720, where the right or the left edge meets the screen's. The lower bound is
    // applied last and wins if the content is narrower than the screen.
    p.x = std::min(p.x, size.width * anchor.x);
    p.x = std::max(p.x, 720.0f - size.width + size.width * anchor.x);
    p.y = std::min(p.y, size.height * anchor.y);
    p.y = std::max(p.y, screenH - size.height + size.height * anchor.y);
    contentNode_->setPosition(p);
}

void GameVillaMatrix::HotelShowVillaView(Ref*) {
    // Every notification adds a popup of its own, each closing by itself; a buy
    // reads the stored piece and balance again, so a second popup never pays twice.
    Node* parent = getParent();
    if (!parent) return;
    // Added beside this view, not inside it, so the popup does not move with the dragged content.
    if (auto* popup = LayerUnderstandBearbornSelect::create()) parent->addChild(popup, 0, "LayerVillaBuildSelect");
}
