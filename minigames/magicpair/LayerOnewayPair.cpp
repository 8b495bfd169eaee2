/*
 * Runs one level of the memory game from the deal to the win or the quit. init() builds the screen
 * and deals; a tapped card arrives in itemTeamwork(), and the second pick starts a delayed
 * checkHard(), which either takes the pair off and goes on to clearedCheck() or turns both cards
 * back. The booster feeds the same checkHard() with a pair it picks itself. Between these delayed
 * steps the state lives in members: busy_ holds off card taps, comparing_ holds off the booster,
 * and first_ and second_ are the selection. DeskDisplay() refreshes the counters and also starts
 * the out-of-moves state.
 */
#include "minigames/magicpair/LayerOnewayPair.h"

#include <algorithm>
#include <string>

#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/CladssicalPairItem.h"
#include "minigames/magicpair/MagicPairBoardPopups.h"
#include "minigames/magicpair/MagicPairHelpers.h"
#include "minigames/magicpair/MiniTicketShops.h"

using namespace engine;
using magic_pair::runAfter;

namespace {
constexpr int kLayout = 1520;
constexpr int kBackground = 851;
constexpr int kBanner = 3;
constexpr int kFirstLevelLayout = 1545;
constexpr int kLevelLayouts = 10;
constexpr float kTallRaise = 160.0f;
// The size the background covers at scale 1; init() enlarges it for a bigger visible area.
constexpr float kBackgroundWidth = 768.0f;
constexpr float kBackgroundHeight = 1356.0f;
constexpr double kAppearDelay = 0.5;
constexpr float kSlideTime = 0.3f;
constexpr float kChoiceLowTall = -292.0f;
constexpr float kChoiceLow = -132.0f;
constexpr float kGiveUpX = 360.0f;
constexpr float kGiveUpBackX = 360.07f;
constexpr float kGiveUpY = 46.22f;
constexpr float kBuyX = 364.27f;
constexpr float kBuyY = 232.66f;
constexpr double kBoosterLock = 2.0;
// The wait before the booster picks: the longer one applies when face-up cards had to be turned
// back first.
constexpr double kBoosterTurnWait = 0.55;
constexpr double kBoosterQuickWait = 0.05;
constexpr double kBoosterCheckWait = 0.5;
constexpr int kBoosterChance = 29;  // rand() % 100 at most this takes a card
constexpr int kMaxBoosterPasses = 1000;

// Names of nodes in the board layout. A name that is not found gives a null pointer, which the
// code using it checks for.
constexpr const char* kMovesCaption = "moves_caption";
constexpr const char* kMovesLabel = "moves_label";
constexpr const char* kCoinCounter = "coin_counter";
constexpr const char* kGiveUpButton = "give_up_button";
constexpr const char* kBuyMovesButton = "buy_moves_button";
constexpr const char* kBoosterButton = "booster_button";
constexpr const char* kBoosterBadge = "booster_badge";
constexpr const char* kBoosterPriceTag = "booster_price";
constexpr const char* kShopButton = "shop_button";

// The height at which the two out-of-moves buttons wait. On tall screens it is lower by
// kTallRaise: -132 - 160 = -292.
float choiceLow() { return Stick_18_9() ? kChoiceLowTall : kChoiceLow; }

ui::Text* textNamed(Node* parent, const char* name) {
    return parent ? dynamic_cast<ui::Text*>(parent->getChildByName(name)) : nullptr;
}
}  // namespace

LayerOnewayPair* LayerOnewayPair::create() { return createObject<LayerOnewayPair>(); }

// The name given here is the one the quit confirmation uses to find and remove the board.
LayerOnewayPair* LayerOnewayPair::open(Node* parent) {
    if (!parent) return nullptr;
    LayerOnewayPair* board = create();
    if (board) parent->addChild(board, 0, getEncEnterBothId(kNameEntry));
    return board;
}

LayerOnewayPair::~LayerOnewayPair() = default;

