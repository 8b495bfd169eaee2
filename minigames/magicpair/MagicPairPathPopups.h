#pragma once
// The popups of the magic pair path and their monkey run twins: the all-done
// popup after level 8 (LayerBooleanPairAirport; twin LayerLvalueOldRestart, which
// also counts the restarts), which starts the path again at level 1 and refreshes
// the open start popup or panel; and the help popup (FartherMagicTownHelp; twin
// LayerMiniDiscoverRefuse).
#include "core/PopupKit.h"

class PathDonePopup : public PopupLayer {
public:
    enum Tag { kTagClose = 0, kTagAgain = 1 };
    bool init() override;

protected:
    struct Texts {
        int body, button, title;
    };
    virtual Texts texts() const = 0;
    // The path back to level 1, then the open start popup or panel refreshed.
    virtual void restartPath() = 0;
    void onButton(engine::Node* button) override;
};

class LayerBooleanPairAirport : public PathDonePopup {
public:
    static LayerBooleanPairAirport* create();

protected:
    Texts texts() const override { return {509, 510, 499}; }
    void restartPath() override;
};

class LayerLvalueOldRestart : public PathDonePopup {
public:
    static LayerLvalueOldRestart* create();
    // "monkey_restart_times".
    static int times();

protected:
    Texts texts() const override { return {352, 353, 349}; }
    void restartPath() override;
};

class PathHelpPopup : public PopupLayer {
public:
    static constexpr const char* kName = "LayerMagicPairHelp";
    bool init() override;

protected:
    virtual int layoutEntry() const = 0;
    void onButton(engine::Node* button) override;
};

class FartherMagicTownHelp : public PathHelpPopup {
public:
    static FartherMagicTownHelp* create();

protected:
    int layoutEntry() const override { return 1633; }
};

class LayerMiniDiscoverRefuse : public PathHelpPopup {
public:
    static LayerMiniDiscoverRefuse* create();

protected:
    int layoutEntry() const override { return 2726; }
};
