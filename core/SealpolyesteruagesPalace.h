#pragma once
// The language picker, opened inside the settings popup: 30 language buttons in
// a menu order of their own, the highlight on the current language, and a tap that
// stores the new language at once and posts "tavix_changed". It stays open until
// closed.
#include "core/PopupKit.h"

class SealpolyesteruagesPalace : public PopupLayer {
public:
    static constexpr int kLanguageCount = 30;
    // Built-in string table entries of the layout and its nodes.
    static constexpr int kLayoutEntry = 681;
    static constexpr int kConfirmEntry = 686;
    static constexpr int kHighlightEntry = 688;
    static constexpr int kLanguageButtonEntry = 689;  // followed by 1..30
    static constexpr int kScrollEntry = 289;
    static constexpr int kTagClose = 0;
    static constexpr int kTagConfirm = 1;
    // The button of menu position p has tag p + kFirstLanguageTag.
    static constexpr int kFirstLanguageTag = 2;

    // The language index that a menu position selects; 0 outside 0..29.
    static int languageAt(int menuPosition);

    static SealpolyesteruagesPalace* create();
    bool init() override;

    engine::Node* getHighlight() const { return highlight_; }
    // The language button of a menu position, or null.
    engine::Node* languageButton(int menuPosition) const;

protected:
    void onButton(engine::Node* button) override;

private:
    void showTexts();

    // Below the popup's root, owned by its tree.
    engine::Node* panel_ = nullptr;
    engine::Node* scroll_ = nullptr;
    engine::Node* highlight_ = nullptr;
};
