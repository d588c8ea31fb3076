#pragma once

#include "ui/IntrusivePtr.h"
#include "ui/LayerExt.h"

// The layers the screens open from other parts of the game: the three shops
// and the gift-code dialog. Each returns a new, initialised layer ready to be
// pushed, or null when it cannot be built (its layout is missing).
IntrusivePtr<LayerExt> makeItemShop();
IntrusivePtr<LayerExt> makeScoreShop();
IntrusivePtr<LayerExt> makeGoldShop();
IntrusivePtr<LayerExt> makeUserGifts();
