#include "screens/ScreenLinks.h"

#include "runtime/Log.h"

namespace {

IntrusivePtr<LayerExt> notAvailable(const char* line) {
    rt::log("%s", line);
    return nullptr;
}

}  // namespace

IntrusivePtr<LayerExt> makeItemShop() { return notAvailable("shop not available"); }

IntrusivePtr<LayerExt> makeScoreShop() { return notAvailable("shop not available"); }

IntrusivePtr<LayerExt> makeGoldShop() { return notAvailable("shop not available"); }

IntrusivePtr<LayerExt> makeUserGifts() { return notAvailable("gift dialog not available"); }
