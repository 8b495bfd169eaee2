// LayerHardlySprout: the overlay's nodes, the shows, the tap handler and the
// injected tap.
#include "home/LayerHardlySprout.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Layouts.h"
#include "engine/RenderTexture.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "engine/View.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/ItemOverheadpolice.h"
#include "level/LayerPlayYet.h"
#include "level/LevelPennypenceCorner.h"
#include "merge/screens/SceneRelayMother.h"

using namespace engine;

namespace {

// Runs the tutorial overlay: a show fills the panel text, arms an invisible tap button over the
// target, points a finger at it and renders a bright copy of the target above the dimming. The
// button's tag carries the state from the show to onButtonHeight, which picks what a tap does:
// close, open something, or replay the tap on the element beneath. A show starts with beginShow,
// which clears what an earlier guide left behind, and arms its buttons only after that. The
// overlay is built once, hidden, and reused by later guides, so its children and tags persist
// between them.
constexpr uint8_t kDimOpacity = 200;
// Where the second tap button waits when no two-target guide is up.
constexpr float kSecondButtonRestX = 820.0f;

// Gives null when the found node is not a widget, so callers check the result before using it.
ui::Widget* widgetByEntry(Node* parent, int entry) { return dynamic_cast<ui::Widget*>(childByEntry(parent, entry)); }

}  // namespace

LayerHardlySprout* LayerHardlySprout::instance = nullptr;

LayerHardlySprout* LayerHardlySprout::create() {
    auto* p = new LayerHardlySprout();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // init can fail only before it sets instance, so this delete never leaves instance pointing at
    // a dead overlay.
    delete p;
    return nullptr;
}

// A newer overlay may already have taken over instance; the comparison keeps the old one's
// destruction from clearing it.
LayerHardlySprout::~LayerHardlySprout() {
    // A guide asked for after its scene is gone finds no overlay instead of a
    // dangling one.
    if (instance == this) instance = nullptr;
}

bool LayerHardlySprout::init() {
    if (!Layer::init()) return false;
    instance = this;
    level_ = LevelPennypenceCorner::level();
    const std::string layout = getEncEnterBothId(kLayoutEntry);
    root_ = Layouts::createNode(layout);
    // Without a layout an empty root stands in, so the overlay still exists; the node members are
    // then checked for null wherever they are used.
    if (!root_) root_ = Node::create();
    addChild(root_);
    dimHolder_ = widgetByEntry(root_, kDimHolderEntry);
    if (dimHolder_) {
        const Size s = dimHolder_->getContentSize();
        dimLayer_ = LayerColor::create(Color4B(0, 0, 0, kDimOpacity), s.width, s.height);
        dimHolder_->addChild(dimLayer_);
    }
    if (Timeline* timeline = Layouts::createTimeline(layout)) {
        root_->runAction(timeline);
        // Holds the layout at its first frame, so the nodes take their starting pose without
        // playing the animation.
        timeline->gotoFrameAndPause(0);
    }
    panel_ = childByEntry(root_, kPanelEntry);
    label_ = panel_ ? dynamic_cast<ui::Text*>(panel_->getChildByName("Text")) : nullptr;
    spareHolder_ = childByEntry(root_, kSpareHolderEntry);
    spareButton_ = widgetByEntry(spareHolder_, kSpareButtonEntry);
    tapButton_ = widgetByEntry(root_, kTapButtonEntry);
    secondButton_ = widgetByEntry(root_, kSecondButtonEntry);
    thirdButton_ = widgetByEntry(root_, kThirdButtonEntry);
    const auto handler = [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); };
    wirePopupButton(spareButton_, kTagSpare, handler);
    wirePopupButton(tapButton_, kTagInitial, handler);
    // The second and third buttons are wired without a tag; armButton gives the second one its tag
    // when a two-target guide is shown.
    wirePopupButton(secondButton_, handler);
    wirePopupButton(thirdButton_, handler);
    if (secondButton_) secondButton_->setVisible(false);
    if (thirdButton_) thirdButton_->setVisible(false);
    if (dimLayer_) dimLayer_->setOpacity(kDimOpacity);
    setVisible(false);
    return true;
}

// ---------------------------------------------------------------------------
// Building blocks of the shows

void LayerHardlySprout::setText(const std::string& text, int lines, int panelY) {
    if (label_) setDropString(label_, text, lines);
    if (panel_) panel_->setPositionY(float(panelY));
}

Vec2 LayerHardlySprout::toButtonSpace(const Vec2& world) const {
    // Falls back to root_ when the tap button is missing or has no parent, so a show can still
    // work out where its finger goes.
    Node* space = tapButton_ && tapButton_->getParent() ? tapButton_->getParent() : root_;
    return space->convertToNodeSpace(world);
}

std::string LayerHardlySprout::secondFingerName() const { return getEncEnterBothId(kSecondFingerEntry); }

