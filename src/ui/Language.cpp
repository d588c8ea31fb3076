#include "ui/Language.h"

#include <cstdlib>
#include <pugixml.hpp>

#include "runtime/Log.h"
#include "ui/LogOnce.h"
#include "ui/ValueText.h"
#include "ui/XmlFile.h"

namespace {

constexpr const char* kLanguagesFile = "lang/lang.xml";
constexpr const char* kKeysShown = "its texts show as their keys";

// A property-list value as text: strings as they are, numbers and booleans
// in their written form.
std::string plistValueText(const pugi::xml_node& value) {
    const std::string kind = value.name();
    if (kind == "true" || kind == "false") return kind;
    return value.text().as_string();
}

// The top-level dictionary of a property-list file: <key> elements each
// followed by their value element.
std::map<std::string, std::string> readDictionary(const std::string& file) {
    std::map<std::string, std::string> strings;
    pugi::xml_document doc;
    if (!readXmlFile(doc, file, "language pack", kKeysShown)) return strings;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value || std::string(value.name()) == "key") continue;
        strings.emplace(key.text().as_string(), plistValueText(value));
    }
    if (strings.empty())
        log_once("language pack: %s holds no texts (no <plist><dict> of keys); %s", file.c_str(),
                 kKeysShown);
    return strings;
}

// The code a device language is filed under in "lang/lang.xml"; empty for a
// language the game does not ship.
std::string packCodeFor(const std::string& device) {
    static const std::map<std::string, std::string> codes = {
        {"en", "en"}, {"zh", "zh"}, {"de", "de"}, {"ru", "ru"},
        {"ko", "kr"}, {"ja", "ja"}, {"ar", "ar"}, {"pl", "pl"},
    };
    const auto it = codes.find(device);
    return it == codes.end() ? std::string() : it->second;
}

}  // namespace

void Language::load() {
    packs_.clear();
    current_.reset();
    code_.clear();

    pugi::xml_document doc;
    const bool listed =
        readXmlFile(doc, kLanguagesFile, "languages", "no language pack is used; texts show empty");
    const pugi::xml_node languages = doc.document_element().child("languages");
    for (const pugi::xml_node& entry : languages.children()) {
        const pugi::xml_attribute file = entry.first_attribute();
        if (!file || packs_.count(file.name())) continue;
        auto pack = std::make_shared<Pack>();
        pack->strings = readDictionary(file.value());
        pack->onlySystemFont = strToBool(entry.attribute("onlysystemfont").as_string());
        pack->systemFont = entry.attribute("systemfont").as_string();
        packs_.emplace(file.name(), std::move(pack));
    }

    const std::string forced = languages.attribute("forced").as_string();
    const std::string device = packCodeFor(deviceLanguage());
    if (!forced.empty())
        set(forced);
    else
        set(device.empty() ? languages.attribute("default").as_string() : device);
    if (listed && !current_)
        log_once("languages: %s lists no pack for \"%s\"; texts show empty", kLanguagesFile,
                 code_.c_str());
    rt::log("当前选择的语言为: %s", code_.c_str());
}

void Language::set(const std::string& code) {
    code_ = code;
    const auto it = packs_.find(code);
    if (it != packs_.end()) current_ = it->second;
}

std::string Language::string(const std::string& text) const {
    // The search goes on after each inserted translation, so a translation
    // holding '#' marks itself cannot make the replacement run forever.
    std::string working = text;
    size_t from = 0;
    for (;;) {
        const size_t open = working.find('#', from);
        if (open == std::string::npos) break;
        const size_t close = working.find('#', open + 1);
        if (close == std::string::npos) break;
        const std::string piece = string(working.substr(open + 1, close - open - 1));
        working.replace(open, close - open + 1, piece);
        from = open + piece.size();
    }
    if (!current_) return {};
    const auto it = current_->strings.find(text);
    return it == current_->strings.end() ? working : it->second;
}

std::string Language::stringOr(const std::string& key, const std::string& fallback) const {
    const std::string translated = string(key);
    return translated.empty() || translated == key ? fallback : translated;
}

bool Language::useOnlySystemFont() const {
    return current_ && current_->onlySystemFont;
}

std::string Language::getUsingSystemFontDefault() const {
    return current_ ? current_->systemFont : std::string();
}

std::string Language::deviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            const std::string locale = value;
            const std::string language = locale.substr(0, locale.find_first_of("_.@"));
            // The C locale in any encoding (C, C.UTF-8, POSIX) names no language.
            if (language == "C" || language == "POSIX") return "en";
            return language;
        }
    }
    return "en";
}
