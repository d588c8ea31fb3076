#include "ui/RunningScene.h"

rt::Node* runningScene() {
    return nullptr;
}