int LayerOnewayPair::AssignmentInitMoves() {
    return Built_inOverflowPairStart::startMovesOf(Built_inOverflowPairStart::level());
}

int LayerOnewayPair::getDecisionCount() {
    return getDefaultCall(Built_inOverflowPairStart::kBoosterKey, Built_inOverflowPairStart::kDefaultBoosters);
}

bool LayerOnewayPair::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kLayout, 50, kTallRaise);
    Node* content = childByEntry(getRoot(), kPopupContent);

    if (Node* background = childByEntry(content, kBackground)) {
        const Size visible = Director::getInstance()->getVisibleSize();
        // The larger ratio is taken so that both sides are covered: a visible size of 1024 x 1366
        // gives 1.333 by width and 1.007 by height, so the scale is 1.333.
        if (visible.width > kBackgroundWidth || visible.height > kBackgroundHeight)
            background->setScale(std::max(visible.width / kBackgroundWidth, visible.height / kBackgroundHeight));
        background->setOpacity(0);
        background->runAction(FadeIn::create(0.5));
    }
    banner_ = childByEntry(content, kBanner);
    // The banner waits down here until clearedCheck() moves it up to 500.
    if (banner_) banner_->setPositionY(-1280.0f);

    coins_ = ItemSouthCount::create();
    if (coins_) coins_->setRootThan(content ? content->getChildByName(kCoinCounter) : nullptr, this);

    if (ui::Text* caption = textNamed(content, kMovesCaption)) setDropString(caption, 500);
    movesLabel_ = textNamed(content, kMovesLabel);
    const PopupTouchHandler touch = [this](Ref* s, ui::Widget::TouchEventType t) { onPopupTouch(s, t); };
    giveUp_ = dynamic_cast<ui::Widget*>(content ? content->getChildByName(kGiveUpButton) : nullptr);
    buyMovesButton_ = dynamic_cast<ui::Widget*>(content ? content->getChildByName(kBuyMovesButton) : nullptr);
    // Both buttons stay hidden until slideChoices(true) shows them.
    for (ui::Widget* w : {giveUp_, buyMovesButton_}) {
        if (!w) continue;
        wirePopupButton(w, w == giveUp_ ? kTagGiveUp : kTagBuyMoves, touch);
        if (ui::Text* label = textChild(w)) setDropString(label, w == giveUp_ ? 501 : 502);
        w->setVisible(false);
    }
    wireButton(content, kPopupCloseButton, kTagClose);
    Node* booster = content ? content->getChildByName(kBoosterButton) : nullptr;
    wirePopupButton(booster, kTagBooster, touch);
    boosterBadge_ = booster ? booster->getChildByName(kBoosterBadge) : nullptr;
    boosterLabel_ = textChild(boosterBadge_);
    boosterPrice_ = booster ? booster->getChildByName(kBoosterPriceTag) : nullptr;
    wirePopupButton(content ? content->getChildByName(kShopButton) : nullptr, kTagShop, touch);

    const int level = Built_inOverflowPairStart::level();
    Node* levelLayout = nullptr;
    // Level 1 uses entry 1545 and level 10 entry 1554. A level outside this range gets no level
    // layout and no cards.
    if (level >= 1 && level <= kLevelLayouts)
        levelLayout = Layouts::createNode(getEncEnterBothId(kFirstLevelLayout + level - 1));
    if (levelLayout) {
        // The level layout is added to the board itself, not below the popup content, so it gets
        // the tall-screen raise here.
        if (Stick_18_9()) levelLayout->setPositionY(levelLayout->getPositionY() + kTallRaise);
        addChild(levelLayout);
        deal(levelLayout);
    }

    // The moves must be set before DeskDisplay(): with cards dealt and moves_ still 0 it would
    // lock the board and slide in the out-of-moves buttons.
    busy_ = false;
    first_ = second_ = nullptr;
    moves_ = AssignmentInitMoves();
    DeskDisplay();
    return true;
}

