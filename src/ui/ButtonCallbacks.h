#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "ui/NodeExt.h"

// How a layer answers get_callback_by_description from a table: the
// callback of the entry named `description`, or an empty one.

// A table of the owner's member functions taking the sender.
template <class Owner>
using MemberCallback = void (Owner::*)(rt::Ref*);

template <class Owner>
ButtonCallback callbackFromMembers(
    Owner* owner, const std::string& description,
    std::initializer_list<std::pair<std::string_view, MemberCallback<Owner>>> table) {
    for (const auto& entry : table) {
        if (description != entry.first) continue;
        const MemberCallback<Owner> member = entry.second;
        return [owner, member](rt::Ref* sender) { (owner->*member)(sender); };
    }
    return {};
}

// A table of actions that do not need the sender.
inline ButtonCallback callbackFromActions(
    const std::string& description,
    std::initializer_list<std::pair<std::string_view, std::function<void()>>> table) {
    for (const auto& entry : table) {
        if (description != entry.first) continue;
        return [action = entry.second](rt::Ref*) { action(); };
    }
    return {};
}
