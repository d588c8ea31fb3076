#include "runtime/Layer.h"

#include "runtime/Director.h"

namespace rt {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().designSize());
}

}  // namespace rt
