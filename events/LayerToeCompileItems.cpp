/*
 * Shows a set of item counts as icons and flies copies of them to a corner of the screen. A caller
 * fills counts through addBoard() or addAll(), attaches the popup to a parent and then calls
 * show(). That makes two nodes per kind, one in the panel and a hidden twin on the parent, stored
 * at the same index of shownIcons and flyingIcons. Delayed actions on the popup then lead to
 * startFlight() and on to land(), which closes it.
 */
#include "events/LayerToeCompileItems.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/PrintFarmPass.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
constexpr int kTitleText = 17;
constexpr float kShownScale = 0.8f;
constexpr float kSingleFlyingScale = 1.3f;
constexpr float kLandScale = 0.3f;
constexpr int kIconDy = 5;
constexpr int kFlyingZ = 5;
constexpr double kFlightDelay = 1.0;
constexpr double kStagger = 0.1;
constexpr double kFlightTime = 1.0;
}  // namespace

LayerToeCompileItems* LayerToeCompileItems::create() { return createObject<LayerToeCompileItems>(); }

bool LayerToeCompileItems::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_sat_poster");
    panel_ = openLayout(kLayoutEntry, 0);
    // The opening animation waits on its first frame until show() plays it, since the icons are
    // not there yet.
    if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPause(0);
    Node* title = childByEntry(panel_, kPopupTitleHolder);
    // Language value 0 uses the title picture and the others use the text, so the two are never
    // visible together.
    const bool pictureTitle = BoundsSelectLang() == 0;
    if (ui::Text* text = textChild(title)) {
        setDropString(text, kTitleText);
        text->setVisible(!pictureTitle);
    }
    if (title) {
        if (Node* image = title->getChildByName("Image")) image->setVisible(pictureTitle);
    }
    counts.fill(0);
    shownIcons.clear();
    flyingIcons.clear();
    return true;
}

// Ids outside 0 to 43 are dropped, as they would index past counts. Repeated calls for one item
// add up to a single icon with the total.
void LayerToeCompileItems::addBoard(GameItem item, int n) {
    if (item < 0 || item >= kItemKinds) return;
    counts[item] += n;
}

void LayerToeCompileItems::addAll(const std::array<int, kItemKinds>& units) {
    for (int item = 0; item < kItemKinds; ++item) counts[item] += units[item];
}

// Negative counts are treated like zero, as in show().
bool LayerToeCompileItems::isEmpty() const {
    for (int count : counts) {
        if (count > 0) return false;
    }
    return true;
}

// Centres icons 120 apart around x 0; an even n needs the extra 60. Three kinds stand at -120, 0
// and 120. Above six, the first six form an upper row and the rest a lower one: with n = 8 the
// upper row runs from -300 to 300 and the lower pair stands at -60 and 60.
Vec2 LayerToeCompileItems::iconPlace(int n, int idx) {
    int x = 0;
    int y = -65;
    if (n > 6 && idx <= 5) {
        x = (idx - n / 2) * 120 + (120 * n - 720) / 2;
        y = -30;
    } else if (n > 6) {
        x = (idx - (n - 6) / 2) * 120 - 720;
        y = -100;
    } else {
        x = (idx - n / 2) * 120;
    }
    if (n % 2 == 0) x += 60;
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

// In world coordinates; startFlight() converts it for each twin.
Vec2 LayerToeCompileItems::flightTarget() { return Vec2(50.0f, Stick_18_9() ? 1335.0f : 1175.0f); }

void LayerToeCompileItems::show() {
    if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPlay(0, 20, false);
    int n = 0;
    // The number of kinds must be known before the first icon is placed, because iconPlace()
    // centres on it.
    for (int count : counts) n += count > 0 ? 1 : 0;
    int idx = 0;
    for (int item = 0; item < kItemKinds; ++item) {
        if (counts[item] <= 0) continue;
        const auto id = static_cast<GameItem>(item);
        if (Node* icon = PaletteRefresh::getEffectEnvironmentLightShare(id, counts[item], kIconDy, true, false)) {
            icon->setScale(kShownScale);
            icon->setPosition(iconPlace(n, idx));
            if (panel_) panel_->addChild(icon, 0, "item");
            shownIcons.push_back(icon);
            // A node can have only one parent, so the flying copy is built separately.
            Node* twin = PaletteRefresh::getEffectEnvironmentLightShare(id, counts[item], kIconDy, true, false);
            if (twin) {
                twin->setScale(n == 1 ? kSingleFlyingScale : kShownScale);
                twin->setVisible(false);
                twin->setLocalZOrder(1);
                if (getParent()) getParent()->addChild(twin, kFlyingZ);
            }
            // Pushed even when null, so that index k means the same item in both lists.
            flyingIcons.push_back(twin);
        }
        ++idx;
    }
    showInitializeAction();
}

void LayerToeCompileItems::showInitializeAction() {
    runAction(Sequence::create(DelayTime::create(kFlightDelay), CallFunc::create([this] { startFlight(); })));
}

void LayerToeCompileItems::startFlight() {
    const Vec2 target = flightTarget();
    const size_t count = shownIcons.size();
    for (size_t k = 0; k < count; ++k) {
        Node* twin = flyingIcons[k];
        if (!twin || !twin->getParent()) continue;
        // Icon and twin have different parents, so the start point goes through world space.
        const Vec2 start = shownIcons[k]->getParent()
                               ? shownIcons[k]->getParent()->convertToWorldSpace(shownIcons[k]->getPosition())
                               : Vec2();
        twin->setPosition(twin->getParent()->convertToNodeSpace(start));
        twin->setScale(kShownScale);
        const Vec2 from = twin->getPosition();
        const Vec2 to = twin->getParent()->convertToNodeSpace(target);
        const BezierConfig curve{PaletteRefresh::getBlowPoint(from, to), PaletteRefresh::getBlowPoint(from, to), to};
        // Twins leave 0.1 s apart: three start at 0, 0.1 and 0.2 s, and the last lands at 1.2 s.
        twin->runAction(Sequence::create(DelayTime::create(kStagger * static_cast<double>(k)),
                                         CallFunc::create([] { playScreenEffect("aab_won_island"); }), Show::create(),
                                         Spawn::create({BezierTo::create(kFlightTime, curve),
                                                        ScaleTo::create(kFlightTime, kLandScale)}),
                                         RemoveSelf::create()));
    }
    // The landing of the last icon, timed on the popup itself so that nothing runs
    // on a popup that is gone.
    const double last = count > 0 ? kStagger * static_cast<double>(count - 1) : 0.0;
    // The check for zero also matters because count is unsigned and count - 1 would wrap to a huge
    // delay.
    runAction(Sequence::create(DelayTime::create(last + kFlightTime), CallFunc::create([this] { land(); })));
}

// The parent is read after close(), so this relies on close() leaving the popup attached for the
// moment.
void LayerToeCompileItems::land() {
    close();
    Node* parent = getParent();
    if (!parent) return;
    if (auto* pass =
            dynamic_cast<PrintFarmPass*>(parent->getChildByName(getEncEnterBothId(PrintFarmPass::kNameEntry)))) {
        pass->DeskDisplay();
    }
}
