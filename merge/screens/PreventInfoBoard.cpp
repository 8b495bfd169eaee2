/*
 * Keeps a pointer to the selected board cell and redraws the bar from it. setRootThan binds the
 * layout once and starts a one-second tick; selections, ticks and sales all end in DeskDisplay,
 * which picks one of four panels from the cell's state. Button presses go through onButtonHeight,
 * which chooses by tag between info, sale and freeing. The cell belongs to the board, so boardGone
 * must be called before the cells are lost, and actions check the cell again before using it.
 */
#include "merge/screens/PreventInfoBoard.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/LayerCreationStore.h"
#include "merge/screens/LayerMergeDatagram.h"
#include "merge/screens/MergeScreenHelpers.h"

using namespace engine;

namespace {

// Built-in string table entries of the bar's layout (see the class comment).
constexpr int kTimelineEntry = 3069;
constexpr int kPanelEntry = 6;
constexpr int kInfoButtonEntry = 376;
constexpr int kNonePanelEntry = 3072;
constexpr int kNoneTitleEntry = 679;
constexpr int kNoneBodyEntry = 3090;
constexpr int kBubblePanelEntry = 285;
constexpr int kTitleEntry = 2068;
constexpr int kDescriptionEntry = 3078;
constexpr int kBuyAreaEntry = 2761;
constexpr int kBuyButtonEntry = 375;
constexpr int kSecondsEntry = 144;
constexpr int kItemPanelEntry = 3075;
constexpr int kTopTextEntry = 3082;
constexpr int kCaptionEntry = 3083;
constexpr int kSellPriceEntry = 1171;
constexpr int kSellButtonEntry = 3079;
constexpr int kStonePanelEntry = 3076;

// Texts of the main text table.
constexpr int kNoneTitleText = 390;
constexpr int kNoneBodyText = 391;
constexpr int kNextLevelText = 392;
constexpr int kCaptionText = 393;
constexpr int kSellText = 394;
constexpr int kBubbleText = 395;
constexpr int kStoneTextBase = 446;  // + stone level
constexpr int kChainNameBase = 449;  // + type
constexpr int kTopOfChainText = 469;

// With lines at 0 the call without a line count is used; a missing label is skipped, so callers
// can pass a lookup's result directly.
void setText(ui::Text* label, const std::string& text, int lines = 0) {
    if (!label) return;
    if (lines > 0)
        setDropString(label, text, lines);
    else
        setDropString(label, text);
}

void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

PreventInfoBoard* PreventInfoBoard::create() { return createObject<PreventInfoBoard>(); }

bool PreventInfoBoard::init() { return Node::init(); }

PreventInfoBoard::~PreventInfoBoard() {
    unschedule(&PreventInfoBoard::CascadingTime);
    // The board's pointer is cleared just when it still names this bar, so a bar set later is
    // kept. boardGone has already nulled board_ if the board went first.
    if (board_ && board_->getInfoBoard() == this) board_->setInfoBoard(nullptr);
    // Balances the retain in setRootThan; root_ stays null if the binding never took place.
    if (root_) root_->release();
}

std::string PreventInfoBoard::itemTitle(MergeItemType type, int level) {
    // The name's text id is the base plus the type: type 3 at level 5 takes text 452 and appends "
    // lv.5".
    return getStringById(kChainNameBase + type) + " " + "lv." + std::to_string(level);
}

void PreventInfoBoard::setRootThan(Node* root, Node* parent) {
    if (!root || !parent) {
        log("PreventInfoBoard::setRootThan: no %s to bind to", root ? "parent" : "layout node");
        return;
    }
    root_ = root;
    // The bar holds its own reference, so the layout stays valid for the refreshes even if its
    // parent lets go of it.
    root_->retain();
    parent_ = parent;
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    root->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);

