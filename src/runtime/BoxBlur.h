#pragma once

struct SDL_Surface;

namespace rt {

// Blurs a 32-bit surface in place with `passes` box filters of the given
// radius (three passes come close to a Gaussian; the radius is at most 128). Each channel is
// filtered alone; edges repeat their outermost pixel. Radius 0 leaves it unchanged.
void boxBlur(SDL_Surface* surface, int radius, int passes = 3);

}  // namespace rt
