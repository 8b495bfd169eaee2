#pragma once
// Holding nodes that another tree owns (a home icon keeps nodes of the home
// layout): retain while held, release once when let go.

// Retains node (when there is one) and answers it.
template <typename T>
T* retained(T* node) {
    if (node) node->retain();
    return node;
}

// Releases node (when there is one) and clears the pointer.
template <typename T>
void releaseAndClear(T*& node) {
    if (node) node->release();
    node = nullptr;
}
