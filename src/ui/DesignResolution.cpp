#include "runtime/Director.h"
#include "ui/ValueText.h"

rt::Size designResolutionSize() {
    return rt::director().designSize();
}
