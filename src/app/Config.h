#pragma once

#include <string>

#include "ui/ParamCollection.h"
#include "ui/Singlton.h"

// The text settings of the packaged "ini/config.xml", completed with the
// defaults at launch. Every value is also a layout macro of the same name.
class Config : public Singlton<Config> {
public:
    void onCreate() override;

    // The value of `key`, or "" when there is none.
    std::string get(const std::string& key) const;
    // Adds `key` only when it is absent: a value from the file wins.
    void setDefaultValue(const std::string& key, const std::string& value);

    // Reads a configuration file into the table: the root's children, then
    // the children of platforms/android over them. A missing or malformed
    // file adds nothing.
    void load(const std::string& path);

    const ParamCollection& values() const { return values_; }

private:
    ParamCollection values_;
};

// The platform whose overrides the configuration applies.
constexpr const char* kConfigPlatform = "android";
