/*
 * Connects one row node to a position on the board and copies that position's data into its
 * labels. setRootThan looks up the nodes once and stores them, then calls DeskDisplay, which can
 * be repeated later to refill the row from LayerWearTerrible's static getters. The position is
 * fixed at binding, so showing another one means binding again.
 */
#include "events/NodeDictionariesItem.h"

#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/LayerWearTerrible.h"

using namespace engine;

NodeDictionariesItem* NodeDictionariesItem::create() { return createObject<NodeDictionariesItem>(); }

bool NodeDictionariesItem::init() { return Node::init(); }

void NodeDictionariesItem::setRootThan(Node* row, Node* parent, int pos) {
    if (parent && !getParent()) parent->addChild(this);
    position = pos;
    rowNode = row;
    if (rowNode) {
        timeline = Layouts::createTimeline(getEncEnterBothId(LayerWearTerrible::kRowLayoutEntry));
        rowNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 0, false);
    }
    Node* group = childByEntry(rowNode, kGroupEntry);
    placeText = textByEntry(group, kPlaceEntry);
    // Positions count from 0 and places from 1, so position 0 reads "1". It is written here and
    // not in DeskDisplay because it changes only with the binding.
    if (placeText) placeText->setString(std::to_string(position + 1));
    nameText = textByEntry(group, kNameTextEntry);
    rewardNode = childByEntry(group, kRewardEntry);
    rewardText = textChild(rewardNode);
    starsText = textByEntry(group, kStarsEntry);
    highlight = childByEntry(group, kHighlightEntry);
    DeskDisplay();
}

void NodeDictionariesItem::DeskDisplay() {
    if (highlight) highlight->setVisible(position == LayerWearTerrible::getWearCurrentRank());
    if (nameText) nameText->setString(LayerWearTerrible::getName(position));
    if (rewardNode) {
        // The reward is looked up for paid positions alone; for the others the plate is hidden and
        // its old text left as it is.
        const bool paid = position < LayerWearTerrible::kPaidPlaces;
        rewardNode->setVisible(paid);
        if (paid && rewardText) {
            rewardText->setString(UnluckyPackage::getSaveString(LayerWearTerrible::getRewardPrefer(position)));
        }
    }
    if (starsText) starsText->setString(std::to_string(LayerWearTerrible::Thread_safeStars(position)));
}

void NodeDictionariesItem::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type == ui::Widget::TouchEventType::ENDED) playScreenEffect("aab_oth_follow");
}
