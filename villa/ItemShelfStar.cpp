/*
 * Copies the villa star balance into a label and records a point for star flights. setRootThan
 * finds the label, works out the point and fills the text; after a balance change DeskDisplay must
 * be called again, as nothing here watches the balance.
 */
#include "villa/ItemShelfStar.h"

#include <string>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "villa/GameVillaMatrix.h"

using namespace engine;

namespace {
// Built-in string table entries: the counter layout (its timeline), its panel, the
// star picture in the panel, and the counter's own name on its parent.
constexpr int kLayoutEntry = 245;
constexpr int kPanelEntry = 137;
constexpr int kStarPictureEntry = 116;
constexpr int kNameEntry = 1891;
}  // namespace

ItemShelfStar* ItemShelfStar::create() { return createObject<ItemShelfStar>(); }

bool ItemShelfStar::init() { return Node::init(); }

ItemShelfStar::~ItemShelfStar() {
    if (label_) label_->release();
}

void ItemShelfStar::setRootThan(Node* root, Node* parent) {
    if (!root || !parent) return;
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    root->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    parent->addChild(this, 0, getEncEnterBothId(kNameEntry));

    Node* panel = childByEntry(root, kPanelEntry);
    if (label_) label_->release();
    label_ = textChild(panel);
    if (label_) label_->retain();
    Node* star = childByEntry(panel, kStarPictureEntry);
    // The star's position is relative to the panel, so the panel converts it; with no star picture
    // the root's origin serves. The point is computed only here and does not follow a layout that
    // moves later.
    const float x = star ? panel->convertToWorldSpace(star->getPosition()).x : root->convertToWorldSpace(Vec2::ZERO).x;
    starPoint_ = Vec2(x, root->getPositionY());
    DeskDisplay();
}

void ItemShelfStar::DeskDisplay() {
    if (label_) label_->setString(std::to_string(GameVillaMatrix::getTopStarFlight()));
}
