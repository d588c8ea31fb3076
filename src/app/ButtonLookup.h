#pragma once

#include <string>

class mlMenuItem;
namespace rt {
class Node;
}

// The visible, enabled button under `root` whose callback description is
// `description`, the top-most one first; null when there is none. Scripted
// runs and the page's test hook press buttons by what they do.
mlMenuItem* findButton(rt::Node* root, const std::string& description);
