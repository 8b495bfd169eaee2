/*
 * Offers up to three unbuilt items of the current area for stars and sells one per opening.
 * DeskDisplay() fills offeredItems_ from the build order, and buy() later reads the card's item
 * from there. The purchase is complete in the saved data before a star flies; the stars,
 * landStar() and the closing only show it. The last landing star hands the item to the build view
 * among the parent's children, then the popup removes itself.
 */
#include "villa/ninetyPraise.h"

#include <string>

#include "core/EffectHelpers.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/GameVillaMatrix.h"
#include "villa/ItemShelfStar.h"
#include "villa/twentyfirstPocketPresent.h"

using namespace engine;

namespace {
// Built-in string table entries of the popup layout.
constexpr int kLayoutEntry = 1876;
constexpr int kProgressGroup = 1882;
constexpr int kProgressBar = 176;
constexpr int kProgressText = 250;
constexpr int kCardPrefix = 169;
constexpr int kBuyButton = 1888;
constexpr int kPicture = 131;
constexpr int kStarCounter = 1891;
constexpr double kHandOverDelay = 0.6666667;

// Items are offered from the front, so area 0 starts with 3, 17 and 18 and then goes up from 0. An
// item left out of its list would never be offered.
const std::vector<int> kOrder[2] = {{3, 17, 18, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
}  // namespace

// Any area other than 1 gets area 0's list.
const std::vector<int>& ninetyPraise::buildOrder(int area) { return kOrder[area == 1 ? 1 : 0]; }

ninetyPraise* ninetyPraise::create() { return createObject<ninetyPraise>(); }

Node* ninetyPraise::getBuyButton(int k) const { return (k >= 0 && k < 3) ? buyButtons_[k] : nullptr; }

bool ninetyPraise::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, getStringById(292) + " " + "1");
    Node* progress = childByEntry(panel, kProgressGroup);
    progressBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(progress, kProgressBar));
    progressText_ = textByEntry(progress, kProgressText);
    closeButton_ = wireButton(panel, kPopupCloseButton, 0);
    for (int k = 0; k < 3; ++k) {
        cards_[k] = panel ? panel->getChildByName(getEncEnterBothId(kCardPrefix) + std::to_string(k)) : nullptr;
        if (ui::Text* label = textChild(cards_[k]))
            setDropString(label, getStringById(293) + " " + std::to_string(k + 1));
        // Tags 1 to 3 mark the cards, because 0 is the close button; onButton() subtracts the 1
        // again.
        buyButtons_[k] = wireButton(cards_[k], kBuyButton, k + 1);
        priceTexts_[k] = textChild(buyButtons_[k]);
        cardPictures_[k] = childByEntry(cards_[k], kPicture);
    }
    DeskDisplay();
    return true;
}

void ninetyPraise::DeskDisplay() {
    FirmwareBuildBrazil::ensureLoaded();
    const int a = FirmwareBuildBrazil::currentArea();
    int n = 0;
    // Takes the first three items whose slot is still 0. With 3 and 17 built in area 0, the cards
    // show 18, 0 and 1.
    for (int item : buildOrder(a)) {
        if (n == 3) break;
        if (FirmwareBuildBrazil::configs[static_cast<size_t>(FirmwareBuildBrazil::itemSlot(a, item))] > 0) continue;
        offeredItems_[n++] = item;
    }
    // Near the end of an area fewer than three items remain; the unused places get -1 and their
    // cards are hidden.
    for (int k = n; k < 3; ++k) offeredItems_[k] = -1;
    for (int k = 0; k < 3; ++k) {
        if (!cards_[k]) continue;
        cards_[k]->setVisible(k < n);
        if (k >= n) continue;
        if (priceTexts_[k])
            priceTexts_[k]->setString(std::to_string(FirmwareBuildBrazil::itemPrice(a, offeredItems_[k])));
        if (auto* picture = dynamic_cast<Sprite*>(cardPictures_[k]))
            picture->setSpriteFrame(FirmwareBuildBrazil::getBossFrameName(a, offeredItems_[k], 0));
    }
    // Before the first item of area 0 is built only one card is offered.
    if (FirmwareBuildBrazil::configs[5] < 1) {
        if (cards_[1]) cards_[1]->setVisible(false);
        if (cards_[2]) cards_[2]->setVisible(false);
    }
    const int built = FirmwareBuildBrazil::getRaceFinishedCount(a);
    const int total = FirmwareBuildBrazil::itemCouns[a];
    // The multiplication comes first because the division is on integers: 5 of 19 gives 500 / 19 =
    // 26, while 5 / 19 would be 0.
    if (progressBar_) progressBar_->setPercent(static_cast<float>(built * 100 / total));
    if (progressText_) progressText_->setString(std::to_string(built) + "/" + std::to_string(total));
}

// Finds the view by type among the popup's siblings, so it works only while the popup has a
// parent. Null is a normal result, and both callers check it.
FirmwareBuildBrazil* ninetyPraise::buildView() const {
    Node* parent = getParent();
    if (!parent) return nullptr;
    for (Node* child : parent->getChildren())
        if (auto* view = dynamic_cast<FirmwareBuildBrazil*>(child)) return view;
    return nullptr;
}

