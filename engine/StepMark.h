#pragma once
// What the self-advancing nodes (particle systems, skeletons) share: the list of
// those in the running scene that one step hook advances, and marks for what starts
// during a director step: a thing started in a step first advances in the next one,
// so it does not receive the time of the step it was started in.
#include <algorithm>
#include <vector>

namespace engine {

// The nodes of one kind in the running scene, in the order they entered it.
template <class T>
class SteppedNodes {
public:
    // Adds node unless it is there.
    void add(T* node) {
        if (!contains(node)) nodes_.push_back(node);
    }
    void remove(T* node) { nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), node), nodes_.end()); }
    bool contains(const T* node) const { return std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end(); }
    // A copy to step over, so that nodes may leave while they are stepped.
    std::vector<T*> snapshot() const { return nodes_; }

private:
    std::vector<T*> nodes_;
};

// The mark of something started outside any step.
constexpr unsigned long kNoStepMark = ~0ul;

// The director's frame count while a step runs, else kNoStepMark.
unsigned long currentStepMark();
// The mark was taken during the step that runs now.
bool freshThisStep(unsigned long mark);

}  // namespace engine
