#include "runtime/ThreadName.h"

#include <pthread.h>

#include <string>

namespace rt {

void nameThisThread(const char* name) {
#ifdef __EMSCRIPTEN__
    // The page's threads are web workers, which have no settable name.
    (void)name;
#else
    const std::string shortened = std::string(name).substr(0, 15);
    pthread_setname_np(pthread_self(), shortened.c_str());
#endif
}

}  // namespace rt
