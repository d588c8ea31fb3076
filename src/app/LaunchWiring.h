#pragma once

#include <string>
#include <vector>

class Config;

// The host services connected while the game starts; none reports back.

// When the application object is made: this device joins the advertising
// test devices (the host has usually not reported its id yet).
void wireDeviceAsTestDevice();
// Layout buttons of features the host lacks stay hidden (ui/HostFeatures.h).
void wireHostFeatures();
// The store's answers go to the gold shop's crediting; purchases are on
// as the configuration says.
void wireStorePurchases();
// The advertising services: statistics and offer wall first, then those the
// configuration names.
void wireAdvertising(const Config& config);
// The store products whose details are fetched once the first scene runs,
// in the order they are asked for.
std::vector<std::string> launchProductIds(const Config& config);
void requestLaunchDetails(const Config& config);
