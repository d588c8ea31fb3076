// Readers of packaged resource files: layouts, language packs and sprite
// sheets. The input becomes files of the sandbox so that the readers load
// them the way the game does, by resource name.

#include <SDL.h>

#include <pugixml.hpp>
#include <string>

#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "runtime/SpriteFrameCache.h"
#include "runtime/Texture.h"
#include "ui/Language.h"
#include "ui/NodeExt.h"
#include "ui/ParamCollection.h"
#include "ui/xmlLoader.h"

namespace fuzz {

namespace {

// Parts after the first one become the files "1.xml", "2.xml" ... that a
// layout may name as templates or included files.
void writeSideFiles(const std::vector<std::string>& parts, const char* extension) {
    const Sandbox& sandbox = Sandbox::shared();
    sandbox.clear();
    for (size_t i = 1; i < parts.size(); ++i)
        sandbox.write(std::to_string(i) + extension, parts[i]);
}

}  // namespace

void xmlLayout(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = splitAtNul(data, size);
    writeSideFiles(parts, ".xml");
    Sandbox::shared().write("0.xml", parts.front());

    const IntrusivePtr<NodeExt_> screen(NodeExt_::create());
    screen->load("0.xml");

    pugi::xml_document document;
    if (!document.load_buffer(parts.front().data(), parts.front().size())) return;
    ParamCollection collection;
    xmlLoader::load_paramcollection(collection, document.document_element());
    (void)xmlLoader::load_node(document.document_element());
}

// lang/lang.xml NUL lang/1.plist NUL lang/2.plist ...; the language list
// names the packs it wants.
void languagePack(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = splitAtNul(data, size);
    const Sandbox& sandbox = Sandbox::shared();
    sandbox.clear();
    sandbox.write("lang/lang.xml", parts.front());
    for (size_t i = 1; i < parts.size(); ++i)
        sandbox.write("lang/" + std::to_string(i) + ".plist", parts[i]);

    Language& language = Language::shared();
    language.load();
    for (const char* code : {"1", "2", "en"}) {
        language.set(code);
        (void)language.string("title");
        (void)language.string("#title# and #");
        (void)language.useOnlySystemFont();
        (void)language.getUsingSystemFontDefault();
    }
}

// The sheet is read twice: against a blank texture of its own, and with the
// texture its metadata names (which the sandbox does not have).
void spriteSheet(const uint8_t* data, size_t size) {
    const Sandbox& sandbox = Sandbox::shared();
    sandbox.clear();
    sandbox.write("sheet.plist", std::string_view(reinterpret_cast<const char*>(data), size));

    static const rt::RefPtr<rt::Texture> texture = rt::Texture::fromSurface(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    {
        rt::SpriteFrameCache cache;
        (void)cache.addSpriteFramesWithFile("sheet.plist", texture.get());
        (void)cache.getSpriteFrameByName("a.png");
    }
    rt::SpriteFrameCache cache;
    (void)cache.addSpriteFramesWithFile("sheet.plist");
}

}  // namespace fuzz
