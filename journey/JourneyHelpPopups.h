#pragma once
// The journey's two help pages: a title, three paragraphs and a close button.
// VidddeoAsiaJourneyFragmentation opens from the board's help button (node name
// "LayerAsiaJourneyHelp"), LayerAsiaDifferenceBuildE_business from the building
// panel's ("LayerAsiaJourneyBuildHelp"). They differ only in layout and texts.
#include "core/PopupKit.h"

class JourneyHelpPopup : public PopupLayer {
public:
    struct Page {
        int layoutEntry;
        int rows[3];   // rows of the journey text table for the three paragraphs
        int lines[3];  // the lines each is broken into
    };

    bool init() override;

protected:
    virtual Page page() const = 0;
    void onButton(engine::Node* button) override;
};

class VidddeoAsiaJourneyFragmentation : public JourneyHelpPopup {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyHelp";
    static VidddeoAsiaJourneyFragmentation* create();

protected:
    Page page() const override;
};

class LayerAsiaDifferenceBuildE_business : public JourneyHelpPopup {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyBuildHelp";
    static LayerAsiaDifferenceBuildE_business* create();

protected:
    Page page() const override;
};