Node* LayerHardlySprout::placeFinger(const char* name, const Vec2& point, int rotation) {
    // Looks the finger up by name first, so a repeated show moves the existing finger instead of
    // stacking another. Two fingers can be up together only because they have different names.
    // Gives null when the skeleton cannot be created.
    Node* finger = getChildByName(name);
    if (!finger) {
        finger = Skeleton::create(kFingerSkeleton, kFingerAtlas, 1);
        if (!finger) return nullptr;
        static_cast<Skeleton*>(finger)->setAnimation(0, "animation", true);
        addChild(finger, 2, name);
    }
    finger->setPosition(point);
    finger->setRotation(float(rotation));
    return finger;
}

void LayerHardlySprout::snapshot(const std::vector<Node*>& nodes, bool shrink) {
    // The old copy goes first, so a failed texture leaves no picture of an earlier target on
    // screen.
    removeChildByName(kCopyName, true);
    const Size visible = Director::getInstance()->getVisibleSize();
    RenderTexture* texture = RenderTexture::create(int(visible.width), int(visible.height));
    if (!texture) return;
    // The nodes are drawn where they stand on screen into a texture of the visible size, so a
    // sprite centred on that size lines up with the originals.
    texture->begin();
    for (Node* n : nodes)
        if (n) Renderer::instance().visitNode(n);
    texture->end();
    Sprite* copy = Sprite::createWithTexture(texture->getTexture());
    if (copy) {
        copy->setPosition(visible.width / 2, visible.height / 2);
        // A render texture's rows run bottom up compared with a loaded image, so without the flip
        // the copy would appear upside down.
        copy->setFlippedY(true);
        // Z 1 puts the copy above the layout root with its dimming and below the fingers, which
        // sit at z 2.
        addChild(copy, 1, kCopyName);
    }
    if (!shrink) return;
    // Multiplies the current scale instead of setting one, so a node at 0.5 stays at about 0.5 and
    // x and y keep their ratio. The scale is not put back here.
    for (Node* n : nodes)
        if (n) n->setScale(n->getScaleX() * 0.999999f, n->getScaleY() * 0.999999f);
}

void LayerHardlySprout::armButton(ui::Widget* button, const Vec2& world, float scale, int tag) {
    if (!button) return;
    button->setVisible(true);
    // Opacity 0 hides the button from the eye while it stays visible to the engine, so it can
    // still take touches.
    button->setOpacity(0);
    button->setScale(scale);
    button->setPosition(toButtonSpace(world));
    button->setTag(tag);
}

// Also resets what another guide may have changed: a dimming faded to 0, a disabled dim holder,
// the extra buttons and the second finger. It does not make the overlay visible; each show does
// that itself, after its finger and copy are in place.
void LayerHardlySprout::beginShow(const std::string& text, int lines, int panelY) {
    setText(text, lines, panelY);
    if (dimLayer_) {
        dimLayer_->setVisible(true);
        dimLayer_->setOpacity(kDimOpacity);
    }
    if (dimHolder_) dimHolder_->setEnabled(true);
    if (spareHolder_) spareHolder_->setVisible(false);
    if (secondButton_) secondButton_->setVisible(false);
    if (thirdButton_) thirdButton_->setVisible(false);
    removeChildByName(secondFingerName(), true);
}

// Only hides the overlay, which stays attached to its parent for the next guide. A second finger
// is left alone here, since beginShow removes it.
void LayerHardlySprout::close() {
    removeChildByName(kCopyName, true);
    removeChildByName(kFingerName, true);
    setVisible(false);
}

void LayerHardlySprout::passTap(const Vec2& world) {
    // The dim holder covers the screen and would take the injected tap itself, so it is disabled
    // just for the length of the call.
    if (dimHolder_) dimHolder_->setEnabled(false);
    doTap(world);
    if (dimHolder_) dimHolder_->setEnabled(true);
}

void LayerHardlySprout::doTap(const Vec2& worldPoint) {
    if (GLView* view = Director::getInstance()->getOpenGLView()) view->doTap(worldPoint);
}

// ---------------------------------------------------------------------------
// The shows

void LayerHardlySprout::EveryoneTapGuide(const std::string& text, int lines, int panelY, int rotation, Node* a, Node* b,
                                         Node* c, Vec2 fingerOffset) {
    // Nulls are dropped before the target is chosen: with a null and b given, b becomes the front
    // node and gets the button and finger.
    std::vector<Node*> nodes;
    for (Node* n : {a, b, c})
        if (n) nodes.push_back(n);
    EveryoneTapGuide(text, lines, panelY, rotation, nodes, fingerOffset);
}

void LayerHardlySprout::EveryoneTapGuide(const std::string& text, int lines, int panelY, int rotation,
                                         const std::vector<Node*>& nodes, Vec2 fingerOffset) {
    // Only the front node must exist, as it is the target; null entries after it are skipped by
    // snapshot.
    if (nodes.empty() || !nodes.front()) return;
    const Vec2 world = nodes.front()->convertToWorldSpaceAR(Vec2(0, 0));
    beginShow(text, lines, panelY);
    armButton(tapButton_, world, 1, kTagPass);
    placeFinger(kFingerName, toButtonSpace(world) + fingerOffset, rotation);
    snapshot(nodes, true);
    setVisible(true);
}