    Node* panel = childByEntry(root, kPanelEntry);
    // All three buttons share this handler and are told apart by the tag given when each is wired.
    const auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); };
    infoButton_ = childByEntry(panel, kInfoButtonEntry);
    wirePopupButton(infoButton_, kTagInfo, handler);
    nonePanel_ = childByEntry(panel, kNonePanelEntry);
    setText(textByEntry(nonePanel_, kNoneTitleEntry), getStringById(kNoneTitleText));
    setText(textByEntry(nonePanel_, kNoneBodyEntry), getStringById(kNoneBodyText));
    bubblePanel_ = childByEntry(panel, kBubblePanelEntry);
    wirePopupButton(childByEntry(childByEntry(bubblePanel_, kBuyAreaEntry), kBuyButtonEntry), kTagFree, handler);
    itemPanel_ = childByEntry(panel, kItemPanelEntry);
    setText(textByEntry(itemPanel_, kCaptionEntry), getStringById(kCaptionText));
    Node* sellButton = childByEntry(itemPanel_, kSellButtonEntry);
    wirePopupButton(sellButton, kTagSell, handler);
    setText(textChild(sellButton), getStringById(kSellText));
    stonePanel_ = childByEntry(panel, kStonePanelEntry);
    if (panel)
        if (Node* cellNode = panel->getChildByName("cell")) cellNode->setVisible(false);

    parent->addChild(this);
    // Comes after the panels are looked up, so the bar starts in its empty state and does not wait
    // for the first tick.
    selectPuntuation(nullptr, 0, 0);
    // The tick keeps a bubble's seconds current and notices a selected cell whose item has gone.
    schedule(&PreventInfoBoard::CascadingTime, 1.0f);
}

void PreventInfoBoard::boardGone(TargetGameMerge* board) {
    // A notice from a board that this bar no longer belongs to must not clear the present
    // selection.
    if (board != board_) return;
    board_ = nullptr;
    // The pointer has to go before DeskDisplay, which would otherwise read a cell destroyed with
    // its board.
    cell_ = nullptr;
    DeskDisplay();
}

void PreventInfoBoard::selectPuntuation(ForeignItemCheck* cell, int col, int row) {
    // The cell is not retained. Its column and row are kept beside it because sell removes the
    // item by position.
    cell_ = cell;
    col_ = col;
    row_ = row;
    DeskDisplay();
}

void PreventInfoBoard::CascadingTime(float) { DeskDisplay(); }

void PreventInfoBoard::DeskDisplay() {
    // Before setRootThan has bound a layout there is nothing to draw.
    if (!root_) return;
    // A cell whose item went (a bubble that popped) shows as no selection.
    if (cell_ && !cell_->hasItem()) cell_ = nullptr;
    // The early return matters: everything below reads the cell.
    if (!cell_) {
        show(nonePanel_, true);
        show(infoButton_, false);
        show(itemPanel_, false);
        show(bubblePanel_, false);
        show(stonePanel_, false);
        return;
    }
    show(nonePanel_, false);
    show(infoButton_, true);
    const MergeItemType type = cell_->getType();
    const int level = cell_->getLevel();
    const std::string title = itemTitle(type, level);
    // Guards the price tables: a level outside 0..kMergeTopLevel reads entry 0.
    const int priceLevel = level >= 0 && level <= kMergeTopLevel ? level : 0;
    // The stone is tested before the bubble state, so a magic stone gets its own panel in either
    // case. Each branch also hides the two other panels, because the previous selection may have
    // left one open.
    if (type == kMagicStone) {
        show(stonePanel_, true);
        show(itemPanel_, false);
        show(bubblePanel_, false);
        setText(textByEntry(stonePanel_, kTitleEntry), title);
        // The text follows the level: level 2 shows text 448.
        setText(textByEntry(stonePanel_, kDescriptionEntry), getStringById(kStoneTextBase + level), 4);
    } else if (cell_->isBubble()) {
        show(bubblePanel_, true);
        show(itemPanel_, false);
        show(stonePanel_, false);
        setText(textByEntry(bubblePanel_, kTitleEntry), title);
        setText(textByEntry(bubblePanel_, kDescriptionEntry), getStringById(kBubbleText), 3);
        Node* area = childByEntry(bubblePanel_, kBuyAreaEntry);
        setText(textChild(childByEntry(area, kBuyButtonEntry)),
                UnluckyPackage::getSaveString(ForeignItemCheck::buyPrices[priceLevel]));
        setText(textByEntry(area, kSecondsEntry),
                std::to_string(ForeignItemCheck::getMatchLeftTime(cell_->col(), cell_->row())) + "s");
    } else {
        show(itemPanel_, true);
        show(bubblePanel_, false);
        show(stonePanel_, false);
        setText(textByEntry(itemPanel_, kTitleEntry), title);
        ui::Text* next = textByEntry(itemPanel_, kDescriptionEntry);
        ui::Text* top = textByEntry(itemPanel_, kTopTextEntry);
        // Below the chain's top the next level is announced, so level 4 of a chain of 12 shows
        // "lv.5" with the chain name. At the top the other label takes over, and each case hides
        // the label it does not use.
        if (level < ForeignItemCheck::maxLevels[type]) {
            setText(next,
                    getStringById(kNextLevelText) + " " + "lv." + std::to_string(level + 1) + " " +
                        getStringById(kChainNameBase + type),
                    1);
            show(next, true);
            show(top, false);
        } else {
            setText(top, getStringById(kTopOfChainText), 2);
            show(top, true);
            show(next, false);
        }
        setText(textByEntry(itemPanel_, kSellPriceEntry),
                UnluckyPackage::getSaveString(ForeignItemCheck::sellPrices[priceLevel]));
    }
}

