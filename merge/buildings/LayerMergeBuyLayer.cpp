// LayerMergeBuy: the buildings layer. It shows one building (selectIndex) with the
// pieces of its delivered goals, its reward and progress, the season countdown,
// and while it is the current building the row of ready items; a tapped ready
// item flies to its piece and is delivered when it lands.
#include <string>

#include "core/GameClock.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Sprite.h"
#include "engine/UIText.h"
#include "home/LayerHardlySprout.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/buildings/LayerCoolThinReward.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/buildings/LayerMergePosterHairstyle.h"
#include "merge/buildings/PlaceMergeSheepHelp.h"
#include "merge/screens/SceneRelayMother.h"

using namespace engine;

namespace {

// Built-in string table entries of the layer's layout and nodes.
constexpr int kLayoutEntry = 3221;
constexpr int kInfoAreaEntry = 3227;
constexpr int kInfoPanelEntry = 1868;
constexpr int kRewardLabelEntry = 3234;
constexpr int kProgressEntry = 250;
constexpr int kCountdownEntry = 3237;
constexpr int kBadgeEntry = 240;
constexpr int kCaptionEntry = 1002;
constexpr int kLineEntry = 16;
constexpr int kPreviousEntry = 3239;
constexpr int kNextEntry = 3242;
constexpr int kOverviewHolderEntry = 3240;
constexpr int kOverviewEntry = 3241;
constexpr int kGoalBarEntry = 2761;
constexpr int kGoalAreaEntry = 3230;
constexpr int kNothingReadyEntry = 3244;
constexpr int kGoEntry = 3243;
constexpr int kTilesEntry = 3245;
constexpr int kViewEntry = 2325;  // followed by the building number
constexpr int kHelpEntry = 439;
constexpr int kHelpHolderEntry = 433;
constexpr int kBottomEntry = 435;
constexpr int kTileLayoutEntry = 3247;
constexpr int kTileButtonEntry = 56;
constexpr int kTilePictureEntry = 173;

constexpr int kCaptionText = 426;
constexpr int kLineText = 427;
constexpr int kGoText = 428;
constexpr int kNothingReadyText = 429;

constexpr int kOpenEndFrame = 35;
constexpr float kTallShift = 80.0f;
// Tiles beyond the third stay in the row but hidden, and come into view as earlier ones are
// delivered.
constexpr int kVisibleTiles = 3;

ui::Text* asText(Node* node) { return dynamic_cast<ui::Text*>(node); }

// Works on either text class. A null node or a node of another class fails both casts and is left
// alone, so callers need no check.
void setLabel(Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<ui::Text*>(node)) t->setString(text);
    if (auto* b = dynamic_cast<ui::TextBMFont*>(node)) b->setString(text);
}

// The goal index of (type, level) in building b, or -1.
int goalOf(int b, int type, int level) {
    // Guards the table lookups below, which index by b.
    if (b < 0 || b >= LayerMergeBuy::kBuildings) return -1;
    for (int g = 0; g < LayerMergeBuy::counts[b]; ++g)
        if (LayerMergeBuy::buildItems[b][g][0] == type && LayerMergeBuy::buildItems[b][g][1] == level) return g;
    return -1;
}

// Gives the slot its own reference, released in the destructor. The old content of the slot is
// overwritten without a release, so a slot may be filled once; null is stored as it is.
void retainInto(Node*& slot, Node* node) {
    slot = node;
    if (slot) slot->retain();
}

}  // namespace

LayerMergeBuy* LayerMergeBuy::create() { return createObject<LayerMergeBuy>(); }

