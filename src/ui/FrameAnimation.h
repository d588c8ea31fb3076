#pragma once

#include <string>
#include <vector>

#include "runtime/Animation.h"

// The frame names of a specification: an optional "folder:" prefix, then
// "frames:" names or "indexes:" a pattern and numbers or ranges a:b.
std::vector<std::string> animationFrameNames(const std::string& specification);

// An animation of the specification's frames sharing `duration`, played
// once; null when none of its frames exists. The animation is built once per
// specification text and shared by every later description of that text.
rt::Animate* frameAnimation(float duration, const std::string& specification);
