// What a screen pays when it opens: building its node tree from a layout,
// and turning its action descriptions into actions.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "ui/NodeExt.h"
#include "ui/xmlLoader.h"

namespace {

// A shop-sized screen: a panel with `buttons` buttons, each with a label,
// parameters and an "activated" event, and a named appearance animation.
std::string screenLayout(int buttons) {
    std::string xml =
        R"(<node><actions><action name="show" value="Sequence[ScaleTo[0,0.8,0.8],)"
        R"(EaseOut[ScaleTo[0.3,1,1],2]]"/></actions>)"
        R"(<events><event name="appearance"><runaction action="show"/></event></events>)"
        R"(<children><node type="menu" name="menu"><children>)";
    for (int i = 0; i < buttons; ++i) {
        const std::string n = std::to_string(i);
        xml +=
            R"(<node type="menuitem" name="item)" + n + R"(" pos=")" + n + R"(0x100" text="Item )" +
            n +
            R"(" callback="close"><paramcollection><pathto_price value="normal/price"/>)"
            R"(</paramcollection><events><event name="activated"><setproperty property="visible")"
            R"( value="no"/></event></events></node>)";
    }
    return xml + "</children></node></children></node>";
}

void BM_LoadScreenLayout(benchmark::State& state) {
    pugi::xml_document doc;
    doc.load_string(screenLayout(static_cast<int>(state.range(0))).c_str());
    for (auto _ : state) {
        IntrusivePtr<NodeExt_> screen(NodeExt_::create());
        screen->load(doc.document_element());
        benchmark::DoNotOptimize(screen->childrenCount());
    }
    state.SetLabel(std::to_string(state.range(0)) + " buttons");
}
BENCHMARK(BM_LoadScreenLayout)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_ParseActionDescription(benchmark::State& state) {
    const std::string description =
        "Sequence[DelayTime[0.1..0.3],Spawn[FadeIn[0.2],EaseOut[MoveBy[0.4,0,-50..50],2]],"
        "RepeatForever[RotateBy[1,360]],Show[]]";
    for (auto _ : state) benchmark::DoNotOptimize(xmlLoader::load_action(description));
}
BENCHMARK(BM_ParseActionDescription);

}  // namespace
