#pragma once

#include <string>
#include <string_view>

namespace rt {

// Which of SDL's renderers the desktop window draws with.
//
// Software GL (llvmpipe and its kin, as on a virtual display or a machine
// without a GPU) maps some 60 MB of compiler and driver, keeps copies of
// every texture and needs a full frame of rasterising per present; SDL's
// own software renderer draws the same pictures (the headless shots are
// drawn by it) with a third of the memory and half the CPU. A GPU keeps
// the accelerated renderer.
enum class RendererKind { Accelerated, Software };

// What is known before any renderer exists.
struct RendererFacts {
    std::string videoDriver;       // SDL's current video driver ("x11", "wayland", ...)
    bool userChoseDriver = false;  // SDL_RENDER_DRIVER is set: SDL picks as told
    bool hasGpuDevice = false;     // a GPU device node is there
};

// The renderer to ask for first. Only the Linux window systems are judged
// (elsewhere a GPU device is not seen as a file, and the page has its own
// canvas); a user's SDL_RENDER_DRIVER always wins.
RendererKind chooseRenderer(const RendererFacts& facts);

// True when the GL renderer string names a rasteriser that runs on the CPU.
bool isSoftwareRasteriser(std::string_view glRenderer);

// Whether this machine shows a GPU device node (DRM render or card nodes,
// NVIDIA's control node).
bool hasGpuDevice();

}  // namespace rt
