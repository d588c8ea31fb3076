#include "ui/EventBase.h"

#include <vector>

#include "ui/Factory.h"
#include "ui/NodeExt.h"
#include "ui/ValueText.h"

IntrusivePtr<EventBase> EventBase::create(const std::string& tag) {
    return Factory::shared().build<EventBase>(tag);
}

void EventBase::setParam(const std::string& name, const std::string& value) {
    if (name == "target") {
        targetPath_ = value;
    } else if (name == "targettags") {
        std::vector<std::string> pieces;
        split(pieces, value, ',');
        targetTags_.clear();
        for (const std::string& piece : pieces) targetTags_.push_back(strToInt(piece));
    }
}

std::string EventBase::baseParam(const std::string& name) const {
    if (name == "target") return targetPath_;
    if (name == "targettags") {
        std::string text;
        for (int tag : targetTags_) text += (text.empty() ? "" : ",") + intToStr(tag);
        return text;
    }
    return {};
}

void EventBase::loadXmlEntity(const std::string&, const pugi::xml_node&) {}

rt::Node* EventBase::getTarget(NodeExt* context) const {
    if (!context) return nullptr;
    if (!targetTags_.empty()) return context->getChildByPath(targetTags_);
    if (!targetPath_.empty()) return context->getChildByPath(targetPath_);
    return context->as_node_pointer();
}
