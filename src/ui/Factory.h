#pragma once

#include <functional>
#include <map>
#include <string>

#include "runtime/Ref.h"
#include "ui/IntrusivePtr.h"
#include "ui/Singlton.h"

// Turns a layout type name ("sprite", "menuitem", "playsound" ...) into a new
// object. The set of names is fixed when the registry is built.
class Factory : public Singlton<Factory> {
public:
    // A new object, or null for an unknown name or a failed initialisation.
    IntrusivePtr<rt::Ref> build(const std::string& name) const;

    template <class T>
    IntrusivePtr<T> build(const std::string& name) const {
        return dynamicPointerCast<T>(build(name));
    }

private:
    friend class Singlton<Factory>;
    using Builder = std::function<IntrusivePtr<rt::Ref>()>;

    Factory();

    std::map<std::string, Builder> builders_;
};
