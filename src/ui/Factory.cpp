#include "ui/Factory.h"

#include "runtime/Layer.h"
#include "runtime/Menu.h"
#include "runtime/Node.h"
#include "runtime/ProgressTimer.h"
#include "runtime/Sprite.h"
#include "ui/Events.h"
#include "ui/LayerExt.h"
#include "ui/NodeExt.h"
#include "ui/ScrollMenu.h"
#include "ui/Text.h"
#include "ui/mlMenuItem.h"

namespace {

template <class T>
IntrusivePtr<rt::Ref> make() {
    return IntrusivePtr<rt::Ref>(T::create());
}

}  // namespace

Factory::Factory() {
    builders_ = {
        {"node", make<rt::Node>},
        {"sprite", [] { return IntrusivePtr<rt::Ref>(rt::Sprite::create()); }},
        {"bmlabel", make<Text>},
        {"label", make<Text>},
        {"menu", [] { return IntrusivePtr<rt::Ref>(rt::Menu::create()); }},
        {"scrollmenu", [] { return IntrusivePtr<rt::Ref>(ScrollMenu::create()); }},
        {"menuitem", [] { return IntrusivePtr<rt::Ref>(mlMenuItem::create()); }},
        {"layer", make<rt::Layer>},
        {"layerext", make<LayerExt>},
        {"nodeext", make<NodeExt_>},
        {"progresstimer", [] { return IntrusivePtr<rt::Ref>(rt::ProgressTimer::create()); }},
        {"action", make<EventAction>},
        {"runaction", make<EventRunAction>},
        {"stopaction", make<EventStopAction>},
        {"stopallaction", make<EventStopAllAction>},
        {"runevent", make<EventRunEvent>},
        {"setproperty", make<EventSetProperty>},
        {"playsound", make<EventPlaySound>},
        {"createnode", make<EventCreateNode>},
    };
}

IntrusivePtr<rt::Ref> Factory::build(const std::string& name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? IntrusivePtr<rt::Ref>() : it->second();
}
