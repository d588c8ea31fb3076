#pragma once

namespace rt {

// A blend factor in the usual graphics sense: what the incoming (source) or
// already drawn (destination) colour is multiplied by before the two are added.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

// How a sprite's pixels are combined with what lies under them. Textures are
// kept with straight (not premultiplied) alpha, so `normal` is what a plain
// picture wants. `premultiplied` names the pair a premultiplied picture would
// need; our pictures never are, so it draws as `normal` and looks the way the
// layout meant it to.
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;
};

inline constexpr BlendFunc kBlendNormal{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc kBlendPremultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendDisable{BlendFactor::One, BlendFactor::Zero};

}  // namespace rt
