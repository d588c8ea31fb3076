#include "screens/ScreenLinks.h"

#include "online/UserGifts.h"
#include "shops/ChessItemShop.h"
#include "shops/ChessScoreShop.h"
#include "shops/ChessShopLayer.h"

IntrusivePtr<LayerExt> makeItemShop() {
    return ChessItemShop::create();
}

IntrusivePtr<LayerExt> makeScoreShop() {
    return ChessScoreShop::create();
}

IntrusivePtr<LayerExt> makeGoldShop() {
    return ChessShopLayer::create();
}

IntrusivePtr<LayerExt> makeUserGifts() {
    return UserGifts::create();
}
