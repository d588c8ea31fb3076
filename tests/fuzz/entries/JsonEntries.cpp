// The server's answers as the connector reads them: a JSON text, then its
// members looked up by the keys the answers use.

#include <array>
#include <string>

#include "FuzzEntries.h"
#include "online/RapidJsonNode.h"

namespace fuzz {

namespace {

constexpr std::array<const char*, 8> kKeys = {"result", "code", "data", "gifts",
                                              "items",  "id",   "time", "message"};

void readMembers(const RapidJsonNode& node, int depth) {
    (void)node.size();
    (void)node.isNumber();
    for (const char* key : kKeys) {
        (void)node.contain(key);
        (void)node.get<std::string>(key);
        (void)node.get<int32_t>(key);
        (void)node.get<uint32_t>(key);
        (void)node.get<float>(key);
        (void)node.get<bool>(key);
        if (depth > 0) readMembers(node.node(key), depth - 1);
    }
}

}  // namespace

void jsonNode(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RapidJsonNode root(text);
    readMembers(root, 2);
    RapidJsonNode member = root.node("data");
    (void)member.parse(text);  // a member owns no document and must refuse
    (void)root.parse(text);
    readMembers(root, 0);
}

}  // namespace fuzz