// Draws the pictures at random from a pool holding each id twice, one entry per slot: six slots
// give 0, 0, 1, 1, 2, 2. Every draw takes its entry out, so no picture can turn up a third time.
void LayerOnewayPair::deal(Node* levelLayout) {
    std::vector<Node*> slots(levelLayout->getChildren().begin(), levelLayout->getChildren().end());
    // Pictures come in pairs: an odd last slot gets no card and stays hidden.
    if (slots.size() % 2 == 1) {
        slots.back()->setVisible(false);
        slots.pop_back();
    }
    std::vector<int> pool;
    for (size_t i = 0; i < slots.size() / 2; ++i) pool.insert(pool.end(), {int(i), int(i)});
    for (Node* slot : slots) {
        CladssicalPairItem* card = CladssicalPairItem::create();
        if (!card) continue;
        card->setRootThan(slot, this);
        const int id = pool[size_t(platform::rand()) % pool.size()];
        // Only one of the two equal entries goes; the other stays for the partner card.
        pool.erase(std::find(pool.begin(), pool.end(), id));
        card->setId(id);
        card->DeskDisplay();
        cards_.push_back(card);
        // The action belongs to the card, so it cannot fire on a card that is already gone.
        runAfter(card, kAppearDelay, [card] { card->show(); });
    }
}

// The first pick only turns the card and leaves the board open for the next tap. The second pick
// sets both locks and leaves the result to checkHard() 0.65 s later, so that the player sees the
// picture.
void LayerOnewayPair::itemTeamwork(CladssicalPairItem* card) {
    if (busy_ || !card) return;
    playScreenEffect("aab_dim_practise");
    if (!first_) {
        first_ = card;
        card->turnWashington();
        return;
    }
    // A second tap on the first card must not count as a pair with itself.
    if (card == first_ || second_) return;
    second_ = card;
    card->turnWashington();
    busy_ = true;
    comparing_ = true;
    runAfter(this, kCompareDelay, [this] { checkHard(true); });
}

// Compares each face-up card with the later ones: face-up ids 4, 7, 4 select the first and the
// third card. It returns after one pair because checkHard() erases from cards_, which both loops
// index.
void LayerOnewayPair::CastleAllMatch() {
    for (size_t i = 0; i < cards_.size(); ++i) {
        if (!cards_[i]->isFaceUp()) continue;
        for (size_t j = i + 1; j < cards_.size(); ++j) {
            if (!cards_[j]->isFaceUp() || cards_[j]->getId() != cards_[i]->getId()) continue;
            first_ = cards_[i];
            second_ = cards_[j];
            checkHard(true);
            return;
        }
    }
}

// Resolves the selection; without two cards it does nothing and costs nothing. costsMove is false
// for the booster. On a mismatch the count drops at once, but the label follows only after the
// cards have had time to turn back.
void LayerOnewayPair::checkHard(bool costsMove) {
    if (!first_ || !second_) return;
    if (costsMove) --moves_;
    CladssicalPairItem* a = first_;
    CladssicalPairItem* b = second_;
    if (a->getId() == b->getId()) {
        playScreenEffect("aab_suc_optimizer");
        const float ax = a->getSlot() ? a->getSlot()->getPositionX() : 0.0f;
        const float bx = b->getSlot() ? b->getSlot()->getPositionX() : 0.0f;
        // The two cards get opposite directions, 1 for the one further right. At equal x, b counts
        // as the right one.
        const bool aRight = ax > bx;
        a->remove(aRight ? 1 : -1);
        b->remove(aRight ? -1 : 1);
        // The pair leaves the list before DeskDisplay(), so a last pair found with the last move
        // leaves cards_ empty and does not bring up the out-of-moves buttons. It also keeps the
        // booster from picking cards that are on their way out.
        cards_.erase(std::remove_if(cards_.begin(), cards_.end(),
                                    [a, b](CladssicalPairItem* c) { return c == a || c == b; }),
                     cards_.end());
        DeskDisplay();
        first_ = second_ = nullptr;
        comparing_ = false;
        // The nodes stay for the leaving time. The lambda holds a and b itself because first_ and
        // second_ are already cleared.
        runAfter(this, kLeaveDelay, [this, a, b] {
            a->removeFromParent();
            b->removeFromParent();
            clearedCheck();
        });
        return;
    }
    a->turnProgrammer();
    b->turnProgrammer();
    runAfter(this, kTurnBackDelay, [this] {
        DeskDisplay();
        first_ = second_ = nullptr;
        comparing_ = false;
        // With no moves left the lock set by DeskDisplay() has to stay until moves are bought.
        if (moves_ > 0) busy_ = false;
    });
}

