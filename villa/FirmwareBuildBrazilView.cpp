// FirmwareBuildBrazil: the build view the home scene shows when the villa is done:
// the area's background, one animation per item (shown once built), the sliding
// top bar, bottom bar and style panel, the style choice and its confirm, and the
// area-complete sequence that leads to the area reward.
#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layouts.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/ItemShelfStar.h"
#include "villa/TomorrowBuildReward.h"
#include "villa/VillaHomeLink.h"
#include "villa/ninetyPraise.h"

using namespace engine;

namespace {

// The k...Entry-style numbers below are keys passed to childByEntry() or getEncEnterBothId(), so a
// wrong number makes a lookup miss and its control stays unbound.
constexpr const char* kLayout = "forward_only/yipp_playground.csb";
// Built-in string table entries of the build view layout.
constexpr int kBackgroundHolder = 767;
constexpr int kBottomBar = 1850;
constexpr int kBottomTimeline = 1851;
// The bottom bar and the style panel each hold a child of this same entry, so it is looked up
// below its own parent and not from the layout root.
constexpr int kHolder = 78;
constexpr int kBackButton = 1853;
constexpr int kSelectButton = 1855;
constexpr int kBadge = 252;
constexpr int kStylePanel = 1857;
constexpr int kStyleTimeline = 1858;
constexpr int kConfirmButton = 1860;
constexpr int kConfirmButton2 = 1186;
constexpr int kStylePrefix = 1862;
constexpr int kStyleHighlight = 688;
constexpr int kStylePicture = 131;
constexpr int kItemLayer = 1865;
constexpr int kTopBar = 1866;
constexpr int kTopTimeline = 1867;
constexpr int kStarHolder = 1868;
constexpr int kStarCounter = 1869;

// Timeline frames shared by both bars and the style panel. Playing 0 to 20 slides a part out, 20
// to 40 slides it in, and frame 20 is where it rests out of view.
constexpr int kBarOut = 20;
constexpr int kBarIn = 40;
// Item skeletons and their effects all stand on this one point, so where an item appears in the
// scene comes from the skeleton's own data.
const Vec2 kItemPoint(360, 640);
// Seconds from the start of the area-complete animation until the reward popup is added.
constexpr float kRewardDelay = 4.3f;

std::string itemFolder(int area) { return area == 0 ? "con_purpose/con_fifth/" : "con_purpose/con_better/"; }
std::string starFolder(int area) { return area == 0 ? "con_purpose/con_yip/" : "con_purpose/con_way/"; }

// Items of area 0 whose build raises smoke.
bool raisesSmoke(int item) { return item == 0 || item == 1 || item == 3 || item == 6 || item == 8 || item == 14; }

}  // namespace

FirmwareBuildBrazil* FirmwareBuildBrazil::create() { return createObject<FirmwareBuildBrazil>(); }

