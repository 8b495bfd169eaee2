// GameVillaMatrix: revealing a bought piece (per house and built count), removing
// the old object it replaces, showing its extra parts, and placing the robot, the
// camera and the pet for the built count.
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "villa/GameVillaMatrix.h"
#include "villa/VillaHouses.h"

using namespace engine;

namespace {

constexpr int kPanelRest = 150;

// FadeIn starts at once and takes a second; the two pops share one animation and differ only in
// their delay, 0.4 s or 1.0 s.
enum class Reveal { FadeIn, PopSoon, PopLate };

bool inList(std::initializer_list<int> v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
bool inRange(int x, int lo, int hi) { return x >= lo && x <= hi; }

// How the revealed piece appears, by house and the new built count.
Reveal revealKind(int h, int count) {
    // count already includes the new piece, so count 1 means piece 0. The PopLate cases are tested
    // first, and what matches no fade list pops soon: in house 0, 15 pops late, 14 fades and 16
    // pops soon.
    switch (h) {
        case 0:
            if (count == 15) return Reveal::PopLate;
            return (inRange(count, 1, 10) || inList({13, 14, 17, 18}, count)) ? Reveal::FadeIn : Reveal::PopSoon;
        case 1:
            if (count == 13) return Reveal::PopLate;
            return (inRange(count, 1, 7) || inRange(count, 9, 12) || count == 15) ? Reveal::FadeIn : Reveal::PopSoon;
        case 2: return (inRange(count, 1, 4) || inList({7, 8, 12, 15}, count)) ? Reveal::FadeIn : Reveal::PopSoon;
        case 3: return (inRange(count, 1, 4) || inList({7, 8, 9, 14, 20}, count)) ? Reveal::FadeIn : Reveal::PopSoon;
        default: return (inRange(count, 1, 5) || inList({7, 14, 20}, count)) ? Reveal::FadeIn : Reveal::PopSoon;
    }
}

// Extra parts that the reveal animates itself; the others just become visible
// once the count reaches them.
bool animatedPart(int h, int entry) {
    // True keeps the general loop in revealPiece away from a part, so an entry listed here needs
    // its own line there or it stays as it was. House 2 lists none and relies on the loop alone.
    switch (h) {
        case 0: return true;
        case 1: return entry == 2576;
        case 3: return inList({2590, 2591, 2592}, entry);
        case 4: return entry == 2604;
        default: return false;
    }
}

}  // namespace

void GameVillaMatrix::showDeclarationBtnAni(Node* b, float delay, bool small) {
    if (!b) return;
    // The start scale applies at once but Show comes only after the delay, so a node that is
    // already visible would sit shrunken until then. The three steps take 0.51 s, overshoot, and
    // settle upright at 1.0 or 1.428.
    b->setScale(small ? 0.52f : 0.743f);
    auto step = [](double t, float sx, float sy, float deg) {
        return Spawn::create(ScaleTo::create(t, sx, sy), RotateTo::create(t, deg));
    };
    b->runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                  small ? step(0.2, 1.14f, 1.44f, 3) : step(0.2, 1.627f, 2.056f, 3),
                                  small ? step(0.14, 1.06f, 1.18f, 1.67f) : step(0.14, 1.514f, 1.685f, 1.67f),
                                  small ? step(0.17, 1.0f, 1.0f, 0) : step(0.17, 1.428f, 1.428f, 0)));
}

void GameVillaMatrix::fadeInNode(Node* b) {
    if (!b) return;
    // The zero-length fade-out clears the opacity before Show; without it the piece would flash at
    // full strength first.
    b->runAction(Sequence::create(FadeOut::create(0), Show::create(), FadeIn::create(1.0)));
}

