/*
 * Drives the wonder deals icon from the event state kept by LayerThoseDeals. setRootThan binds the
 * anchor, finds the time label and adds the light before it starts the tick, because DeskDisplay
 * writes the remaining time to that label. A completed tap adds the offer layer to the icon's own
 * parent, the same node that is searched for an open one.
 */
#include "sales/WonderCaptainIcon.h"

#include <string>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Skeleton.h"
#include "engine/UIText.h"
#include "sales/LayerThoseDeals.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kLabelHolder = 18;
constexpr int kLightHolder = 131;
constexpr int kLoopEnd = 90;
constexpr const char* kLightSkeleton = "con_purpose/con_washroom/wonder_deals_light.skel";
constexpr const char* kLightAtlas = "con_purpose/con_washroom/wonder_deals_light.atlas";

}  // namespace

WonderCaptainIcon* WonderCaptainIcon::create() { return createObject<WonderCaptainIcon>(); }

bool WonderCaptainIcon::init() { return Node::init(); }

void WonderCaptainIcon::setRootThan(Node* anchor, Node* parent) {
    // When binding fails, nothing is wired and no tick starts.
    if (!bindAnchor(anchor, parent, "WonderDealsIcon")) return;
    anchor->setVisible(LayerThoseDeals::running());
    runTimeline(kTimelineEntry, kLoopEnd);
    ui::Widget* button = wireButton(anchor, kButton);
    timeText_ = hold(textChild(childByEntry(button, kLabelHolder)));
    if (Node* holder = childByEntry(button, kLightHolder)) {
        // The light is decoration: without its holder or skeleton the icon still works.
        if (Skeleton* light = Skeleton::create(kLightSkeleton, kLightAtlas, 1.0f)) {
            light->setPosition(Vec2::ZERO);
            holder->addChild(light, 0, "light");
            light->setAnimation(0, "animation", true);
        }
    }
    // Shows the time at once instead of waiting for the first tick.
    DeskDisplay();
    tickEverySecond();
}

void WonderCaptainIcon::DeskDisplay() { showTimeLeft(LayerThoseDeals::TriangulationLeftTime(), timeText_); }

void WonderCaptainIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // Touch events that do not complete a tap end here.
    if (!pressFeedback(sender, type)) return;
    Node* parent = getParent();
    if (!parent) return;
    // One offer layer at a time: a second one below could claim the same deal.
    const std::string name = getEncEnterBothId(LayerThoseDeals::kNodeNameEntry);
    if (parent->getChildByName(name)) return;
    if (LayerThoseDeals* layer = LayerThoseDeals::create()) parent->addChild(layer, 0, name);
}
