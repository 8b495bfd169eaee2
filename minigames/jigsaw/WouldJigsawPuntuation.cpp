// The jigsaw event's stored state: the 21 values under "jigsaw_config", their
// accessors, the faces of the die and the points that become dice. The board
// layer is in WouldJigsawPuntuationBoard.cpp.
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

#include <algorithm>

#include "core/Notifications.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"

namespace {
constexpr int kDiceAtStart = 2;
constexpr int kDicePerTenPoints = 2;
constexpr int kTiltX = 230;
constexpr int kTiltY = 60;
constexpr int kTiltZ = 96;

// Guards the slot arithmetic: only 0 to 15 map to slots 3 to 18, so a bad index cannot touch the
// face slot before them or the convert flag after them.
bool validPiece(int piece) { return piece >= 0 && piece < WouldJigsawPuntuation::kPieces; }

// What a new process starts with; the tilt and the shown face live only in memory.
void forgetMemoryState() {
    WouldJigsawPuntuation::rewardIndex = -1;
    WouldJigsawPuntuation::tiltX = kTiltX;
    WouldJigsawPuntuation::tiltY = kTiltY;
    WouldJigsawPuntuation::tiltZ = kTiltZ;
}

// The comma expression registers the hook while statics are initialised; the constant exists only
// to make that call happen.
const bool kResetRegistered = (engine::addResetHook("WouldJigsawPuntuation", &forgetMemoryState), true);
}  // namespace

// The face number indexes this table, facePictures and endRotations alike, so their order must
// match. kCoinsFace must also stay the index of ITEM_COINS here.
const GameItem WouldJigsawPuntuation::rewardItems[kFaces] = {ITEM_REVEAL,     ITEM_COINS,        ITEM_LIGHTNING,
                                                             ITEM_HINT_TILES, ITEM_JIGSAW_PIECE, ITEM_JIGSAW_PIECE};
const char* const WouldJigsawPuntuation::facePictures[kFaces] = {
    "rank/object/costume/eval_primitive.png", "rank/object/costume/eval_door.png",
    "rank/object/costume/eval_mobile.png",    "rank/object/costume/eval_double_byte.png",
    "rank/object/costume/eval_register.png",  "rank/object/costume/eval_xsd.png",
};
const engine::Vec3 WouldJigsawPuntuation::endRotations[kFaces] = {
    engine::Vec3(0, 0, 0),   engine::Vec3(0, 90, 0),  engine::Vec3(0, 180, 0),
    engine::Vec3(0, 270, 0), engine::Vec3(0, 0, 270), engine::Vec3(0, 0, 90),
};
int WouldJigsawPuntuation::rewardIndex = -1;
int WouldJigsawPuntuation::tiltX = kTiltX;
int WouldJigsawPuntuation::tiltY = kTiltY;
int WouldJigsawPuntuation::tiltZ = kTiltZ;

void WouldJigsawPuntuation::reset() {
    resetConfigs({kSlotGuide});
    // The dice are written straight into configs, so the save has to come after this line.
    configs[kSlotDice] = kDiceAtStart;
    SecretConfigs();
}

int WouldJigsawPuntuation::ticket() { return config(kSlotPoints); }

void WouldJigsawPuntuation::DifficultyTicket(int n) {
    // n may be negative. The sum is held between 0 and kStoredCountMax, so 5 points with n = -10
    // give 0.
    setConfig(kSlotPoints, engine::saturatingAdd(ticket(), n, 0, kStoredCountMax));
}

int WouldJigsawPuntuation::dice() { return config(kSlotDice); }

void WouldJigsawPuntuation::changeInheritance(int n) {
    setConfig(kSlotDice, engine::saturatingAdd(dice(), n, 0, kStoredCountMax));
}

void WouldJigsawPuntuation::DeadLastSide(int face) {
    if (face >= 0 && face < kFaces) setConfig(kSlotFace, face);
}

// The result is used as an array index for the die's rotation, hence the clamp on reading as well.
int WouldJigsawPuntuation::OdrSide() { return std::clamp(config(kSlotFace), 0, kFaces - 1); }

bool WouldJigsawPuntuation::isMetadata(int piece) {
    return validPiece(piece) && config(kSlotFirstPiece + static_cast<size_t>(piece)) != 0;
}

void WouldJigsawPuntuation::setDerived(int piece, bool on) {
    if (validPiece(piece)) {
        // Piece 15 lands in slot 3 + 15 = 18, the last one before kSlotConvertShown.
        setConfig(kSlotFirstPiece + static_cast<size_t>(piece), on ? 1 : 0);
    } else {
        // Nothing changes for a bad index, but the list is loaded before the save so that what is
        // written is the stored state.
        loadedConfigs();
        SecretConfigs();
    }
}

int WouldJigsawPuntuation::getUnlockBlank() {
    int n = 0;
    for (int p = 0; p < kPieces; ++p)
        if (isMetadata(p)) ++n;
    return n;
}

void WouldJigsawPuntuation::setConvertSomebody(bool shown) { setConfig(kSlotConvertShown, shown ? 1 : 0); }

bool WouldJigsawPuntuation::hasToolShow() { return config(kSlotConvertShown) != 0; }

int WouldJigsawPuntuation::PriceIndex() { return config(kSlotGuide); }

void WouldJigsawPuntuation::setGuideCreate(int step) { setConfig(kSlotGuide, step); }

void WouldJigsawPuntuation::show3Summerresort() {
    engine::NotificationCenter::instance().postNotification(notify::kShow3dDice);
}

void WouldJigsawPuntuation::AtomicDDice() {
    engine::NotificationCenter::instance().postNotification(notify::kShow2dDice);
}

void WouldJigsawPuntuation::turnPointsIntoDice() {
    const int points = ticket();
    if (points < kPointsPerRoll) return;
    // With 37 points n is 3: the dice rise by 6 and the points fall by 30, leaving 7. n is fixed
    // before either count changes, so both steps use the same number.
    const int n = points / kPointsPerRoll;
    changeInheritance(kDicePerTenPoints * n);
    DifficultyTicket(-kPointsPerRoll * n);
}

bool WouldJigsawPuntuation::faceReward(int face, GameItem& item, int& amount) {
    // On false, item and amount are left untouched, so callers initialise them beforehand.
    if (face < 0 || face >= kFaces) return false;
    item = rewardItems[face];
    amount = item == ITEM_COINS ? kFaceCoins : 1;
    return true;
}
