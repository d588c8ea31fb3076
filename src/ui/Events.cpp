#include "ui/Events.h"

#include <pugixml.hpp>

#include "runtime/Action.h"
#include "runtime/Scheduler.h"
#include "ui/AudioEngine.h"
#include "ui/NodeExt.h"
#include "ui/Properties.h"
#include "ui/ValueText.h"
#include "ui/xmlLoader.h"

namespace {

// Copies of one named action carry its identity as their tag, so that every
// running copy can be stopped together.
int copyTagOf(const rt::Action& action) {
    return static_cast<int>(action.id());
}

}  // namespace

void EventAction::execute(NodeExt* context) {
    if (!context) return;
    const IntrusivePtr<rt::Action> action = context->getAction(actionName_);
    rt::Node* target = getTarget(context);
    if (!action || !target) return;
    if (state_ == "run") {
        IntrusivePtr<rt::Action> copy(action->clone());
        copy->setTag(copyTagOf(*action));
        target->runAction(copy.get());
    } else if (state_ == "stop") {
        target->stopAllActionsByTag(copyTagOf(*action));
    }
}

void EventAction::setParam(const std::string& name, const std::string& value) {
    if (name == "action") {
        actionName_ = value;
    } else if (name == "state") {
        state_ = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventAction::getParam(const std::string& name) const {
    if (name == "action") return actionName_;
    if (name == "state") return state_;
    return baseParam(name);
}

void EventStopAllAction::execute(NodeExt* context) {
    if (rt::Node* target = getTarget(context)) target->stopAllActions();
}

void EventRunEvent::execute(NodeExt* context) {
    if (context) context->runEvent(eventName_);
}

void EventRunEvent::setParam(const std::string& name, const std::string& value) {
    if (name == "event") {
        eventName_ = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventRunEvent::getParam(const std::string& name) const {
    return name == "event" ? eventName_ : baseParam(name);
}

void EventSetProperty::execute(NodeExt* context) {
    rt::Node* target = getTarget(context);
    if (!target) return;
    if (!xmlLoader::setProperty(target, propertyNumber_, value_))
        xmlLoader::setProperty(target, propertyName_, value_);
}

void EventSetProperty::setParam(const std::string& name, const std::string& value) {
    if (name == "property") {
        propertyName_ = value;
        propertyNumber_ = property::byName(value);
    } else if (name == "value") {
        value_ = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventSetProperty::getParam(const std::string& name) const {
    if (name == "property") return propertyName_;
    if (name == "value") return value_;
    return baseParam(name);
}

void EventPlaySound::execute(NodeExt*) {
    if (predelay_ == 0) {
        play();
        return;
    }
    const std::string key = timerKey("play");
    if (rt::scheduler().isScheduled(key, this)) return;
    IntrusivePtr<EventPlaySound> self(this);
    rt::scheduler().schedule([self](float) { self->play(); }, this, key, predelay_, 0, 0, false);
}

void EventPlaySound::play() {
    soundId_ = AudioEngine::shared().playEffect(sound_, looped_, pan_);
    if (!looped_) return;
    const std::string key = timerKey("stop");
    if (rt::scheduler().isScheduled(key, this)) return;
    IntrusivePtr<EventPlaySound> self(this);
    rt::scheduler().schedule([self](float) { self->stop(); }, this, key, duration_, 0, 0, false);
}

void EventPlaySound::stop() {
    AudioEngine::shared().stopEffect(soundId_);
}

std::string EventPlaySound::timerKey(const char* what) const {
    return std::string("EventPlaySound::") + what + std::to_string(id());
}

void EventPlaySound::setParam(const std::string& name, const std::string& value) {
    if (name == "sound") {
        sound_ = value;
    } else if (name == "looped") {
        looped_ = strToBool(value);
    } else if (name == "predelay") {
        predelay_ = strToFloat(value);
    } else if (name == "duration") {
        duration_ = strToFloat(value);
    } else if (name == "panoram") {
        pan_ = strToFloat(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventPlaySound::getParam(const std::string& name) const {
    if (name == "sound") return sound_;
    if (name == "looped") return boolToStr(looped_);
    if (name == "predelay") return floatToStr(predelay_);
    if (name == "duration") return floatToStr(duration_);
    if (name == "panoram") return floatToStr(pan_);
    return baseParam(name);
}

void EventCreateNode::execute(NodeExt* context) {
    rt::Node* target = getTarget(context);
    IntrusivePtr<rt::Node> node =
        node_ ? node_ : xmlLoader::load_node(path_, xmlLoader::macros::none);
    if (!node || node->parent() || !target) return;
    target->addChild(node.get());
    if (positionMethod_ == 0) {
        rt::Node* origin = context ? context->as_node_pointer() : nullptr;
        node->setPosition((origin ? origin->position() : rt::Vec2()) + offset_);
    }
    node->setLocalZOrder(static_cast<int>(additionalZOrder_ - node->positionY()));
}

void EventCreateNode::setParam(const std::string& name, const std::string& value) {
    if (name == "additionalzorder") {
        additionalZOrder_ = strToInt(value);
    } else if (name == "posinfo_offset") {
        offset_ = strToPoint(value);
    } else if (name == "posinfo_method") {
        positionMethod_ = strToInt(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventCreateNode::getParam(const std::string& name) const {
    if (name == "additionalzorder") return intToStr(additionalZOrder_);
    if (name == "posinfo_offset") return pointToStr(offset_);
    if (name == "posinfo_method") return intToStr(positionMethod_);
    return baseParam(name);
}

void EventCreateNode::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag == "node") {
        node_ = xmlLoader::load_node(element);
    } else if (tag == "path") {
        path_ = element.attribute("file").as_string();
    }
}