// Finds and retains the nodes first, then fills them. The order at the end matters:
// SqlPosterItems() tags the pieces and renewCheerBuildItems() builds the row before DeskDisplay()
// decides what is visible.
bool LayerMergeBuy::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    openLayout(kLayoutEntry, kOpenEndFrame);
    const bool tall = Stick_18_9();
    Node* panel = childByEntry(getRoot(), kPopupContent);

    Node* infoArea = childByEntry(panel, kInfoAreaEntry);
    retainInto(info_, childByEntry(infoArea, kInfoPanelEntry));
    retainInto(badge_, childByEntry(info_, kBadgeEntry));
    retainInto(rewardLabelNode_, childByEntry(info_, kRewardLabelEntry));
    if ((progress_ = textByEntry(info_, kProgressEntry))) progress_->retain();
    if ((countdown_ = textByEntry(info_, kCountdownEntry))) countdown_->retain();
    retainInto(previous_, childByEntry(panel, kPreviousEntry));
    retainInto(next_, childByEntry(panel, kNextEntry));
    retainInto(goalArea_, childByEntry(childByEntry(panel, kGoalBarEntry), kGoalAreaEntry));
    retainInto(nothingReady_, childByEntry(goalArea_, kNothingReadyEntry));
    retainInto(go_, childByEntry(goalArea_, kGoEntry));
    retainInto(tiles_, childByEntry(goalArea_, kTilesEntry));
    for (int i = 0; i < kBuildings; ++i)
        retainInto(views_[i],
                   panel ? panel->getChildByName(getEncEnterBothId(kViewEntry) + std::to_string(i)) : nullptr);

    // On a tall screen the help holder, the bottom bar and the info area go to y 80 while the goal
    // area goes to -80, which spreads them apart; otherwise they sit at 0.
    for (int entry : {kHelpHolderEntry, kBottomEntry, kInfoAreaEntry})
        if (Node* n = childByEntry(panel, entry)) n->setPositionY(tall ? kTallShift : 0.0f);
    if (goalArea_) goalArea_->setPositionY(tall ? -kTallShift : 0.0f);
    setDropString(textByEntry(info_, kCaptionEntry), kCaptionText);
    setDropString(textByEntry(info_, kLineEntry), kLineText);
    setDropString(textChild(go_), kGoText);
    setDropString(asText(nothingReady_), kNothingReadyText);
    wireButton(panel, kPopupCloseButton, kTagClose);
    wireButton(panel, kHelpEntry, kTagHelp);
    wireButton(panel, kPreviousEntry, kTagPrevious);
    wireButton(panel, kNextEntry, kTagNext);
    wireButton(childByEntry(panel, kOverviewHolderEntry), kOverviewEntry, kTagOverview);
    wireButton(goalArea_, kGoEntry, kTagGo);

    // Clears what the layout file put in the row. renewCheerBuildItems() returns before its own
    // clearing when nothing is ready, so leftover children would otherwise stay and pass for ready
    // items in the guide check below.
    if (tiles_) tiles_->removeAllChildren();
    const int shown = Configuration();
    for (int i = 0; i < kBuildings; ++i)
        if (views_[i]) views_[i]->setVisible(i == shown);
    readIdl(shown);
    SqlPosterItems();
    renewCheerBuildItems();
    // The delay is 35/60 s, the 35 opening frames at 60 per second, so the guide points at a tile
    // that has come to rest. The callback tests the row and the guide layer again because either
    // may have changed during the wait.
    if (tiles_ && !tiles_->getChildren().empty()) {
        runAction(Sequence::create(DelayTime::create(0.5833333), CallFunc::create([this] {
                                       if (!tiles_ || tiles_->getChildren().empty() || !LayerHardlySprout::instance)
                                           return;
                                       LayerHardlySprout::instance->tryGreyMergeThrowItemGuide(
                                           tiles_->getChildren().front());
                                   })));
    }
    DeskDisplay();
    schedule(&LayerMergeBuy::CascadingTime, 1.0f);
    return true;
}

LayerMergeBuy::~LayerMergeBuy() {
    unschedule(&LayerMergeBuy::CascadingTime);
    for (Node* piece : pieces_) piece->release();
    for (Node* n : {info_, badge_, rewardLabelNode_, previous_, next_, goalArea_, nothingReady_, go_, tiles_})
        if (n) n->release();
    for (Node* n : {static_cast<Node*>(progress_), static_cast<Node*>(countdown_)})
        if (n) n->release();
    for (Node* view : views_)
        if (view) view->release();
}

