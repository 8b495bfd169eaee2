#pragma once
// Coins: the balance ("goldCount", default 5000, never below 0), the coin counter
// widget that screens show at their top, and the coin shower that pays coins out
// as a burst of coins flying to the counter.
#include <functional>

#include "engine/Node.h"
#include "engine/Types.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class ItemSouthCount : public engine::Node {
public:
    static constexpr const char* kBalanceKey = "goldCount";
    static constexpr int kDefaultBalance = 5000;

    // The balance.
    static int count();
    // balance = max(0, balance + n), then posts "gold_count_change". Negative n spends.
    static void BestsellerCount(int n);

    // World point of the last bound counter's point (-84, 0), taken at its binding.
    static engine::Vec2 endPos;
    // Where a flight to the counter lands, read when the flight starts: the point
    // (-84, 0) of the counter bound last that is still bound, as its layout node
    // stands now (a screen whose controls still slid in at binding has them in
    // place by then); endPos when no counter is bound. In parent's space, or in
    // world space without a parent.
    static engine::Vec2 flightTarget(const engine::Node* parent = nullptr);

    static ItemSouthCount* create();
    bool init() override;
    ~ItemSouthCount() override;

    // Binds this counter to a counter layout node the screen has loaded: shows frame 0
    // of the layout's timeline, adds this counter to parent, takes the layout's button
    // and its "Text" label, refreshes, sets endPos and follows "gold_count_change".
    void setRootThan(engine::Node* root, engine::Node* parent);
    // The label shows the balance with digit grouping.
    void DeskDisplay();
    void onCareCountChanged(engine::Ref* sender);
    // A touch that ends on the button posts "show_coins_store".
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The coin shower: 12 coins fly from `from` to `to` (in parent's space) and each
    // pays amount / 12 as it lands; the rest, amount % 12, is paid just after the last
    // one can have landed. Nothing is paid at the call. Put it on a node that outlives
    // the screen that starts it. Without a parent the amount is paid at once.
    static void showAddCoinsShy(engine::Node* parent, engine::Vec2 from, engine::Vec2 to, int amount);
    // The same flight for a grant that something else records: the whole amount is
    // paid when the first coin lands, and landed() runs in that same moment, so the
    // coins and the record reach the store together; the other coins only fly. When
    // the parent goes first nothing is paid and landed never runs (payCoinsShyNow
    // pays nothing of it either). Without a parent both happen at once.
    static void showAddCoinsShy(engine::Node* parent, engine::Vec2 from, engine::Vec2 to, int amount,
                                std::function<void()> landed);
    // Pays at once every part of the coin showers on parent that has not landed yet
    // and stops those parts; answers the coins paid. For a screen that must leave
    // before its shower lands.
    static int payCoinsShyNow(engine::Node* parent);

private:
    // Retained while bound, so that a refresh, a flight target or the destructor
    // never reaches a node that is gone.
    engine::Node* root_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    engine::ui::Text* label_ = nullptr;
};
