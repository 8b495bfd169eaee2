#pragma once
// The two popups of the magic pair card board: the quit confirmation
// DispidMagicPairTrain (quit: the board goes and a new start popup comes; the
// level's tickets are not returned) and the board-cleared celebration
// JourneyGrabPairWin, which plays for 3 s and removes itself. Also the monkey
// run's quit confirmation LayerHonoluluGameSon, the twin of the first: its quit
// leaves the game for a new home scene, which shows the monkey run panel again.
#include "core/PopupKit.h"

// What the quit confirmations of magic pair and the monkey run share: the layout,
// its texts and buttons; any button closes the popup, and once it is gone after a
// quit the game's own step follows.
class PairQuitConfirmation : public PopupLayer {
public:
    enum Tag { kTagStay = 0, kTagQuit = 1 };
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;
    // At the quit tap, before the popup closes.
    virtual void quitPressed() {}
    // After a quit, when the popup has closed (a third of a second later).
    virtual void afterQuit() = 0;

private:
    bool quit_ = false;
};

class DispidMagicPairTrain : public PairQuitConfirmation {
public:
    static DispidMagicPairTrain* create();

protected:
    // The board goes at once; a new start popup comes when the popup has closed.
    void quitPressed() override;
    void afterQuit() override;
};

// It belongs to the monkey run game scene, which this program does not have, so
// nothing opens it.
class LayerHonoluluGameSon : public PairQuitConfirmation {
public:
    static LayerHonoluluGameSon* create();

protected:
    // The engine keeps no stack of scenes: the new home scene replaces the running
    // scene, which is what leaving the pushed game scene comes to.
    void afterQuit() override;
};

class JourneyGrabPairWin : public engine::Layer {
public:
    static JourneyGrabPairWin* create();
    bool init() override;
};
