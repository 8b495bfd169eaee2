#include "merge/buildings/LayerMergeBuy.h"

#include <cstdlib>
#include <string>

#include "core/IntList.h"
#include "core/StoredValues.h"
#include "engine/KeyValueStore.h"

using namespace engine;

const int LayerMergeBuy::counts[kBuildings] = {13, 15, 20, 23, 29};
const int LayerMergeBuy::rewardCoins[kBuildings] = {10000, 20000, 35000, 70000, 1000000};

const int LayerMergeBuy::buildItems[kBuildings][kMaxGoals][2] = {
    {{1, 5}, {1, 7}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {4, 6}, {4, 7}, {4, 8}, {5, 5}, {5, 6}, {5, 8}, {5, 9}},
    {{6, 5},
     {5, 11},
     {6, 8},
     {6, 10},
     {2, 5},
     {2, 7},
     {2, 8},
     {3, 7},
     {3, 9},
     {3, 10},
     {5, 9},
     {4, 6},
     {4, 10},
     {1, 6},
     {1, 7}},
    {{6, 9},  {10, 8},  {6, 5}, {3, 7}, {6, 7}, {6, 11}, {2, 6}, {2, 8}, {3, 5},  {10, 6},
     {10, 9}, {10, 13}, {5, 5}, {5, 7}, {4, 5}, {4, 8},  {1, 6}, {9, 7}, {9, 10}, {9, 9}},
    {{6, 7},  {4, 5},  {6, 9}, {12, 10}, {5, 6},   {6, 12}, {2, 8}, {10, 10}, {3, 5},  {2, 6},  {3, 8}, {10, 5},
     {10, 6}, {10, 7}, {5, 9}, {12, 8},  {12, 14}, {4, 9},  {1, 7}, {9, 8},   {9, 11}, {11, 7}, {11, 9}},
    {{13, 9}, {13, 12}, {14, 8}, {14, 12}, {14, 13}, {6, 7},  {3, 5},   {14, 14}, {14, 16}, {6, 6},
     {2, 7},  {3, 8},   {10, 8}, {5, 10},  {5, 11},  {12, 7}, {12, 9},  {12, 11}, {13, 8},  {4, 5},
     {4, 9},  {4, 10},  {1, 6},  {9, 11},  {9, 9},   {11, 6}, {13, 10}, {13, 13}, {13, 15}},
};

std::vector<bool> LayerMergeBuy::finished;

namespace {
std::string finishedKey(int n) { return LayerMergeBuy::kFinishedKey + std::to_string(n); }
}  // namespace

int LayerMergeBuy::index() { return getDefaultCall(kIndexKey, 0); }

void LayerMergeBuy::readIdl(int n) {
    finished.clear();
    for (const std::string& piece : SingString(KeyValueStore::instance().getString(finishedKey(n), ""), "*", false))
        finished.push_back(std::atoi(piece.c_str()) == 1);
    while (finished.size() < static_cast<size_t>(kMaxGoals)) finished.push_back(false);
}

void LayerMergeBuy::saveExam() {
    std::string text;
    for (size_t i = 0; i < finished.size(); ++i) {
        if (i > 0) text += "*";
        text += finished[i] ? "1" : "0";
    }
    KeyValueStore::instance().setString(finishedKey(index()), text);
}

void LayerMergeBuy::reset() {
    setDefaultDumpling(kAllKey, 0);
    setDefaultDumpling(kIndexKey, 0);
    for (int n = 0; n < kBuildings; ++n) KeyValueStore::instance().setString(finishedKey(n), "");
    finished.clear();
}

bool LayerMergeBuy::isItemEdiBuild(MergeItemType type, int level) {
    const int b = index();
    if (level <= 4 || b < 0 || b >= kBuildings) return false;
    readIdl(b);
    for (int g = 0; g < counts[b]; ++g)
        if (buildItems[b][g][0] == type && buildItems[b][g][1] == level) return !finished[static_cast<size_t>(g)];
    return false;
}

int LayerMergeBuy::getClubItemTypes() {
    switch (index()) {
        case 1: return 10;
        case 2: return 12;
        case 3: return 14;
        default: return 8;
    }
}

int LayerMergeBuy::getInterpreterTypes() { return getClubItemTypes(); }