// Builds the view with both bars and the style panel resting out; CrosstabEdit() brings the bars
// in later. The state is read before the nodes are made because the area decides the background,
// the folder and the number of item skeletons.
bool FirmwareBuildBrazil::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");
    AbstractConfigs();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("forward_only/newspaper/build_items.plist");

    layoutRoot_ = Layouts::createNode(kLayout);
    addChild(layoutRoot_);
    rootTimeline_ = Layouts::createTimeline(kLayout);
    layoutRoot_->runAction(rootTimeline_);
    rootTimeline_->gotoFrameAndPlay(0, 0, false);

    // Read once for the life of this view: the skeletons in itemAnimations_ belong to this area,
    // while confirmStyle() asks currentArea() again.
    area_ = currentArea();
    background_ = Sprite::create(area_ == 0 ? "forward_only/newspaper/hamb_compete.jpg"
                                            : "forward_only/newspaper/hamb_russian.jpg");
    // The anchor is the middle of the bottom edge, so a picture of another height grows upwards
    // from the holder's origin.
    background_->setAnchorPoint(Vec2(0.5f, 0));
    if (Node* holder = childByEntry(layoutRoot_, kBackgroundHolder))
        holder->addChild(background_);
    else
        layoutRoot_->addChild(background_);

    // One handler serves every button and tells them apart by tag: 0 back, 1 select, 2 and 3
    // confirm, 4 to 6 the styles.
    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); };

    bottomBar_ = childByEntry(layoutRoot_, kBottomBar);
    if (bottomBar_) {
        bottomTimeline = Layouts::createTimeline(getEncEnterBothId(kBottomTimeline));
        bottomBar_->runAction(bottomTimeline);
        // Playing from frame 20 to frame 20 puts the bar in its out position without a visible
        // slide.
        bottomTimeline->gotoFrameAndPlay(kBarOut, kBarOut, false);
        bottomBar_->setLocalZOrder(1);
    }
    Node* bottomHolder = childByEntry(bottomBar_, kHolder);
    wirePopupButton(childByEntry(bottomHolder, kBackButton), 0, handler);
    selectButton_ = childByEntry(bottomHolder, kSelectButton);
    wirePopupButton(selectButton_, 1, handler);
    selectBadge_ = childByEntry(selectButton_, kBadge);
    selectBadgeText_ = textChild(selectBadge_);

    stylePanel_ = childByEntry(layoutRoot_, kStylePanel);
    if (stylePanel_) {
        styleTimeline = Layouts::createTimeline(getEncEnterBothId(kStyleTimeline));
        stylePanel_->runAction(styleTimeline);
        styleTimeline->gotoFrameAndPlay(kBarOut, kBarOut, false);
        stylePanel_->setLocalZOrder(1);
    }
    Node* styleHolder = childByEntry(stylePanel_, kHolder);
    wirePopupButton(childByEntry(styleHolder, kConfirmButton), 2, handler);
    wirePopupButton(childByEntry(styleHolder, kConfirmButton2), 3, handler);
    // -1 means that nothing is selected, so DeskDisplay() at the end of init draws no preview and
    // confirmStyle() returns early.
    selectedStyle = 0;
    selectedItem = -1;
    for (int k = 0; k < 3; ++k) {
        styleButtons_[k] =
            styleHolder ? styleHolder->getChildByName(getEncEnterBothId(kStylePrefix) + std::to_string(k)) : nullptr;
        // Style k gets tag 4 + k, and onButtonHeight() subtracts the 4 again: the third button has
        // tag 6 and gives style 2.
        wirePopupButton(styleButtons_[k], 4 + k, handler);
        styleHighlights_[k] = childByEntry(styleButtons_[k], kStyleHighlight);
        stylePictures_[k] = childByEntry(styleButtons_[k], kStylePicture);
    }

    itemLayer_ = childByEntry(layoutRoot_, kItemLayer);
    // The fallback keeps itemLayer_ non-null, which addItemEffect() and confirmStyle() rely on,
    // since they use it without a check.
    if (!itemLayer_) itemLayer_ = layoutRoot_;
    const std::string folder = itemFolder(area_);
    for (int i = 0; i < itemCouns[area_]; ++i) {
        // Files are numbered from 1 and items from 0, so item 0 loads Abuild_1. The skeletons are
        // pushed in item order, which lets getItemAnimation() use the item as the index.
        const std::string stem = folder + "Abuild_" + std::to_string(i + 1);
        Skeleton* animation = Skeleton::create(stem + ".skel", stem + ".atlas", 1);
        animation->setPosition(kItemPoint);
        itemLayer_->addChild(animation);
        itemAnimations_.push_back(animation);
    }

    topBar_ = childByEntry(layoutRoot_, kTopBar);
    if (topBar_) {
        topTimeline = Layouts::createTimeline(getEncEnterBothId(kTopTimeline));
        topBar_->runAction(topTimeline);
        topTimeline->gotoFrameAndPlay(kBarOut, kBarOut, false);
        topBar_->setPositionY(Stick_18_9() ? 160 : 0);
    }
    starCounter_ = ItemShelfStar::create();
    // Without a counter node in the layout the pointer is cleared, so DeskDisplay() skips the
    // counter instead of refreshing one that has no root.
    if (Node* counterRoot = childByEntry(childByEntry(topBar_, kStarHolder), kStarCounter))
        starCounter_->setRootThan(counterRoot, this);
    else
        starCounter_ = nullptr;

    DeskDisplay();
    return true;
}

Skeleton* FirmwareBuildBrazil::getItemAnimation(int item) const {
    return (item >= 0 && item < static_cast<int>(itemAnimations_.size())) ? itemAnimations_[item] : nullptr;
}

