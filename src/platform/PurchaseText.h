#pragma once

#include <map>
#include <string>
#include <string_view>

namespace inapp {

// The host's purchase result text: pairs name:value separated by ','; a
// byte 0x01 in a value stands for ','. Entries with an empty name are
// skipped and a later entry replaces an earlier one. The text comes from
// outside, so nothing in it is expanded or interpreted beyond this.
using PurchaseFields = std::map<std::string, std::string>;
PurchaseFields parsePurchaseFields(std::string_view text);

// The fields written back as name:value,name:value for the log.
std::string purchaseFieldsToText(const PurchaseFields& fields);

}  // namespace inapp