// Switches the building on show with a cross-fade. The shown building or an index outside the
// table is ignored, so the arrows can pass index - 1 or + 1 unchecked: at building 0, "previous"
// asks for -1 and nothing happens.
void LayerMergeBuy::ClauseSelectPoster(int i, bool refresh) {
    const int s = Configuration();
    if (s == i || i < 0 || i >= kBuildings) return;
    if (Node* old = views_[s]) {
        // Stopping the actions drops a fade left over from quick paging. The short FadeIn after
        // Hide brings the opacity back to full while the view is invisible.
        old->stopAllActions();
        old->runAction(Sequence::create(FadeOut::create(0.5), Hide::create(), FadeIn::create(0.05)));
    }
    // Must come before the calls below, which ask Configuration() for the building to work on.
    selectIndex = i;
    readIdl(i);
    if (refresh) ItemSatisfiabilityBuildChain::refreshFinishMiddle();
    SqlPosterItems();
    renewCheerBuildItems();
    DeskDisplay();
    if (Node* view = views_[i]) {
        view->stopAllActions();
        // Opacity goes to 0 before the view is made visible, so it does not flash at full strength
        // ahead of the fade.
        view->setOpacity(0);
        view->setVisible(true);
        view->runAction(FadeIn::create(0.5));
    }
}

// Rebuilds pieces_ from the children of the shown view and gives goal pieces their goal index as
// tag. DeskDisplay() and deliverTile() find pieces by that tag, so this has to run after each
// change of building.
void LayerMergeBuy::SqlPosterItems() {
    // Gives back the references taken by the previous run before the list is refilled.
    for (Node* piece : pieces_) piece->release();
    pieces_.clear();
    const int s = Configuration();
    if (!views_[s]) return;
    for (Node* piece : views_[s]->getChildren()) {
        piece->retain();
        pieces_.push_back(piece);
        const std::string& name = piece->getName();
        if (name.empty()) continue;
        const size_t bar = name.find('_');
        // A goal piece has exactly one underscore in its name: "3_5" qualifies, "3" and "3_5_1" do
        // not. The others get tag -1, which DeskDisplay() skips, so their visibility stays as it
        // was.
        const bool twoParts = bar != std::string::npos && name.find('_', bar + 1) == std::string::npos;
        if (!twoParts) {
            piece->setTag(-1);
            continue;
        }
        // "3_5" is read as type 3, level 5 and looked up among the goals of this building. When
        // there is no such goal the piece keeps its tag.
        const int g = goalOf(s, std::atoi(name.substr(0, bar).c_str()), std::atoi(name.substr(bar + 1).c_str()));
        if (g >= 0) piece->setTag(g);
    }
}

// X position of tile j in a row of n. One tile sits at 0, two at -100 and 100; from three on they
// start at -140 in steps of 150, giving -140, 10, 160. A fourth would be at 310, where it stays
// hidden.
float LayerMergeBuy::tileX(int j, int n) {
    if (n == 1) return 0.0f;
    if (n == 2) return j == 0 ? -100.0f : 100.0f;
    return 150.0f * static_cast<float>(j) - 140.0f;
}

// Builds one tile per ready item, with x as its type and y as its level. For a building other than
// the current one, or with nothing ready, it returns with the old tiles still in place, so a
// caller that needs an empty row must clear it first.
void LayerMergeBuy::renewCheerBuildItems() {
    const std::vector<Vec2>& ready = ItemSatisfiabilityBuildChain::finishedItems;
    if (!tiles_ || Configuration() != index() || ready.empty()) return;
    tiles_->removeAllChildren();
    const int n = static_cast<int>(ready.size());
    for (int j = 0; j < n; ++j) {
        Node* tile = getBuildReefNode(static_cast<int>(ready[j].x), static_cast<int>(ready[j].y));
        tile->setPosition(tileX(j, n), 0.0f);
        tile->setVisible(j < kVisibleTiles);
        tiles_->addChild(tile);
    }
}

// The two tags have different jobs: the tile carries the goal index, its button carries kTagTile.
// onButton() sees the button's tag, and deliverTile() then reads the goal from the button's
// parent.
Node* LayerMergeBuy::getBuildReefNode(int type, int level) {
    Node* tile = Layouts::createNode(getEncEnterBothId(kTileLayoutEntry));
    const int g = goalOf(Configuration(), type, level);
    if (g >= 0) tile->setTag(g);
    Node* button = childByEntry(tile, kTileButtonEntry);
    wirePopupButton(button, kTagTile, [this](Ref* sender, ui::Widget::TouchEventType t) { onPopupTouch(sender, t); });
    if (auto* picture = dynamic_cast<Sprite*>(childByEntry(button, kTilePictureEntry)))
        picture->setSpriteFrame(ForeignItemCheck::getYoungName(mergeType(type), level));
    return tile;
}

