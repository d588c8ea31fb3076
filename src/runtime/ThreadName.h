#pragma once

namespace rt {

// Names the calling thread as process listings and debuggers show it (at
// most 15 characters are kept), so every thread of ours can be told from
// the ones libraries start.
void nameThisThread(const char* name);

}  // namespace rt
