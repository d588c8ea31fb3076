#include "ui/RunningScene.h"

#include "runtime/Director.h"
#include "runtime/Scene.h"

rt::Node* runningScene() {
    return rt::director().runningScene();
}