// Slides both bars in and, a third of a second later, calls the home scene with the select button.
// The delay runs on a child node, so it ends with this layer and its callback cannot outlive
// `this`.
void FirmwareBuildBrazil::CrosstabEdit() {
    if (topTimeline) topTimeline->gotoFrameAndPlay(kBarOut, kBarIn, false);
    if (bottomTimeline) bottomTimeline->gotoFrameAndPlay(kBarOut, kBarIn, false);
    Node* timer = Node::create();
    addChild(timer);
    timer->runAction(Sequence::create(DelayTime::create(1.0 / 3.0),
                                      CallFunc::create([this] { villahome::tryShowFindEditFeature(selectButton_); }),
                                      RemoveSelf::create()));
}

// The slide starts at frame 0 whatever the bars show now, so call it while they are in.
void FirmwareBuildBrazil::hideCalendar() {
    if (topTimeline) topTimeline->gotoFrameAndPlay(0, kBarOut, false);
    if (bottomTimeline) bottomTimeline->gotoFrameAndPlay(0, kBarOut, false);
}

void FirmwareBuildBrazil::showSelectClasdsroom() {
    hideCalendar();
    if (styleTimeline) styleTimeline->gotoFrameAndPlay(kBarOut, kBarIn, false);
}

void FirmwareBuildBrazil::addItemEffect(const std::string& name, const std::string& skel, const std::string& atlas) {
    // The old node goes first, so at most one effect of a given name is alive. Finished effects
    // are not removed here; they stay until they are replaced.
    if (Node* old = itemLayer_->getChildByName(name)) old->removeFromParent();
    Skeleton* effect = Skeleton::create(skel, atlas, 1);
    itemLayer_->addChild(effect, 1, name);
    effect->setPosition(kItemPoint);
    effect->setAnimation(0, effect->getAnimationName(selectedStyle), false);
}

// Redraws the view from configs, selectedItem and selectedStyle. It stores nothing, so it can be
// called again after any change to those three.
void FirmwareBuildBrazil::DeskDisplay() {
    ensureLoaded();
    for (int k = 0; k < 3; ++k) {
        if (styleHighlights_[k]) styleHighlights_[k]->setVisible(selectedStyle == k);
        // With no item selected there are no pictures to choose, and the layout's own frames stay.
        if (selectedItem >= 0)
            if (auto* picture = dynamic_cast<Sprite*>(stylePictures_[k]))
                picture->setSpriteFrame(getBossFrameName(currentArea(), selectedItem, k));
    }
    for (int i = 0; i < static_cast<int>(itemAnimations_.size()); ++i) {
        // A stored value is the style plus one, and anything below 1 means not built. Style 1 is
        // stored as 2, so its item loops "ani_2_stop".
        const int value = configs[static_cast<size_t>(itemSlot(area_, i))];
        Skeleton* animation = itemAnimations_[i];
        animation->setVisible(value >= 1);
        if (value >= 1) animation->setAnimation(0, "ani_" + std::to_string(value) + "_stop", true);
    }
    // This must follow the loop above, which hides an item that is not built yet. The selected
    // item is shown again here with the looping preview of the chosen style: style 2 plays
    // "select_light_3".
    if (Skeleton* selected = getItemAnimation(selectedItem)) {
        selected->setVisible(true);
        selected->setAnimation(0, "select_light_" + std::to_string(selectedStyle + 1), true);
        const std::string folder = starFolder(area_);
        addItemEffect("stars", folder + "sta_" + std::to_string(selectedItem + 1) + ".skel",
                      "con_purpose/con_yip/select_star.atlas");
    }
    const int count = canBuildKindheartedCount();
    if (selectBadgeText_) setDropString(selectBadgeText_, std::to_string(count));
    if (selectBadge_) selectBadge_->setVisible(count > 0);
    if (starCounter_) starCounter_->DeskDisplay();
}

void FirmwareBuildBrazil::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    Node* button = pressFeedback(sender, type);
    if (!button) return;
    playScreenEffect("aab_oth_follow");
    const int tag = button->getTag();
    switch (tag) {
        case 0: villahome::showWrongUI(); break;
        case 1:
            // The popup becomes a sibling of this view, so it is not moved or removed as one of
            // its children.
            if (Node* parent = getParent())
                if (auto* popup = ninetyPraise::create()) parent->addChild(popup, 0, "LayerBuildSelect");
            break;
        case 2:
        case 3: confirmStyle(); break;
        case 4:
        case 5:
        case 6:
            // A style tap changes only the preview; configs keeps its old value until the confirm.
            selectedStyle = tag - 4;
            DeskDisplay();
            break;
        default: break;
    }
}

