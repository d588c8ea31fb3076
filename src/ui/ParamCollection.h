#pragma once

#include <map>
#include <string>

// Named parameters, ordered by name, written as name:value,name:value. A value
// cannot hold a ',' directly; the byte 0x01 stands for one. Every value goes
// through macro substitution when stored.
class ParamCollection : public std::map<std::string, std::string> {
public:
    ParamCollection() = default;
    explicit ParamCollection(const std::string& text);

    // Adds the entries of `text`; a repeated name takes the later value.
    void parse(const std::string& text);

    // Adds `name`, or replaces its value only when `replace` is set.
    void set(const std::string& name, const std::string& value, bool replace = true);
    std::string get(const std::string& name, const std::string& fallback = {}) const;
    bool isExist(const std::string& name) const { return find(name) != end(); }
};
