#pragma once

#include "runtime/Ref.h"

// Shared ownership of a reference-counted runtime object (node, action, layout
// event): retains on taking a pointer, releases on dropping it.
template <class T>
using IntrusivePtr = rt::RefPtr<T>;

// The same object seen as a derived class, or null when it is not one.
template <class To, class From>
IntrusivePtr<To> dynamicPointerCast(const IntrusivePtr<From>& from) {
    return IntrusivePtr<To>(dynamic_cast<To*>(from.get()));
}