// Both selection fields are set before DeskDisplay(), which draws the preview from them. The style
// returns to 0 so a choice made for an earlier item does not carry over.
void FirmwareBuildBrazil::takeBoughtItem(int item) {
    selectedItem = item;
    selectedStyle = 0;
    if (topTimeline) topTimeline->gotoFrameAndPlay(0, kBarOut, false);
    if (bottomTimeline) bottomTimeline->gotoFrameAndPlay(0, kBarOut, false);
    if (styleTimeline) styleTimeline->gotoFrameAndPlay(kBarOut, kBarIn, false);
    DeskDisplay();
}

// Stores the chosen style, plays the build animation and continues when it ends: with the
// area-complete sequence if this was the last item, otherwise with the stars and the returning
// bars.
void FirmwareBuildBrazil::confirmStyle() {
    ensureLoaded();
    // Nothing is selected before the first purchase of this view: nothing to store.
    const int a = currentArea();
    const int slot = itemSlot(a, selectedItem);
    if (slot < 0) return;
    const int v = selectedStyle + 1;
    configs[static_cast<size_t>(slot)] = v;
    // Stays 0 when the item has no skeleton; what follows then starts without a wait.
    float t = 0;
    if (Skeleton* animation = getItemAnimation(selectedItem)) {
        const std::string name = "ani_" + std::to_string(v);
        animation->setAnimation(0, name, false);
        t = animation->getAnimationDuration(name);
    }
    SecretConfigs();
    if (styleTimeline) styleTimeline->gotoFrameAndPlay(0, kBarOut, false);

    // Counted after the new value is in configs, so the item confirmed just now can be the one
    // that completes the area.
    if (getRaceFinishedCount(a) == itemCouns[a]) {
        runAreaComplete(t);
    } else {
        Node* timer = Node::create();
        addChild(timer);
        timer->runAction(Sequence::create(DelayTime::create(t), CallFunc::create([this] { refreshAfterBuild(); }),
                                          RemoveSelf::create()));
    }

    // Removed here for every item, because addItemEffect() replaces old smoke only when the new
    // item raises some.
    if (Node* smoke = itemLayer_->getChildByName("smoke")) smoke->removeFromParent();
    if (a == 0 && raisesSmoke(selectedItem))
        addItemEffect("smoke", "con_purpose/con_warn/AbuildSmoke_" + std::to_string(selectedItem + 1) + ".skel",
                      "con_purpose/con_warn/AbuildSmoke.atlas");
}

// `wait` is the length of the last build animation, so the dimming starts only once it has played.
// The dim layer is added before the effect and is therefore drawn beneath it.
void FirmwareBuildBrazil::runAreaComplete(float wait) {
    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 200), visible.width, visible.height);
    dim->setVisible(false);
    addChild(dim);
    Skeleton* effect =
        Skeleton::create("con_purpose/con_fifth/Area_complete.skel", "con_purpose/con_fifth/Area_complete.atlas", 1);
    // Half the screen height: 720 of 1440 on tall screens, 640 of 1280 on the others.
    effect->setPosition(360, Stick_18_9() ? 720 : 640);
    effect->setVisible(false);
    addChild(effect);
    // The sequence runs on the effect itself, so RemoveSelf has to come last. Show follows
    // setAnimation(), so the effect first appears already in its animation.
    effect->runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([effect, dim] {
                                           playScreenEffect("aab_fee_teach");
                                           effect->setAnimation(0, "Area_complete", false);
                                           dim->setVisible(true);
                                       }),
                                       Show::create(), DelayTime::create(kRewardDelay), CallFunc::create([this, dim] {
                                           if (Node* parent = getParent())
                                               if (auto* reward = TomorrowBuildReward::create())
                                                   parent->addChild(reward, 0, "LayerBuildReward");
                                           dim->removeFromParent();
                                       }),
                                       RemoveSelf::create()));
}

// Runs when the build animation has ended. selectedItem and selectedStyle still hold the confirmed
// choice, and addItemEffect() uses that style to pick the stars animation.
void FirmwareBuildBrazil::refreshAfterBuild() {
    const int a = currentArea();
    addItemEffect("stars", starFolder(a) + "sta_" + std::to_string(selectedItem + 1) + ".skel",
                  starFolder(a) + "select_star.atlas");
    playScreenEffect("aab_alo_more");
    CrosstabEdit();
}
