#pragma once

#include "runtime/Node.h"

// The scene the director shows now, or null.
rt::Node* runningScene();
