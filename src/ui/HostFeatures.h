#pragma once

#include <functional>
#include <string>

// Whether the host has something behind a button (a rewarded video, other
// games, sharing). A layout node with hostfeature="NAME" is hidden where the
// host has nothing behind NAME, so no button does nothing when tapped.
using HostFeatureCheck = std::function<bool(const std::string& feature)>;

// Installed at launch; without one every feature counts as there.
void setHostFeatureCheck(HostFeatureCheck check);
bool hostHasFeature(const std::string& feature);
