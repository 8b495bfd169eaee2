#pragma once
// A node's list of children: Node* pointers side by side, the first few held in
// place inside the list and the rest on the heap. Most nodes have no child or
// one or two, so most lists never allocate. Iterators are plain pointers; the
// members are those of std::vector that the engine and its callers use.
// Copying is spelled out (the copy constructor is explicit, toVector() makes a
// std::vector), so a walk over a copy is a choice that shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>
#include <vector>

namespace engine {

class Node;

class NodeList {
public:
    using value_type = Node*;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = Node*&;
    using const_reference = Node* const&;
    using pointer = Node**;
    using const_pointer = Node* const*;
    using iterator = Node**;
    using const_iterator = Node* const*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // How many pointers fit in place, in the room the heap pointer takes with them.
    static constexpr size_type kInPlace = 2;

    NodeList() noexcept {}
    explicit NodeList(const NodeList& other) { append(other.begin(), other.size()); }
    NodeList(NodeList&& other) noexcept { take(other); }
    ~NodeList() { freeHeap(); }
    NodeList& operator=(const NodeList& other) {
        if (this != &other) {
            clear();
            append(other.begin(), other.size());
        }
        return *this;
    }
    NodeList& operator=(NodeList&& other) noexcept {
        if (this != &other) {
            freeHeap();
            take(other);
        }
        return *this;
    }

    // ---- reading
    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_type capacity() const { return cap_; }
    // True while the pointers are held in place (no heap block).
    bool inPlace() const { return cap_ == kInPlace; }

    Node** data() { return inPlace() ? place_ : heap_; }
    Node* const* data() const { return inPlace() ? place_ : heap_; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    Node*& operator[](size_type i) { return data()[i]; }
    Node* const& operator[](size_type i) const { return data()[i]; }
    Node* const& at(size_type i) const {
        if (i >= size_) throw std::out_of_range("NodeList::at");
        return data()[i];
    }
    Node*& front() { return data()[0]; }
    Node* const& front() const { return data()[0]; }
    Node*& back() { return data()[size_ - 1]; }
    Node* const& back() const { return data()[size_ - 1]; }

    // A copy as a std::vector, for callers that keep one.
    std::vector<Node*> toVector() const { return std::vector<Node*>(begin(), end()); }

    // ---- changing (as std::vector: erase and clear keep the room)
    void reserve(size_type n) {
        if (n > cap_) regrow(n);
    }
    void push_back(Node* n) {
        if (size_ == cap_) regrow(nextCapacity());
        data()[size_++] = n;
    }
    iterator insert(const_iterator pos, Node* n) {
        const size_type at = size_type(pos - begin());
        if (size_ == cap_) regrow(nextCapacity());
        Node** p = data();
        std::memmove(p + at + 1, p + at, (size_ - at) * sizeof(Node*));
        p[at] = n;
        ++size_;
        return p + at;
    }
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        Node** p = data();
        const size_type from = size_type(first - p), to = size_type(last - p);
        std::memmove(p + from, p + to, (size_ - to) * sizeof(Node*));
        size_ -= uint32_t(to - from);
        return p + from;
    }
    void clear() { size_ = 0; }
    void swap(NodeList& other) noexcept {
        NodeList t(std::move(other));
        other = std::move(*this);
        *this = std::move(t);
    }

    friend bool operator==(const NodeList& a, const NodeList& b) { return same(a, b.begin(), b.size()); }
    friend bool operator!=(const NodeList& a, const NodeList& b) { return !(a == b); }
    friend bool operator==(const NodeList& a, const std::vector<Node*>& b) { return same(a, b.data(), b.size()); }
    friend bool operator!=(const NodeList& a, const std::vector<Node*>& b) { return !(a == b); }
    friend bool operator==(const std::vector<Node*>& a, const NodeList& b) { return b == a; }
    friend bool operator!=(const std::vector<Node*>& a, const NodeList& b) { return !(b == a); }

private:
    static bool same(const NodeList& a, Node* const* b, size_type n) {
        return a.size() == n && std::equal(a.begin(), a.end(), b);
    }
    // The growth of std::vector: double, one at least.
    size_type nextCapacity() const { return size_type(cap_) * 2; }
    void regrow(size_type n) {
        auto* block = static_cast<Node**>(::operator new(n * sizeof(Node*)));
        if (size_) std::memcpy(block, data(), size_ * sizeof(Node*));
        freeHeap();
        heap_ = block;
        cap_ = uint32_t(n);
    }
    void append(Node* const* from, size_type n) {
        reserve(size_ + n);
        if (n) std::memcpy(data() + size_, from, n * sizeof(Node*));
        size_ += uint32_t(n);
    }
    // Takes other's pointers and room; other is left empty, in place.
    void take(NodeList& other) noexcept {
        size_ = other.size_;
        cap_ = other.cap_;
        if (other.inPlace()) {
            if (size_) std::memcpy(place_, other.place_, size_ * sizeof(Node*));
        } else {
            heap_ = other.heap_;
        }
        other.size_ = 0;
        other.cap_ = kInPlace;
    }
    void freeHeap() {
        if (!inPlace()) ::operator delete(heap_);
    }

    uint32_t size_ = 0;
    uint32_t cap_ = kInPlace;
    union {
        Node* place_[kInPlace];
        Node** heap_;
    };
};

static_assert(sizeof(NodeList) <= sizeof(std::vector<Node*>), "a child list is no larger than a std::vector");

}  // namespace engine
