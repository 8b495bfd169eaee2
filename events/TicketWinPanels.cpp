#include "events/TicketWinPanels.h"

#include <algorithm>
#include <string>

#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/PullTreasureExpressArm.h"
#include "events/WishWheelCotton.h"

using namespace engine;

namespace {

// Built-in string table entries of the nodes both layouts share.
constexpr int kTitle = 412, kProgressText = 414, kBar = 416, kBadge = 186, kBadgeLabel = 145, kSliderGroup = 421;
constexpr int kSlider = 177;
constexpr float kSliderLength = 222;
constexpr double kLead = 0.78333;
constexpr int kCountSteps = 20;
constexpr int kPerSpin = 10;

int expressTickets() { return BenefitJumperTreasureExpress::tickets(); }
void bankExpress(int t, int n) {
    BenefitJumperTreasureExpress::setConfig(BenefitJumperTreasureExpress::kTickets, std::max(0, t + n));
}
int expressCount() { return PullTreasureExpressArm::count; }

int wheelTickets() { return LayerInnerWheel::ticket(); }
void bankWheel(int t, int n) { setDefaultDumpling(LayerInnerWheel::kTicketsKey, t + n); }
int wheelCount() { return WishWheelCotton::count; }

const TicketWinPanel::Kind kExpressKind{409,
                                        "tavix_treasure_express.csv",
                                        0,
                                        &expressTickets,
                                        &bankExpress,
                                        &expressCount,
                                        &LevelTicketCounter::takeBank<PullTreasureExpressArm>,
                                        true};
const TicketWinPanel::Kind kWheelKind{
    2299, "tavix_sales.csv", 13, &wheelTickets, &bankWheel, &wheelCount, &LevelTicketCounter::takeBank<WishWheelCotton>,
    false};

float sliderX(int percent) { return float(percent) / 100.0f * kSliderLength; }

}  // namespace

TicketWinPanel::Animation TicketWinPanel::choose(const Kind& kind, int n, int h, int o) {
    if (kind.wrapUnlessRising) return (n <= 9 && h < o) ? Animation::Simple : Animation::Wrap;
    if (h < o) return Animation::Simple;
    return h > o ? Animation::Wrap : Animation::None;
}

bool TicketWinPanel::init() {
    if (!Layer::init()) return false;
    const std::string layout = getEncEnterBothId(kind_.layoutEntry);
    Node* root = Layouts::createNode(layout);
    addChild(root);
    Timeline* timeline = Layouts::createTimeline(layout);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 275, false);

    Node* group = childByEntry(root, kPopupPanel);
    progressText_ = textByEntry(group, kProgressText);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(group, kBar));
    badge_ = childByEntry(group, kBadge);
    badgeLabel_ = textByEntry(badge_, kBadgeLabel);
    slider_ = childByEntry(childByEntry(group, kSliderGroup), kSlider);

    // The old state.
    const int t = kind_.tickets();
    showProgress(t);
    const int h = (t % kPerSpin) * 10;
    if (bar_) bar_->setPercent(float(h));
    if (slider_) slider_->setPositionX(sliderX(h));

    // Banked here, once per won level, before any animation.
    const int n = kind_.takeBank() ? kind_.levelCount() : 0;
    kind_.bank(t, n);
    after_ = kind_.tickets();
    const int o = (after_ % kPerSpin) * 10;
    if (progressText_) progressText_->setTag(0);

    animation_ = choose(kind_, n, h, o);
    if (animation_ == Animation::None) {
        finalStep();
    } else {
        const bool wrap = animation_ == Animation::Wrap;
        const int top = wrap ? 100 : o;
        if (progressText_) {
            std::vector<FiniteTimeAction*> steps{DelayTime::create(kLead)};
            for (int k = 1; k <= kCountSteps; ++k) {
                steps.push_back(DelayTime::create(1.0 / 21.0));
                steps.push_back(CallFunc::create([this, h, top, k] {
                    progressText_->setTag(k);
                    const float tenths = (float(h) / 100.0f + float(top - h) / 100.0f * float(k) / 20.0f) * 10.0f;
                    showCount(int(tenths));
                }));
            }
            progressText_->runAction(Sequence::create(steps));
        }
        const double total = double(100 - h + o);
        const double s1 = wrap ? double(100 - h) / total : 1.0;
        const double s2 = wrap ? double(o) / total : 0.0;
        if (slider_) {
            const float y = slider_->getPositionY();
            if (wrap) {
                slider_->runAction(
                    Sequence::create(DelayTime::create(kLead), MoveTo::create(s1, Vec2(kSliderLength, y)),
                                     Place::create(Vec2(0, y)), MoveTo::create(s2, Vec2(sliderX(o), y))));
            } else {
                slider_->runAction(
                    Sequence::create(DelayTime::create(kLead), MoveTo::create(1.0, Vec2(sliderX(o), y))));
            }
        }
        Node* runner = bar_ ? static_cast<Node*>(bar_) : this;
        CallFunc* done = CallFunc::create([this] { finalStep(); });
        if (!bar_) {
            runner->runAction(Sequence::create(DelayTime::create(kLead + s1 + s2), done));
        } else if (wrap) {
            runner->runAction(Sequence::create(DelayTime::create(kLead), ProgressTo::create(s1, 100.0f),
                                               CallFunc::create([this] { bar_->setPercent(0.0f); }),
                                               ProgressTo::create(s2, float(o)), done));
        } else {
            runner->runAction(Sequence::create(DelayTime::create(kLead), ProgressTo::create(1.0, float(o)), done));
        }
    }

    if (ui::Text* title = textByEntry(group, kTitle))
        setDropString(title, UnluckyPackage::getString(kind_.titleFile, kind_.titleRow));
    return true;
}

void TicketWinPanel::showCount(int tenths) {
    if (progressText_) setDropString(progressText_, std::to_string(tenths) + "/" + "10");
}

void TicketWinPanel::showProgress(int tickets) {
    if (badge_) badge_->setVisible(tickets >= kPerSpin);
    if (badgeLabel_) setDropString(badgeLabel_, std::to_string(tickets / kPerSpin));
    showCount(tickets % kPerSpin);
}

void TicketWinPanel::finalStep() { showProgress(after_); }

LayerSaleInfrastructureExpressTrip* LayerSaleInfrastructureExpressTrip::create() {
    return createObject<LayerSaleInfrastructureExpressTrip>();
}
LayerSaleInfrastructureExpressTrip::LayerSaleInfrastructureExpressTrip() : TicketWinPanel(kExpressKind) {}

LayerWishDislikeEnemy* LayerWishDislikeEnemy::create() { return createObject<LayerWishDislikeEnemy>(); }
LayerWishDislikeEnemy::LayerWishDislikeEnemy() : TicketWinPanel(kWheelKind) {}

engine::Node* wishWheelWinPanel(int) { return LayerInnerWheel::running() ? LayerWishDislikeEnemy::create() : nullptr; }

engine::Node* treasureExpressWinPanel(int) {
    return BenefitJumperTreasureExpress::running() ? LayerSaleInfrastructureExpressTrip::create() : nullptr;
}