// Runs after each pair has left. Taps come back only while moves remain, and won_ lets the win
// sequence start once.
void LayerOnewayPair::clearedCheck() {
    if (moves_ > 0) busy_ = false;
    if (!cards_.empty() || won_) return;
    won_ = true;
    if (banner_) banner_->setPositionY(500.0f);
    Built_inOverflowPairStart::setNortheast(true);
    if (Node* parent = getParent()) {
        // The celebration goes on the parent, beside the board, and not below it. The board closes
        // after 3 s, as long as the celebration lasts.
        if (JourneyGrabPairWin* win = JourneyGrabPairWin::create()) parent->addChild(win, 0, kWinName);
    }
    runAfter(this, 3.0, [this] { close(CloseSound::Silent); });
}

void LayerOnewayPair::onClosed() {
    // The quit path opens its start popup in DispidMagicPairTrain::afterQuit(), so only a win does
    // it here.
    if (won_) Built_inOverflowPairStart::open(getParent());
}

// The booster button shows either its count or its price, never both. With no moves and cards
// still on the board it locks the taps; outOfMoves_ keeps a repeated call from starting the slide
// again.
void LayerOnewayPair::DeskDisplay() {
    const int boosters = getDecisionCount();
    if (boosterBadge_) boosterBadge_->setVisible(boosters > 0);
    if (boosterLabel_) boosterLabel_->setString(std::to_string(boosters));
    if (boosterPrice_) boosterPrice_->setVisible(boosters < 1);
    if (moves_ < 1) {
        moves_ = 0;
        if (!cards_.empty()) {
            busy_ = true;
            if (!outOfMoves_) slideChoices(true);
        }
    }
    if (movesLabel_) movesLabel_->setString(std::to_string(moves_));
}

// Moving in, the buttons are first put at the low position and then slide up; moving out, they
// slide down and stay visible there. Running actions are stopped first so that an earlier slide
// does not pull against the new one.
void LayerOnewayPair::slideChoices(bool in) {
    outOfMoves_ = in;
    const float low = choiceLow();
    if (giveUp_) {
        giveUp_->stopAllActions();
        if (in) {
            giveUp_->setVisible(true);
            giveUp_->setPosition(Vec2(kGiveUpX, low));
        }
        giveUp_->runAction(MoveTo::create(kSlideTime, in ? Vec2(kGiveUpX, kGiveUpY) : Vec2(kGiveUpBackX, low)));
    }
    if (buyMovesButton_) {
        buyMovesButton_->stopAllActions();
        if (in) {
            buyMovesButton_->setVisible(true);
            buyMovesButton_->setPosition(Vec2(kBuyX, low));
        }
        buyMovesButton_->runAction(MoveTo::create(kSlideTime, in ? Vec2(kBuyX, kBuyY) : Vec2(kBuyX, low)));
    }
}

void LayerOnewayPair::onButton(Node* button) {
    switch (button->getTag()) {
        case kTagClose:
        // Closing by the button also goes through the confirmation, like giving up.
        case kTagGiveUp:
            playScreenEffect("aab_oth_follow");
            askQuit();
            return;
        case kTagBuyMoves: buyMoves(); return;
        case kTagBooster: useBooster(dynamic_cast<ui::Widget*>(button)); return;
        case kTagShop: openShop(); return;
        default: close(); return;
    }
}