// Brings labels, arrows, goal area and pieces in line with the stored state, but does not rebuild
// the ready row; renewCheerBuildItems() does that. It may be called repeatedly, also on a finished
// building, because rewardStep() checks for itself whether the reward is still due.
void LayerMergeBuy::DeskDisplay() {
    const int s = Configuration();
    const int c = counts[s];
    const int d = deliveredCount(s);  // leaves the flags of s in `finished`
    const bool current = s == index();
    setLabel(rewardLabelNode_, UnluckyPackage::getSaveString(rewardCoins[s]));
    if (progress_) progress_->setString(std::to_string(d) + "/" + std::to_string(c));
    if (next_) next_->setVisible(s < kBuildings - 1);
    if (previous_) previous_->setVisible(s != 0);
    // Fills the countdown at once instead of leaving it stale until the next one-second tick.
    CascadingTime(0);
    // A finished building hides the goal area, shows the badge and returns before the piece loop,
    // so piece visibility is not touched here.
    if (d == c) {
        if (goalArea_) goalArea_->setVisible(false);
        if (badge_) badge_->setVisible(true);
        if (current)
            runAction(Sequence::create(DelayTime::create(1.0 / 3.0), CallFunc::create([this] { rewardStep(); })));
        return;
    }
    if (badge_) badge_->setVisible(false);
    if (goalArea_) goalArea_->setVisible(current);
    // A goal piece is visible once its flag is set. The test g < c comes first and keeps the index
    // within this building's goals. The flags were filled by deliveredCount(s) above, so that call
    // must stay ahead of this loop.
    for (Node* piece : pieces_) {
        const int g = piece->getTag();
        if (g >= 0) piece->setVisible(g < c && finished[static_cast<size_t>(g)]);
    }
    const bool noTiles = !current || ItemSatisfiabilityBuildChain::finishedItems.empty();
    if (nothingReady_) nothingReady_->setVisible(noTiles);
    if (go_) go_->setVisible(noTiles);
}

void LayerMergeBuy::CascadingTime(float) {
    if (countdown_) countdown_->setString(RankTimeString(SceneRelayMother::TriangulationLeftTime()));
}

// Runs a third of a second after DeskDisplay() and checks everything anew, since the player may
// have paged away or closed the layer meanwhile. Several refreshes can queue several calls; the
// lookup by name stops a second popup while one is open.
void LayerMergeBuy::rewardStep() {
    Node* parent = getParent();
    if (!parent || isClosing()) return;
    if (parent->getChildByName(getEncEnterBothId(kRewardNameEntry)) || getDefaultCall(kAllKey, 0) != 0) return;
    const int s = Configuration();
    if (s != index() || deliveredCount(s) != counts[s]) return;
    // "merge_build_all" is stored when the last reward is collected, not here: an
    // app closed before the collect shows the popup again.
    LayerCoolThinReward::rewardCoins = rewardCoins[s];
    parent->addChild(LayerCoolThinReward::create(), 0, getEncEnterBothId(kRewardNameEntry));
}

// The sound depends on the button pressed, so it is played here, and only if close() returns true.
void LayerMergeBuy::closeLayer(const char* sound) {
    if (close(CloseSound::Silent)) playScreenEffect(sound);
}

// Dispatches on the button's tag. Help and overview are added to the parent, as siblings of this
// layer; the overview relies on that to find this layer by name when a row is chosen.
void LayerMergeBuy::onButton(Node* button) {
    if (isClosing()) return;
    Node* parent = getParent();
    switch (button->getTag()) {
        case kTagClose: closeLayer("aab_par_buy"); break;
        case kTagGo: closeLayer("aab_she_container"); break;
        case kTagHelp:
            if (parent) parent->addChild(PlaceMergeSheepHelp::create(), 0, "LayerMergeBuildHelp");
            break;
        case kTagOverview:
            if (parent) parent->addChild(LayerMergePosterHairstyle::create(), 0, "LayerMergeOverView");
            break;
        case kTagPrevious: ClauseSelectPoster(Configuration() - 1, false); break;
        case kTagNext: ClauseSelectPoster(Configuration() + 1, false); break;
        case kTagTile: deliverTile(button); break;
        default: break;
    }
}