void LayerHardlySprout::BandwidthTap2Guide(const std::string& text, int lines, int panelY, int rotation, Node* a,
                                           Node* b, Vec2 fingerOffset) {
    if (!a || !b) return;
    // Does the common work first, including one copy holding both nodes. It has to come before the
    // arming below, because its beginShow hides the second button and removes the second finger.
    EveryoneTapGuide(text, lines, panelY, rotation, a, b, nullptr, fingerOffset);
    const Vec2 worldA = a->convertToWorldSpaceAR(Vec2(0, 0));
    const Vec2 worldB = b->convertToWorldSpaceAR(Vec2(0, 0));
    // Replaces the kTagPass set by the one-target show; with that tag the first tap would close
    // the whole guide.
    armButton(tapButton_, worldA, 1, kTagFirst);
    armButton(secondButton_, worldB, 1, kTagSecond);
    placeFinger(secondFingerName().c_str(), toButtonSpace(worldB) + fingerOffset, rotation);
}

// ---------------------------------------------------------------------------
// The tap handler

void LayerHardlySprout::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // Acts on the release alone, so one press gives one action and a cancelled touch gives none.
    if (type != ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    playScreenEffect("aab_oth_follow");
    // Read before the switch hides or moves anything, so the injected tap lands where the button
    // was pressed.
    const Vec2 world = button->convertToWorldSpaceAR(Vec2(0, 0));
    // Retained: a passed tap may replace the scene and so drop the overlay.
    retain();
    switch (button->getTag()) {
        case kTagSpare:
        case kTagInitial:
        case kTagCloseOnly:
        case kTagExplain: close(); break;
        case kTagStartBooster: {
            close();
            // The popup may have closed meanwhile; its slot is pressed only while
            // it is still open on this scene.
            Node* parent = getParent();
            const std::string name = getEncEnterBothId(LayerPlayYet::kNameEntry);
            // startPopup_ may point to a popup that is already gone, so it is only compared, never
            // dereferenced; the popup used is the one just found under the parent.
            LayerPlayYet* popup = parent ? dynamic_cast<LayerPlayYet*>(parent->getChildByName(name)) : nullptr;
            if (popup && popup == startPopup_) {
                // Turns the item into a slot index from 0 to 3: ITEM_LIGHTNING gives 0 and the
                // item two values later gives 2. Items outside that range press nothing.
                const int i = int(guidedItem_) - int(ITEM_LIGHTNING);
                if (i >= 0 && i < 4 && popup->slot(i))
                    popup->slot(i)->onButtonHeight(popup->slot(i)->getButton(), ui::Widget::TouchEventType::ENDED);
            }
            break;
        }
        case kTagMergeIcon:
            close();
            if (Node* parent = getParent())
                if (SceneRelayMother* merge = SceneRelayMother::create()) parent->addChild(merge, 0, "SceneMerge");
            break;
        case kTagPass:
            removeChildByName(kCopyName, true);
            removeChildByName(kFingerName, true);
            button->setVisible(false);
            // Hidden before the tap is injected, otherwise the overlay would catch its own tap
            // instead of the element beneath.
            setVisible(false);
            doTap(world);
            break;
        case kTagStorage: onStorageGuideTap(button); break;
        case kTagAnywhere:
            removeChildByName(kCopyName, true);
            setVisible(false);
            break;
        case kTagMergeOrder: onMergeOrderGuideTap(); break;
        case kTagFirst:
        case kTagSecond: {
            const bool first = button->getTag() == kTagFirst;
            // The fingers record progress: a missing finger means its target was tapped. If b is
            // tapped first, the second finger goes, "guide" is still found below and the guide
            // stays open; the tap on a then finds no second finger and ends it.
            removeChildByName(first ? std::string(kFingerName) : secondFingerName(), true);
            // The injected tap hits this same point, so the button must be out of the way or it
            // would be pressed again.
            button->setVisible(false);
            passTap(world);
            if (getChildByName(first ? secondFingerName() : std::string(kFingerName))) break;
            removeChildByName(kCopyName, true);
            setVisible(false);
            if (secondButton_) secondButton_->setPositionX(kSecondButtonRestX);
            if (dimHolder_) dimHolder_->setEnabled(true);
            break;
        }
        case kTagFirstTile:
            button->setVisible(false);
            passTap(world);
            if (secondButton_) {
                secondButton_->setVisible(true);
                if (Node* finger = getChildByName(kFingerName))
                    finger->setPosition(secondButton_->getPosition() + Vec2(0, 70));
            }
            DirtyMahjongSerialize::setDullShowed(MahjongConfigFirstPairGuide, 1);
            break;
        default: break;
    }
    // May destroy the overlay if the tap removed it from its scene, so no member can be touched
    // after this.
    release();
}
