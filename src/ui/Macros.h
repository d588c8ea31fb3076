#pragma once

#include <map>
#include <string>

// The layout text macros: ##name## anywhere in a layout value, parameter or
// action description stands for the text registered under name.
namespace xmlLoader::macros {

using Map = std::map<std::string, std::string>;

// The empty set, for loads that bring no macros of their own.
extern const Map none;

void set(const std::string& name, const std::string& text);
// The text of the macro, or the name itself when there is none.
std::string get(const std::string& name);
void erase(const std::string& name);

// Replaces every ##name## reference, repeatedly, so that macro texts may hold
// references themselves. A macro that reaches itself again (directly or
// through others) is left unexpanded with a log line instead of recursing
// without end.
std::string parse(const std::string& text);

}  // namespace xmlLoader::macros