void PreventInfoBoard::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    Node* button = pressFeedback(sender, type);
    // A null button means this touch event triggers nothing, so neither sound nor action follows.
    if (!button) return;
    playScreenEffect("aab_oth_follow");
    switch (button->getTag()) {
        case kTagSell: sell(); break;
        case kTagFree: freeBubble(); break;
        // kTagInfo has no case of its own and lands here.
        default: showInfo(); break;
    }
}

void PreventInfoBoard::showInfo() {
    // The item may have gone since the last tick, so the cell is checked again and not taken from
    // what the bar shows.
    if (!cell_ || !cell_->hasItem() || !parent_) return;
    LayerMergeDatagram* popup = LayerMergeDatagram::create();
    parent_->addChild(popup, 1, LayerMergeDatagram::kName);
    // create has already run init, so the popup's nodes exist and can be filled.
    popup->TrackContent(cell_->getType(), cell_->getLevel());
}

void PreventInfoBoard::sell() {
    // Bubble copies and magic stones cannot be sold. The board is required too, since it is what
    // takes the item away.
    if (!cell_ || !board_ || !cell_->hasItem() || cell_->isBubble() || cell_->getType() == kMagicStone) return;
    const int level = cell_->getLevel();
    const int price = ForeignItemCheck::sellPrices[level >= 0 && level <= kMergeTopLevel ? level : 0];
    // The cell's place on screen is the start of the coin flight, read while the cell is still
    // selected.
    const Vec2 from = cell_->convertToWorldSpaceAR(Vec2());
    // The coins are paid in the same store write that takes the item: a kill while
    // they fly loses nothing. The flight on the running scene only shows them.
    ItemSouthCount::BestsellerCount(price);
    ItemSouthCount::showAddCoinsShy(Director::getInstance()->getRunningScene(), from, ItemSouthCount::endPos, 0);
    // Uses the position stored by selectPuntuation, which therefore has to belong to cell_.
    board_->XsdItem(col_, row_);
    // Deselecting before the redraw brings back the empty panel at once, without waiting for the
    // next tick.
    cell_ = nullptr;
    DeskDisplay();
    ItemSatisfiabilityBuildChain::refreshFinishMiddle();
}

void PreventInfoBoard::freeBubble() {
    // A bubble can pop while it is selected; without this check the player could pay for nothing.
    if (!cell_ || !cell_->isBubble()) return;
    const int level = cell_->getLevel();
    const int price = ForeignItemCheck::buyPrices[level >= 0 && level <= kMergeTopLevel ? level : 0];
    // Having exactly the price is enough. With fewer coins the store popup opens if a merge screen
    // is there, nothing is charged and the bubble stays as it is.
    if (ItemSouthCount::count() < price) {
        if (Node* main = mergeMainLayer()) main->addChild(LayerCreationStore::create(), 0, LayerCreationStore::kName);
        return;
    }
    // A negative amount takes the coins, and this comes before the bubble is released.
    ItemSouthCount::BestsellerCount(-price);
    // The cell stays selected and nothing is redrawn here; the next tick at the latest shows its
    // new state.
    cell_->removeLivelock();
}
