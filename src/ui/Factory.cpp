#include "ui/Factory.h"

Factory::Factory() {}

IntrusivePtr<rt::Ref> Factory::build(const std::string& name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? IntrusivePtr<rt::Ref>() : it->second();
}
