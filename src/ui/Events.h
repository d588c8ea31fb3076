#pragma once

#include <string>

#include "runtime/Geometry.h"
#include "runtime/Node.h"
#include "ui/EventBase.h"

// "action" (with "state" "run" or "stop"), "runaction", "stopaction": runs a
// copy of a named action of the context on the target, or stops every
// running copy of it.
class EventAction : public EventBase {
public:
    static EventAction* create() { return new EventAction({}); }
    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override;

protected:
    explicit EventAction(std::string state) : state_(std::move(state)) {}

private:
    std::string actionName_;
    std::string state_;
};

class EventRunAction : public EventAction {
public:
    static EventRunAction* create() { return new EventRunAction; }

private:
    EventRunAction() : EventAction("run") {}
};

class EventStopAction : public EventAction {
public:
    static EventStopAction* create() { return new EventStopAction; }

private:
    EventStopAction() : EventAction("stop") {}
};

// "stopallaction": stops every action of the target.
class EventStopAllAction : public EventAction {
public:
    static EventStopAllAction* create() { return new EventStopAllAction; }
    void execute(NodeExt* context) override;

private:
    EventStopAllAction() : EventAction("stop") {}
};

// "runevent": runs another event of the context itself.
class EventRunEvent : public EventBase {
public:
    static EventRunEvent* create() { return new EventRunEvent; }
    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override;

private:
    EventRunEvent() = default;
    std::string eventName_;
};

// "setproperty": sets a layout property on the target.
class EventSetProperty : public EventBase {
public:
    static EventSetProperty* create() { return new EventSetProperty; }
    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override;

private:
    EventSetProperty() = default;
    std::string propertyName_;
    int propertyNumber_ = 0;
    std::string value_;
};

// "playsound": an effect, at once or after "predelay" seconds; a looped one
// stops after "duration" seconds. A run while its timer is pending adds
// nothing.
class EventPlaySound : public EventBase {
public:
    static EventPlaySound* create() { return new EventPlaySound; }
    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override;

private:
    EventPlaySound() = default;
    void play();
    void stop();
    std::string timerKey(const char* what) const;

    std::string sound_;
    bool looped_ = false;
    float predelay_ = 0;
    float duration_ = 0;
    float pan_ = 0;
    int soundId_ = -1;
};

// "createnode": attaches a node (built once from the element's "node" child,
// or from its "path" file at each run) to the target.
class EventCreateNode : public EventBase {
public:
    static EventCreateNode* create() { return new EventCreateNode; }
    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override;
    void loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;

private:
    EventCreateNode() = default;

    rt::Vec2 offset_;
    int additionalZOrder_ = 0;
    int positionMethod_ = 0;
    IntrusivePtr<rt::Node> node_;
    std::string path_;
};
