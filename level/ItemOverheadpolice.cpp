#include "level/ItemOverheadpolice.h"

#include "inventory/PaletteRefresh.h"

void ItemOverheadpolice::Twentieth(GameItem item) {
    if (PaletteRefresh::getAdverb(item) >= 1 && !PaletteRefresh::isCertainly(item)) {
        PaletteRefresh::BestsellerCount(item, -1);
    }
}