void GameVillaMatrix::revealPiece(int count) {
    const int h = m_petIndex;
    playScreenEffect("aab_lit_hooray");
    stopWheelAni(robotButton_);
    if (panelTimeline_) panelTimeline_->gotoFrameAndPause(kPanelRest);

    const int piece = count - 1;
    Node* button = getPieceButton(piece);
    switch (revealKind(h, count)) {
        case Reveal::FadeIn: fadeInNode(button); break;
        case Reveal::PopSoon: showDeclarationBtnAni(button, 0.4f, false); break;
        case Reveal::PopLate: showDeclarationBtnAni(button, 1.0f, false); break;
    }
    // Piece 7 itself fades in for one second, so its two children start to pop as that fade ends.
    if (h == 0 && count == 8) {
        showDeclarationBtnAni(childByEntry(getPieceButton(7), 2566), 1.0f, true);
        showDeclarationBtnAni(childByEntry(getPieceButton(7), 2567), 1.0f, true);
    }
    // Piece 12 fades out during the same second in which piece 13 fades in, then is hidden.
    if (h == 0 && count == 14) {
        if (Node* replaced = getPieceButton(12))
            replaced->runAction(Sequence::create(FadeOut::create(1.0), Hide::create()));
    }
    if (h == 0 && count == 24) {
        showDeclarationBtnAni(childByEntry(getPieceButton(23), 2566), 0.3f, true);
        showDeclarationBtnAni(childByEntry(getPieceButton(23), 2567), 0.5f, true);
    }
    if (h == 1 && count == 13) showDeclarationBtnAni(getExtraPart(2576), 1.2f, false);
    if (h == 3 && count == 3) fadeInNode(getExtraPart(2590));
    if (h == 3 && count == 6) showDeclarationBtnAni(getExtraPart(2591), 0.6f, false);
    if (h == 3 && count == 8) fadeInNode(getExtraPart(2592));
    if (h == 4 && count == 20) fadeInNode(getExtraPart(2604));

    // A negative shownAt keeps a part out of this loop. Testing with >= rather than equality also
    // shows parts that were due at an earlier count.
    for (const BoundPart& part : extraParts_)
        if (!animatedPart(h, part.entry) && part.shownAt >= 0 && count >= part.shownAt) part.node->setVisible(true);

    if (Node* old = villa::replacesOldObject(h, piece) ? getOldPiece(piece) : nullptr) {
        // A waiting object stays fully visible for one second and then vanishes; the others fade
        // over that second. Both ways end hidden.
        const bool waits = h <= 2 ? (piece == 0 || piece == 1) : piece == 0;
        if (waits)
            old->runAction(Sequence::create(DelayTime::create(1.0), Hide::create()));
        else
            old->runAction(Sequence::create(FadeOut::create(1.0), Hide::create()));
    }
}

void GameVillaMatrix::updateRobotState() {
    // The stored built count doubles as the index of the next piece: with 5 built, piece 5 is
    // next. In a complete house there is no next piece, and robot, panel and guides are left as
    // they are.
    furnitureIndex_ = getDefaultCall(furnitureKey(m_petIndex).c_str(), 0);
    if (furnitureIndex_ >= pieceCount_) return;
    const Vec2 at = villa::builderPoint(m_petIndex, furnitureIndex_);
    if (robotNode_) {
        robotNode_->setVisible(true);
        robotNode_->setPosition(at);
    }
    if (buildPanel_) {
        // Only x is limited: a builder point at x 1500 puts the panel at 1360, but in house 1 it
        // stays at 1500.
        const float maxX = m_petIndex == 1 ? 1632.0f : 1360.0f;
        buildPanel_->setPosition(std::min(std::max(at.x, 50.0f), maxX), at.y);
    }
    for (int i = 0; i < static_cast<int>(pieceGuides_.size()); ++i)
        if (pieceGuides_[i]) pieceGuides_[i]->setVisible(i == furnitureIndex_);
}

// Reads furnitureIndex_ without refreshing it, so updateRobotState has to run first after the
// count changes. Mode 2 glides the camera, mode 1 jumps, and other modes place only the pet.
void GameVillaMatrix::setVillaEncapsulation(int mode) {
    const int h = m_petIndex;
    const Vec2 petDefault = villa::defaultPetPoint(h);
    // A stored x of -1 stands for no saved position; x and y are written together, so testing x is
    // enough.
    if (getDefaultCall(petXKey(h).c_str(), -1) == -1) {
        setDefaultDumpling(petXKey(h).c_str(), static_cast<int>(petDefault.x));
        setDefaultDumpling(petYKey(h).c_str(), static_cast<int>(petDefault.y));
    }
    const villa::CameraPlace place = villa::cameraPlace(h, furnitureIndex_);
    if (petNode_) {
        // A pending placement happens once: it overwrites the saved position, cut to whole
        // numbers, and later calls restore the pet from there.
        if (petPlacePending_) {
            petNode_->setPosition(place.pet);
            setDefaultDumpling(petXKey(h).c_str(), static_cast<int>(place.pet.x));
            setDefaultDumpling(petYKey(h).c_str(), static_cast<int>(place.pet.y));
            petPlacePending_ = false;
        } else {
            petNode_->setPosition(
                static_cast<float>(getDefaultCall(petXKey(h).c_str(), static_cast<int>(petDefault.x))),
                static_cast<float>(getDefaultCall(petYKey(h).c_str(), static_cast<int>(petDefault.y))));
        }
    }
    if (!contentNode_) return;
    const Vec2 camera(place.camera.x, Stick_18_9() ? place.cameraTallY : place.camera.y);
    if (mode == 2) {
        contentNode_->runAction(MoveTo::create(0.5, camera));
    } else if (mode == 1) {
        contentNode_->setPosition(camera);
    }
}
