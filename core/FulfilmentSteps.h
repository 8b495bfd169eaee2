#pragma once
// The purchase fulfilment steps: the delivery table of every product the game
// sells, in delivery order, and the pass over it that the game's scenes run once a
// second (SceneRateDynamic::checkMechanismItem). A feature that sells products
// adds its row here: its products by name and its delivery, the static
// deliverPurchase(scene, product) of the feature's class in its own folder.
#include <vector>

#include "core/Products.h"

class SceneRateDynamic;
namespace engine {
class Node;
}  // namespace engine

namespace FulfilmentSteps {

// What a product delivers, on the scene that runs the pass, once its unit has
// been taken from the ledger.
using Delivery = void (*)(engine::Node& scene, int product);

struct Step {
    std::vector<Product> products;  // in delivery order
    bool firstOnly;                 // at most one unit of the whole group per pass
    Delivery deliver;               // null: not delivered yet, its units stay in the ledger
};

// The steps of a pass, in order.
const std::vector<Step>& all();

// One pass over the purchase ledger: takes a paid unit of each pending product
// (of a first-only group, of its first pending product only) and delivers it.
void runPass(SceneRateDynamic& scene);

}  // namespace FulfilmentSteps
