#pragma once
// The board's two boost widgets, twins: CorrectJourneyServerCoins (extra coins,
// on the board's anchor of entry 795) and TransitiveTableSuperDice (super dice,
// entry 796). While its boost runs a widget shows the time left, else a buy
// prompt. When neither boost runs they take turns by the wall clock, extra coins
// in minutes 0..4 of every ten, super dice in 5..9; a running boost hides the
// other widget. A tap opens the widget's shop, or, while its boost runs and dice
// are left, only flashes a tooltip.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class JourneyBoostWidget : public engine::Node {
public:
    ~JourneyBoostWidget() override;
    bool init() override { return Node::init(); }
    void setRootThan(engine::Node* anchor, engine::Node* host);
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

protected:
    struct Kind {
        const char* nodeName;
        int timelineEntry;
        int tooltipRow;
        int firstMinute;  // of the five of every ten it shows in
    };
    virtual Kind kind() const = 0;
    // Seconds left of the own boost and of the other one, while each runs, else 0.
    virtual int ownLeft() const = 0;
    virtual int otherLeft() const = 0;
    virtual void openShop(engine::Node* parent) = 0;

private:
    engine::Node* anchor_ = nullptr;
    engine::Node* host_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* buyGroup_ = nullptr;
    engine::Node* timerGroup_ = nullptr;
    engine::ui::Text* timeLabel_ = nullptr;
    engine::Node* tooltip_ = nullptr;
};

class CorrectJourneyServerCoins : public JourneyBoostWidget {
public:
    static CorrectJourneyServerCoins* create();

protected:
    Kind kind() const override { return {"AsiaJourneyExtraCoins", 882, 31, 0}; }
    int ownLeft() const override;
    int otherLeft() const override;
    void openShop(engine::Node* parent) override;
};

class TransitiveTableSuperDice : public JourneyBoostWidget {
public:
    static TransitiveTableSuperDice* create();

protected:
    Kind kind() const override { return {"AsiaJourneySuperDice", 892, 44, 5}; }
    int ownLeft() const override;
    int otherLeft() const override;
    void openShop(engine::Node* parent) override;
};
