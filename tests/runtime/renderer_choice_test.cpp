#include <gtest/gtest.h>

#include "runtime/RendererChoice.h"

namespace rt {
namespace {

TEST(RendererChoice, SoftwareOnlyOnALinuxWindowSystemWithoutAGpuAndWithoutTheUsersWord) {
    struct Case {
        RendererFacts facts;
        RendererKind expected;
    };
    const Case cases[] = {
        {{"x11", false, false}, RendererKind::Software},
        {{"wayland", false, false}, RendererKind::Software},
        {{"x11", false, true}, RendererKind::Accelerated},
        {{"wayland", false, true}, RendererKind::Accelerated},
        // SDL_RENDER_DRIVER set: SDL picks what the user named.
        {{"x11", true, false}, RendererKind::Accelerated},
        // No device files to judge by, or a canvas of its own.
        {{"windows", false, false}, RendererKind::Accelerated},
        {{"cocoa", false, false}, RendererKind::Accelerated},
        {{"emscripten", false, false}, RendererKind::Accelerated},
        {{"dummy", false, false}, RendererKind::Accelerated},
        {{"", false, false}, RendererKind::Accelerated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseRenderer(c.facts), c.expected)
            << c.facts.videoDriver << " user " << c.facts.userChoseDriver << " gpu "
            << c.facts.hasGpuDevice;
}

TEST(RendererChoice, CpuRasterisersAreKnownByTheirGlRendererString) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast",
                                 "Software Rasterizer", "LLVMPIPE"})
        EXPECT_TRUE(isSoftwareRasteriser(software)) << software;
    for (const char* gpu :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi)",
          "NVIDIA GeForce GTX 1060/PCIe/SSE2", "virgl", "Apple M1", ""})
        EXPECT_FALSE(isSoftwareRasteriser(gpu)) << gpu;
}

}  // namespace
}  // namespace rt
