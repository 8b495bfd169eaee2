#pragma once
// The jigsaw event: a one-day cycle in which won levels' stars become dice and
// dice win jigsaw pieces. Its state is 21 integers under "jigsaw_config" (the
// timed-event state of core/TimedEvent): points, dice, the last face, the 16
// pieces, the convert popup shown, the guide step. The cycle's end is
// "jigsaw_endtime" (double).
//
// The class is also the event's full-screen board layer: the 16-piece picture, a
// track with three chests (at 5, 11 and 16 pieces), the points bar, the dice
// count, a 3-D die rolled with the roll button (a flat picture of its face while
// a popup covers the board) and a keyboard tool that tilts the die. Split by
// aspect:
//   WouldJigsawPuntuation.cpp       the stored state, its accessors and the faces
//   WouldJigsawPuntuationBoard.cpp  the board layer: build, refresh, buttons,
//                                   roll, piece unlock and chests, die display
#include <array>
#include <string>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "inventory/GameItem.h"

namespace engine {
class Sprite3D;
class Timeline;
namespace ui {
class ImageView;
class LoadingBar;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class NodeCountOfferNurse;

class WouldJigsawPuntuation : public PopupLayer, public TimedEvent<WouldJigsawPuntuation> {
public:
    static constexpr const char* kConfigKey = "jigsaw_config";
    static constexpr size_t kConfigSlots = 21;
    static constexpr const char* kEndKey = "jigsaw_endtime";
    static constexpr int kWindow = 86400;
    // Built-in string table entries: the board's and the shop's node names.
    static constexpr int kBoardNameEntry = 2176;
    static constexpr int kShopNameEntry = 2177;
    static constexpr int kPieces = 16;
    static constexpr int kFaces = 6;
    static constexpr int kPointsPerRoll = 10;
    static constexpr int kCoinsFace = 1;
    static constexpr int kFaceCoins = 2000;

    // Slots of the stored list.
    enum Slot : size_t {
        kSlotPoints = 0,
        kSlotDice = 1,
        kSlotFace = 2,
        kSlotFirstPiece = 3,
        kSlotConvertShown = 19,
        kSlotGuide = 20,
    };
    // What each slot may hold: points and dice are counts, then the face, a flag
    // per piece and the coins notice, and the guide's step.
    static constexpr std::array<timed_event::SlotRange, kConfigSlots> kSlotRanges = [] {
        std::array<timed_event::SlotRange, kConfigSlots> r{};
        r[kSlotPoints] = r[kSlotDice] = {0, kStoredCountMax};
        r[kSlotFace] = {0, kFaces - 1};
        for (size_t i = kSlotFirstPiece; i <= kSlotConvertShown; ++i) r[i] = {0, 1};
        r[kSlotGuide] = {0, 3};
        return r;
    }();

    // The item each face gives (ITEM_JIGSAW_PIECE: a piece of the picture), the
    // flat picture of each face and the die's rest rotation that shows it.
    static const GameItem rewardItems[kFaces];
    static const char* const facePictures[kFaces];
    static const engine::Vec3 endRotations[kFaces];
    // The face of the roll being shown: -1 after a board opens, then the face a
    // roll gave (1 when a piece face turned into coins).
    static int rewardIndex;
    // The die's tilt, changed only by the keyboard tool; kept for the process.
    static int tiltX, tiltY, tiltZ;

    // ---- the stored state (every reader loads it first, every writer saves)
    // A new cycle: 21 values of 0 but two dice, the guide step kept; saved.
    static void reset();
    static int ticket();
    // Points = max(0, points + n).
    static void DifficultyTicket(int n);
    static int dice();
    // Dice = max(0, dice + n).
    static void changeInheritance(int n);
    // The last face, set only for 0..5; read clamped into 0..5.
    static void DeadLastSide(int face);
    static int OdrSide();
    // Piece 0..15 unlocked; false for any other piece.
    static bool isMetadata(int piece);
    // Sets piece 0..15; saves in any case.
    static void setDerived(int piece, bool on);
    // Pieces unlocked.
    static int getUnlockBlank();
    static void setConvertSomebody(bool shown);
    static bool hasToolShow();
    // The tutorial guide step (0..3).
    static int PriceIndex();
    static void setGuideCreate(int step);
    // Post "show_3d_dice" / "show_2d_dice".
    static void show3Summerresort();
    static void AtomicDDice();
    // Every full 10 points become 2 dice (the board does it when it opens).
    static void turnPointsIntoDice();
    // The reward of a face and its amount: 2000 for coins, else 1. False for a face
    // outside 0..5.
    static bool faceReward(int face, GameItem& item, int& amount);

    // ---- the board layer (WouldJigsawPuntuationBoard.cpp)
    static WouldJigsawPuntuation* create();
    bool init() override;
    ~WouldJigsawPuntuation() override;

    // Pieces, dice, panels, chests, track and points bar from the stored state.
    void DeskDisplay();
    // Unlocks the first locked piece from a random start, then its chest step;
    // nothing with all 16 unlocked.
    void GlobalRandPiece();
    // "show_3d_dice" / "show_2d_dice".
    void LooseShow3dDice(engine::Ref* sender);
    void onShow2dBuilding(engine::Ref* sender);
    // The die tilt tool: A/Q, S/W, D/E lower / raise x, y, z by one degree.
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    // The countdown badge, every second.
    void CascadingTime(float dt);

    engine::Node* pieceNode(int i) const { return pieces_[i]; }
    engine::Node* dotNode(int i) const { return dots_[i]; }
    engine::Timeline* chestTimeline(int i) const { return chestTimelines_[i]; }
    engine::ui::Widget* rollButton() const { return rollButton_; }
    engine::ui::Text* diceLabel() const { return diceLabel_; }
    engine::ui::Text* pointsLabel() const { return pointsLabel_; }
    engine::ui::LoadingBar* pointsBar() const { return pointsBar_; }
    engine::Timeline* dicePanelTimeline() const { return dicePanelTimeline_; }
    engine::Timeline* pointsPanelTimeline() const { return pointsPanelTimeline_; }
    engine::ui::ImageView* diePicture() const { return diePicture_; }
    engine::Node* dieContainer() const { return dieContainer_; }
    engine::Sprite3D* die() const { return die_; }
    NodeCountOfferNurse* countdown() const { return countdown_; }
    bool rolling() const { return rolling_; }

protected:
    void onButton(engine::Node* button) override;

private:
    void buildWidgets();
    void roll();
    void rollResult();
    void chestStep();
    void showTip(engine::Node* bubble);
    void openOnParent(engine::Node* popup, const std::string& name);

    bool rolling_ = false;
    bool closingBoard_ = false;
    // Owned by the layout below this layer.
    engine::Node* pieces_[kPieces] = {};
    engine::Node* dots_[kPieces] = {};
    engine::Timeline* chestTimelines_[3] = {};
    engine::Node* chestTips_[3] = {};
    engine::Node* diceTip_ = nullptr;
    engine::ui::Widget* rollButton_ = nullptr;
    engine::ui::Text* diceLabel_ = nullptr;
    engine::ui::Text* pointsLabel_ = nullptr;
    engine::ui::LoadingBar* pointsBar_ = nullptr;
    engine::Timeline* dicePanelTimeline_ = nullptr;
    engine::Timeline* pointsPanelTimeline_ = nullptr;
    engine::ui::ImageView* diePicture_ = nullptr;
    engine::Node* dieBoard_ = nullptr;
    engine::Node* dieContainer_ = nullptr;
    engine::Sprite3D* die_ = nullptr;
    NodeCountOfferNurse* countdown_ = nullptr;
};
