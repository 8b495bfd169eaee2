#pragma once
// The purchase fulfilment steps: the delivery table of every product the game
// sells, in delivery order, and the pass over it that the game's scenes run once a
// second (SceneRateDynamic::checkMechanismItem). A feature that sells products
// adds its row here, its delivery a call into its own folder.
#include <vector>

class SceneRateDynamic;
namespace engine {
class Node;
}  // namespace engine

namespace FulfilmentSteps {

// What a product delivers, on the scene that runs the pass, once its unit has
// been taken from the ledger.
using Delivery = void (*)(SceneRateDynamic& scene, int product);

struct Step {
    std::vector<int> products;  // in delivery order
    bool firstOnly;             // at most one unit of the whole group per pass
    Delivery deliver;           // null: not delivered yet, its units stay in the ledger
};

// The steps of a pass, in order.
const std::vector<Step>& all();

// One pass over the purchase ledger: takes a paid unit of each pending product
// (of a first-only group, of its first pending product only) and delivers it.
void runPass(SceneRateDynamic& scene);

// A coin pack whose unit was taken: its coins, every coin store open on scene
// refreshed, then the confirmation dialog on scene. Also the jackpot scene's own poll.
void deliverCoinPack(engine::Node& scene, int product);

}  // namespace FulfilmentSteps
