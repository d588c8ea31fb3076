#include "online/RapidJsonNode.h"

#include <cmath>
#include <cstdint>

#include "ui/ValueText.h"

RapidJsonNode::RapidJsonNode(const std::string& text)
    : document_(std::make_shared<rapidjson::Document>()) {
    document_->SetObject();
    value_ = document_.get();
    parse(text);
}

RapidJsonNode::RapidJsonNode(std::shared_ptr<rapidjson::Document> document, rapidjson::Value* value)
    : document_(std::move(document)), value_(value) {}

bool RapidJsonNode::parse(const std::string& text) {
    if (!document_ || value_ != document_.get() || text.empty() || text == "null") return false;
    // Answers come from outside: the iterative parser accepts the same JSON
    // as the default one, but deep nesting cannot exhaust the stack.
    // The parser stops at a NUL byte as if the text ended there: what
    // follows it would pass unseen.
    if (text.find('\0') != std::string::npos) return false;
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (parsed.HasParseError()) return false;
    document_->Swap(parsed);
    return true;
}

const rapidjson::Value* RapidJsonNode::member(const std::string& key) const {
    if (!value_ || !value_->IsObject()) return nullptr;
    // Through a const object: the library's comparison of non-const member
    // iterators is ambiguous in C++20.
    const rapidjson::Value& object = *value_;
    const auto found = object.FindMember(rapidjson::StringRef(key.data(), key.size()));
    return found == object.MemberEnd() ? nullptr : &found->value;
}

RapidJsonNode RapidJsonNode::node(const std::string& key) const {
    if (!value_ || !value_->IsObject()) return *this;
    return {document_, const_cast<rapidjson::Value*>(member(key))};
}

bool RapidJsonNode::contain(const std::string& key) const {
    return member(key) != nullptr;
}

size_t RapidJsonNode::size() const {
    if (!value_) return 0;
    if (value_->IsObject()) return value_->MemberCount();
    if (value_->IsArray()) return value_->Size();
    return 0;
}

template <>
std::string RapidJsonNode::get<std::string>(const std::string& key) const {
    const rapidjson::Value* found = member(key);
    return found && found->IsString() ? std::string(found->GetString(), found->GetStringLength())
                                      : std::string();
}

bool RapidJsonNode::isWhole() const {
    if (!isNumber()) return false;
    if (value_->IsInt64() || value_->IsUint64()) return true;
    const double number = value_->GetDouble();
    return std::isfinite(number) && std::trunc(number) == number;
}

template <>
int32_t RapidJsonNode::get<int32_t>(const std::string& key) const {
    const rapidjson::Value* found = member(key);
    if (!found) return 0;
    if (found->IsInt()) return found->GetInt();
    if (found->IsNumber()) {
        // Out-of-range numbers clamp rather than overflow.
        const double number = found->GetDouble();
        if (number >= 2147483647.0) return INT32_MAX;
        if (number <= -2147483648.0) return INT32_MIN;
        return static_cast<int32_t>(number);
    }
    return 0;
}

template <>
uint32_t RapidJsonNode::get<uint32_t>(const std::string& key) const {
    const rapidjson::Value* found = member(key);
    if (!found) return 0;
    if (found->IsUint()) return found->GetUint();
    if (found->IsNumber()) {
        const double number = found->GetDouble();
        if (number <= 0) return 0;
        return number >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(number);
    }
    return 0;
}

template <>
float RapidJsonNode::get<float>(const std::string& key) const {
    const rapidjson::Value* found = member(key);
    return found && found->IsNumber() ? static_cast<float>(found->GetDouble()) : 0.0f;
}

template <>
bool RapidJsonNode::get<bool>(const std::string& key) const {
    return strToBool(get<std::string>(key));
}
