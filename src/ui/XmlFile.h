#pragma once

#include <pugixml.hpp>
#include <string>

// Reads the XML file `path` of the resources into `doc`. A missing, empty or
// malformed file gives false and one log line (once per file and problem)
// that names the `kind` of file, the file, its problem and what the player
// sees for it (`outcome`), so a damaged resource never fails silently.
bool readXmlFile(pugi::xml_document& doc, const std::string& path, const char* kind,
                 const char* outcome);
