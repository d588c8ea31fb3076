#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Fields of an application/x-www-form-urlencoded body, in order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// name=value&name=value with every value percent-encoded; names go as they
// are (they are the program's own).
std::string formText(const FormFields& fields);

// The same text with the values of `secretNames` replaced by "***", for logs.
std::string maskedFormText(const FormFields& fields,
                           const std::vector<std::string_view>& secretNames);

std::string percentEncoded(std::string_view value);