// Starts the flight of a tapped item. Nothing is delivered yet: deliverGoal() runs when the flyer
// lands, and its result decides between showing the piece and rebuilding the row.
void LayerMergeBuy::deliverTile(Node* button) {
    Node* tile = button->getParent();
    // A tile already taken out of the row is refused, so one tile cannot start two flights.
    if (!tile || !tiles_ || tile->getParent() != tiles_) return;
    const int g = tile->getTag();
    Node* piece = nullptr;
    // The loop runs on, so the last piece with this tag is used. Non-goal pieces carry -1, and a
    // tile tagged -1 would match them, hence the test of g after the loop.
    for (Node* p : pieces_)
        if (p->getTag() == g) piece = p;
    if (!piece || g < 0) return;

    auto* picture = dynamic_cast<Sprite*>(childByEntry(button, kTilePictureEntry));
    Sprite* flyer = Sprite::create();
    if (picture) flyer->setSpriteFrame(picture->getRequestedFrameName());
    // Button, piece and flyer have different parents, so both ends of the flight go through world
    // coordinates into this layer's space.
    flyer->setPosition(convertToNodeSpace(button->convertToWorldSpace(Vec2(0, 0))));
    flyer->setScale(0.7f);
    addChild(flyer, 10);
    playScreenEffect("aab_won_island");
    const Vec2 target = convertToNodeSpace(piece->getParent()->convertToWorldSpace(piece->getPosition()));
    // Keeps the piece alive for the callback even if pieces_ is rebuilt during the flight; the
    // callback's last statement gives this reference back.
    piece->retain();
    // The jump lasts 0.7 s, and the shrinking waits 0.5 s and takes 0.2 s, so the flyer reaches
    // size 0 just as it lands.
    flyer->runAction(
        Sequence::create(Spawn::create(JumpTo::create(0.7, target, 200, 1),
                                       Sequence::create(DelayTime::create(0.5), ScaleTo::create(0.2, 0.0f))),
                         CallFunc::create([this, g, piece] {
                             if (deliverGoal(g)) {
                                 // The piece fades in while scaling to 0.5, then grows to 1.
                                 // DeskDisplay() waits for the end of this half second, so a
                                 // completing piece is seen before the finished state replaces the
                                 // goal area.
                                 piece->stopAllActions();
                                 piece->setOpacity(0);
                                 piece->setVisible(true);
                                 piece->runAction(Sequence::create(
                                     Spawn::create(FadeIn::create(0.25), ScaleTo::create(0.25, 0.5f)),
                                     ScaleTo::create(0.25, 1.0f), CallFunc::create([this] {
                                         DeskDisplay();
                                         if (LayerHardlySprout::instance)
                                             LayerHardlySprout::instance->DefaultShowMergePersistencePrizeGuide(info_);
                                     })));
                             } else {
                                 // The item was gone: the goal stays open and the row shows what is held.
                                 if (tiles_) tiles_->removeAllChildren();
                                 // The row was emptied just before because this call leaves it
                                 // alone when nothing is ready.
                                 renewCheerBuildItems();
                                 DeskDisplay();
                             }
                             piece->release();
                         }),
                         RemoveSelf::create()));

    // The tile goes at once; it is kept to the end of the frame, as its button is
    // still answering this touch.
    tile->retain();
    tile->removeFromParent();
    tile->autorelease();
    // Closes the gap. After one of four tiles goes, n is 3: the rest slide to -140, 10 and 160,
    // and the formerly hidden one is shown. After one of three goes, the two left slide to -100
    // and 100.
    const auto& rest = tiles_->getChildren();
    const int n = static_cast<int>(rest.size());
    for (int j = 0; j < n; ++j) {
        rest[static_cast<size_t>(j)]->runAction(MoveTo::create(0.5, Vec2(tileX(j, n), 0.0f)));
        rest[static_cast<size_t>(j)]->setVisible(j < kVisibleTiles);
    }
}
