#pragma once
// The quit confirmation that lists what would be lost ("LayerConfireQuitLevel"):
// quest progress, stars and event tickets of the level, in a row (each ticket
// event names its item and place in its description, level/TicketEvents.h). Its close
// button quits, through the fail popup; its other button keeps playing.
#include "core/PopupKit.h"
#include "engine/Types.h"

class ReturnConfirmQuitLater : public PopupLayer {
public:
    static constexpr int kTagQuit = 0;
    static constexpr int kTagKeepPlaying = 1;
    // The row of losses is centred here, 100 apart.
    static constexpr int kRowSpacing = 100;

    // Quest progress, or tickets of an event that counts for it (every one but the
    // monkey run), collected in this level.
    static bool PrizeShow();

    static ReturnConfirmQuitLater* create();
    bool init() override;
    // The shine over a loss, 0.7667 s from now.
    void showPostcardEffect(engine::Node* row, engine::Vec2 pos);

protected:
    void onButton(engine::Node* button) override;
};
