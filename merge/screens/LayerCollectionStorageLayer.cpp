// LayerCollectionStorage: the storage layer. It lays its slot nodes out four to a
// row in its scroll view: every bought slot and, below the cap, the slot for sale.
#include <string>

#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/NotificationCenter.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "merge/screens/ItemMergeMatching.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/MergeScreenHelpers.h"

using namespace engine;

namespace {
// Built-in string table entries of the layout and its nodes; texts.
constexpr int kLayoutEntry = 3204;
constexpr int kTitleEntry = 275;
constexpr int kBodyEntry = 276;
constexpr int kScrollEntry = 289;
constexpr int kTitleText = 420;
constexpr int kBodyText = 421;
constexpr int kCloseTag = 0;
}  // namespace

LayerCollectionStorage* LayerCollectionStorage::create() { return createObject<LayerCollectionStorage>(); }

// Ends the observation begun in init, so that a count change cannot call a deleted layer.
LayerCollectionStorage::~LayerCollectionStorage() { NotificationCenter::instance().removeAllObservers(this); }

bool LayerCollectionStorage::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, kCloseTag);
    showMergeTitle(panel, kTitleEntry, kPopupTitleHolder, kTitleText);
    if (ui::Text* body = textByEntry(panel, kBodyEntry)) setDropString(body, kBodyText, 2);
    scroll_ = childByEntry(panel, kScrollEntry);
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(scroll_)) {
        scroll->setScrollBarWidth(0);
        // DeskDisplay finds its slots by name, so the scroll view has to start without children
        // from the layout.
        scroll->removeAllChildren();
    }
    DeskDisplay();
    NotificationCenter::instance().addObserver(this, &LayerCollectionStorage::onFifthChanged,
                                               notify::kMergeStorageCountChanged);
    return true;
}

// Safe to repeat: nodes are named by their index, so a later call adds only the missing ones and
// moves the rest.
void LayerCollectionStorage::DeskDisplay() {
    auto* scroll = dynamic_cast<ui::ScrollView*>(scroll_);
    if (!scroll) return;
    const int count = itemTrip();
    InfrastructureJealousLevelsAndTypes();
    // count / 4 is the row of the slot for sale. With 18 bought slots that is row 4, so the height
    // is 4 * 123 + 131 = 623; up to 17 slots the height stays at 609.
    const float height = count <= 17 ? 609.0f : float((count / 4) * 123 + 131);
    scroll->setInnerContainerSize(Size(520, height));
    // The slot for sale follows the bought ones until the cap is reached.
    const int last = count < kMaxSlots ? count : count - 1;
    // With 3 bought slots k runs from 0 to 3 and slot 3 is for sale; with 100 it ends at 99, the
    // last bought slot.
    for (int k = 0; k <= last; ++k) {
        const std::string name = std::to_string(k);
        Node* slot = scroll->getChildByName(name);
        // Only a new node gets its index and content here; an existing one just gets its position.
        if (!slot) {
            ItemMergeMatching* fresh = ItemMergeMatching::create();
            fresh->TrackContent(k);
            fresh->setScale(0.95f);
            scroll->addChild(fresh, 0, name);
            slot = fresh;
        }
        // Rows are placed down from the top, so every slot must move when the height grows. At
        // height 623, slot 18 lies in column 2 and row 4: x = 2 * 130 + 65 = 325, y = 623 - 65 -
        // 492 = 66.
        slot->setPosition(float((k % 4) * 130 + 65), height - 65.0f - float((k / 4) * 123));
    }
}

// changeItemEscape stores the count before it posts, so the layout made here already includes the
// new slot.
void LayerCollectionStorage::onFifthChanged(Ref*) { DeskDisplay(); }

void LayerCollectionStorage::onButton(Node* button) {
    if (button->getTag() != kCloseTag) return;
    // The sound plays only when close reports success; close itself is told to stay silent.
    if (close(CloseSound::Silent)) playScreenEffect("aab_par_buy");
}