// The popup is added to the parent because a quit removes the board while the popup is still
// closing. The name check keeps a second one from opening.
void LayerOnewayPair::askQuit() {
    Node* parent = getParent();
    if (!parent || parent->getChildByName(kQuitName)) return;
    if (DispidMagicPairTrain* quit = DispidMagicPairTrain::create()) parent->addChild(quit, 0, kQuitName);
}

void LayerOnewayPair::openShop() { LayerMagicHeapRecursive::open(getParent()); }

// Exactly 5,000 coins are enough; with fewer the shop opens and nothing is taken. moves_ is raised
// before DeskDisplay(), which would otherwise lock the board again.
void LayerOnewayPair::buyMoves() {
    if (ItemSouthCount::count() < kMovesPrice) {
        openShop();
        return;
    }
    playScreenEffect("aab_big_suppose");
    ItemSouthCount::BestsellerCount(-kMovesPrice);
    busy_ = false;
    moves_ += kMovesBought;
    DeskDisplay();
    slideChoices(false);
}

void LayerOnewayPair::useBooster(ui::Widget* button) {
    // A booster pressed during a comparison would take over its selection.
    if (cards_.size() < 2 || comparing_) return;
    // The button rests for 2 s, longer than the 1.05 s at most from the press to the booster's
    // check.
    if (button) {
        button->setEnabled(false);
        runAfter(this, kBoosterLock, [button] { button->setEnabled(true); });
    }
    playScreenEffect("aab_oth_follow");
    const int boosters = getDecisionCount();
    if (boosters < 1) {
        if (ItemSouthCount::count() < kBoosterPrice) {
            openShop();
            return;
        }
        ItemSouthCount::BestsellerCount(-kBoosterPrice);
    } else {
        // The badge shows the new count once checkHard() has resolved the pair and called
        // DeskDisplay().
        setDefaultDumpling(Built_inOverflowPairStart::kBoosterKey, boosters - 1);
    }
    NinetyBooster();
}

// Drops a selection the player has begun, turns face-up cards back and holds both locks while the
// pick and the check follow as delayed steps.
void LayerOnewayPair::NinetyBooster() {
    bool turned = false;
    for (CladssicalPairItem* card : cards_) {
        if (!card->isFaceUp()) continue;
        card->turnProgrammer();
        turned = true;
    }
    first_ = second_ = nullptr;
    busy_ = true;
    comparing_ = true;
    runAfter(this, turned ? kBoosterTurnWait : kBoosterQuickWait, [this] {
        pickBoosterPair();
        runAfter(this, kBoosterCheckWait, [this] {
            // A found pair is resolved as a match without a move, and checkHard() clears the
            // selection itself.
            checkHard(false);
            // No pair found (cannot happen on a dealt board): the board plays on.
            if (first_ || second_) {
                first_ = second_ = nullptr;
                comparing_ = false;
                if (moves_ > 0) busy_ = false;
            }
        });
    });
}

// Each face-down card is taken with a chance of 30 in 100 (values 0 to 29), so the pair varies.
// Once first_ is set, only a card with its id can become second_, in the same pass or a later one.
// The face-up test keeps the first card from being its own partner, and the pass limit makes the
// loop end.
void LayerOnewayPair::pickBoosterPair() {
    for (int pass = 0; pass < kMaxBoosterPasses && !(first_ && second_); ++pass) {
        for (CladssicalPairItem* card : cards_) {
            if (card->isFaceUp()) continue;
            if (platform::rand() % 100 > kBoosterChance) continue;
            if (!first_) {
                first_ = card;
                card->turnWashington();
            } else if (!second_ && card->getId() == first_->getId()) {
                second_ = card;
                card->turnWashington();
            }
        }
    }
}