void ninetyPraise::onButton(Node* button) {
    // After a purchase the popup stays up for the star flight, so bought_ has to block closing as
    // well as a second buy.
    if (isClosing() || bought_) return;
    const int tag = button->getTag();
    if (tag == 0) {
        close();
        return;
    }
    if (tag >= 1 && tag <= 3) buy(tag - 1);
}

void ninetyPraise::buy(int k) {
    FirmwareBuildBrazil::ensureLoaded();
    const int a = FirmwareBuildBrazil::currentArea();
    const int item = offeredItems_[k];
    const int slot = FirmwareBuildBrazil::itemSlot(a, item);
    // A card whose item another popup has built meanwhile sells nothing.
    if (slot < 0 || FirmwareBuildBrazil::configs[static_cast<size_t>(slot)] > 0) return;
    const int price = FirmwareBuildBrazil::itemPrice(a, item);
    const int stars = GameVillaMatrix::getTopStarFlight();
    // Leaves before anything is changed, so a player short of stars loses nothing.
    if (stars < price) {
        twentyfirstPocketPresent::showInsteadOf(this);
        return;
    }
    // One purchase per popup: every button is locked at once, and the item is
    // recorded (style 1) and saved with the payment; the flight only shows it.
    bought_ = true;
    for (ui::Widget* b : buyButtons_)
        if (b) b->setEnabled(false);
    if (closeButton_) closeButton_->setEnabled(false);
    GameVillaMatrix::setCastingStarNum(stars - price);
    FirmwareBuildBrazil::configs[static_cast<size_t>(slot)] = 1;
    FirmwareBuildBrazil::SecretConfigs();
    FirmwareBuildBrazil* view = buildView();
    // Refreshed only after the new balance and the slot are set, so the view and the star counter
    // read the new values.
    if (view) view->DeskDisplay();
    if (Node* parent = getParent())
        if (auto* counter = dynamic_cast<ItemShelfStar*>(parent->getChildByName(getEncEnterBothId(kStarCounter))))
            counter->DeskDisplay();

    // The start is a screen point, 160 higher on the tall screen, turned into this popup's space
    // because the stars are its children.
    const Vec2 s = convertToNodeSpace(Vec2(550, Stick_18_9() ? 1396 : 1236));
    Node* button = buyButtons_[k];
    // The buy button sits inside a card, so its position goes through world space; without a
    // button the stars end where they start.
    const Vec2 e = button && button->getParent()
                       ? convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()))
                       : s;
    for (int i = 0; i < price; ++i) {
        BezierConfig curve;
        // Each control point draws its own value from 0.30 to 0.38, so the stars do not all follow
        // one path.
        curve.controlPoint1 = getBlowPoint(s, e, 0.3f + static_cast<float>(platform::rand() % 9) * 0.01f, 0.2f);
        curve.controlPoint2 = getBlowPoint(s, e, 0.3f + static_cast<float>(platform::rand() % 9) * 0.01f, 0.8f);
        curve.endPosition = e;
        Sprite* star = Sprite::createWithSpriteFrameName("enclosing/film/fiel_probably.png");
        star->setScale(0.5f);
        star->setPosition(s);
        star->setVisible(false);
        addChild(star, 2);
        // Star i starts after 0.2 * i s and flies 0.7 s, so at price 3 they land at 0.7, 0.9 and
        // 1.1 s. Each stays hidden until its turn, or the waiting ones would show at the start
        // point.
        star->runAction(Sequence::create(
            DelayTime::create(0.2 * i), Show::create(), CallFunc::create([] { playScreenEffect("aab_par_receive"); }),
            Spawn::create(BezierTo::create(0.7, curve), RotateBy::create(0.7, 720), ScaleTo::create(0.7, 0.37f)),
            CallFunc::create([this, i, price, k, item, e] { landStar(i, price, k, item, e); }), RemoveSelf::create()));
        // Uses the same delay and curve as the star, which keeps the streak on it; a change to one
        // must be made to both.
        HighShowMotionStreak(this, s, Sequence::create(DelayTime::create(0.2 * i), BezierTo::create(0.7, curve)));
    }
}

void ninetyPraise::landStar(int i, int price, int k, int item, const Vec2& at) {
    playScreenEffect("aab_mum_red");
    if (Node* ps = addParticleMoving(this, "zero/bbc_ret_decay.plist", at, Vec2(0.5f, 0.5f), 0.8f))
        ps->setLocalZOrder(1);
    // The pulse takes 0.2 s, the same as the gap between two landings.
    if (Node* button = buyButtons_[k])
        button->runAction(Sequence::create(ScaleTo::create(0.1, 1.1f), ScaleTo::create(0.1, 1.0f)));
    // i counts from 0, so only the last star gets past here and the closing starts once.
    if (i + 1 != price) return;
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kPopupCloseStartFrame, kPopupCloseEndFrame, false);
    playScreenEffect("aab_she_container");
    // The hand-over must come before RemoveSelf, since buildView() needs the parent. The view is
    // looked up again here and not kept from buy(), as it may have gone during the flight.
    runAction(Sequence::create(DelayTime::create(kHandOverDelay), CallFunc::create([this, item] {
                                   if (FirmwareBuildBrazil* view = buildView()) view->takeBoughtItem(item);
                               }),
                               RemoveSelf::create()));
}
