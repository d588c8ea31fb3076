#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/Singlton.h"

// The string tables of the shipped languages and the one in use. A text that
// is a key of the current table shows its translation; pieces of a text
// between two '#' marks are translated one by one.
class Language : public Singlton<Language> {
public:
    struct Pack {
        std::map<std::string, std::string> strings;
        bool onlySystemFont = false;
        std::string systemFont;
    };

    // Reads "lang/lang.xml" and its packs again and chooses the language.
    void load();
    // Switches to `code`; an unknown code keeps the pack in use.
    void set(const std::string& code);
    // The translation of `text`; empty while no pack is in use.
    std::string string(const std::string& text) const;
    // The translation of `key`, or `fallback` when the language in use has
    // none (no pack, or a pack without the key).
    std::string stringOr(const std::string& key, const std::string& fallback) const;

    bool useOnlySystemFont() const;
    std::string getUsingSystemFontDefault() const;
    const std::string& currentCode() const { return code_; }

    // The platform's language as a two-letter code ("en", "zh", "ko" ...);
    // on the desktop taken from the user's locale.
    static std::string deviceLanguage();

private:
    friend class Singlton<Language>;
    Language() { load(); }

    std::map<std::string, std::shared_ptr<Pack>> packs_;
    std::shared_ptr<Pack> current_;
    std::string code_;
};
