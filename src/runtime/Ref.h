#pragma once

#include <cstdint>
#include <utility>

namespace rt {

// Intrusively reference-counted base of every runtime object the game holds
// (nodes, actions, layout events). A new object starts with no reference: the
// first holder (a RefPtr, a parent node, an action manager) takes one, and the
// last release() deletes it. Not thread-safe: objects live on the main thread.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release() {
        if (--refCount_ == 0) delete this;
    }
    int referenceCount() const { return refCount_; }

    // Unique for the process lifetime; never reused.
    uint64_t id() const { return id_; }

protected:
    Ref();
    virtual ~Ref() = default;

private:
    int refCount_ = 0;
    uint64_t id_;
};

// Holds one reference to a Ref-derived object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() {
        if (object_) object_->release();
    }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& o) const { return object_ == o.object_; }

private:
    T* object_ = nullptr;
};

}  // namespace rt
