#pragma once

#include <string>

namespace platform {

// What the host says of a button's feature ("video", "moreGames", "share"):
// false only when it reports that it lacks it. A host that does not answer
// the question (a phone's host) keeps every button.
bool hostReportsFeature(const std::string& feature);

}  // namespace platform
