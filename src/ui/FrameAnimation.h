#pragma once

#include <string>
#include <vector>

#include "runtime/Animation.h"

// The frame names of a frame list: an optional "folder:" prefix, then
// "frames:" names or "indexes:" a pattern and numbers or ranges a:b.
std::vector<std::string> animationFrameNames(const std::string& frameList);

// An animation of the list's frames sharing `duration`, played
// once; null when none of its frames exists. The animation is built once per
// frame-list text and shared by every later description of that text.
rt::Animate* frameAnimation(float duration, const std::string& frameList);
