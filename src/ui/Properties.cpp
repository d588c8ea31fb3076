#include "ui/Properties.h"

#include <unordered_map>

namespace property {

Number byName(const std::string& name) {
    static const std::unordered_map<std::string, Number> table = {
        {"type", kType},
        {"pos", kPos},
        {"x", kX},
        {"y", kY},
        {"scale", kScale},
        {"rotation", kRotation},
        {"strech", kStrech},
        {"size", kSize},
        {"visible", kVisible},
        {"z", kZ},
        {"globalzorder", kGlobalZOrder},
        {"center", kCenter},
        {"tag", kTag},
        {"cascadecolor", kCascadeColor},
        {"cascadeopacity", kCascadeOpacity},
        {"name", kName},
        {"image", kImage},
        {"blending", kBlending},
        {"opacity", kOpacity},
        {"color", kColor},
        {"animation", kAnimation},
        {"imageN", kImageNormal},
        {"imageS", kImageSelected},
        {"imageD", kImageDisabled},
        {"text", kText},
        {"font", kFont},
        {"fontttf", kFontTtf},
        {"fontsize", kFontSize},
        {"textwidth", kTextWidth},
        {"textalign", kTextAlign},
        {"enableshadow", kEnableShadow},
        {"disableshadow", kDisableShadow},
        {"enableoutline", kEnableOutline},
        {"disableoutline", kDisableOutline},
        {"enableglow", kEnableGlow},
        {"disableglow", kDisableGlow},
        {"callback", kCallback},
        {"enabled", kEnabled},
        {"scale_effect", kScaleEffect},
        {"sound", kSound},
        {"path", kPath},
        {"template", kTemplate},
        {"cols", kCols},
        {"alignstartpos", kAlignStartPos},
        {"gridsize", kGridSize},
        {"scissorrect", kScissorRect},
        {"scissorenabled", kScissorEnabled},
        {"scrollenabled", kScrollEnabled},
        {"allowscrollbyx", kAllowScrollByX},
        {"allowscrollbyy", kAllowScrollByY},
        {"progresstype", kProgressType},
        {"percent", kPercent},
        {"midpoint", kMidpoint},
        {"barchangerate", kBarChangeRate},
        {"useblur", kUseBlur},
        {"maxlines", kMaxLines},
        {"hostfeature", kHostFeature},
    };
    const auto it = table.find(name);
    return it == table.end() ? kUnknown : it->second;
}

}  // namespace property
