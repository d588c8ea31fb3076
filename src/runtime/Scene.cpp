#include "runtime/Scene.h"

#include "runtime/Director.h"

namespace rt {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(director().designSize());
}

}  // namespace rt
