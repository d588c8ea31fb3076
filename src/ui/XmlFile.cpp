#include "ui/XmlFile.h"

#include "runtime/Files.h"
#include "ui/LogOnce.h"

bool readXmlFile(pugi::xml_document& doc, const std::string& path, const char* kind,
                 const char* outcome) {
    const auto bytes = rt::files().readBytes(path);
    if (!bytes) {
        log_once("%s: no file called %s; %s", kind, path.c_str(), outcome);
        return false;
    }
    if (bytes->empty()) {
        log_once("%s: %s is empty; %s", kind, path.c_str(), outcome);
        return false;
    }
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes->data(), bytes->size());
    if (!parsed) {
        log_once("%s: %s cannot be read (%s at offset %td); %s", kind, path.c_str(),
                 parsed.description(), parsed.offset, outcome);
        return false;
    }
    return true;
}
