#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>

// A handle on a JSON value inside a shared document. The handle made from a
// text holds the document's root; handles reached from it (members) share
// the document, so they stay valid as long as the root is not parsed again.
// A handle may stand for nothing (a missing member), which reads as false
// and as empty values.
class RapidJsonNode {
public:
    // An empty object, then `text` parsed into it (see parse).
    explicit RapidJsonNode(const std::string& text = {});

    // Replaces the root with the parsed `text`; empty, "null" or malformed
    // text leaves the root as it was, and so does a handle that does not own
    // its document. False when the text was not taken.
    bool parse(const std::string& text);

    explicit operator bool() const { return value_ && !value_->IsNull(); }
    bool operator!() const { return !static_cast<bool>(*this); }
    bool isNumber() const { return value_ && value_->IsNumber(); }
    // A whole number written without fraction or exponent, within int32.
    bool isInt() const { return value_ && value_->IsInt(); }
    // A number without a fractional part, however it is written (7, 7.0,
    // 7e0) and whatever its size.
    bool isWhole() const;

    // The member `key`; nothing when this object lacks it; this same value
    // when this is not an object.
    RapidJsonNode node(const std::string& key) const;
    bool contain(const std::string& key) const;
    // Members of an object or elements of an array, else 0.
    size_t size() const;

    // The member `key` as std::string, int32_t, uint32_t, float or bool;
    // empty, 0 or false when it is missing or of another kind. A bool is
    // read from a string member by the usual boolean text forms.
    template <class T>
    T get(const std::string& key) const;

private:
    RapidJsonNode(std::shared_ptr<rapidjson::Document> document, rapidjson::Value* value);
    const rapidjson::Value* member(const std::string& key) const;

    std::shared_ptr<rapidjson::Document> document_;
    rapidjson::Value* value_ = nullptr;
};

template <>
std::string RapidJsonNode::get<std::string>(const std::string& key) const;
template <>
int32_t RapidJsonNode::get<int32_t>(const std::string& key) const;
template <>
uint32_t RapidJsonNode::get<uint32_t>(const std::string& key) const;
template <>
float RapidJsonNode::get<float>(const std::string& key) const;
template <>
bool RapidJsonNode::get<bool>(const std::string& key) const;
