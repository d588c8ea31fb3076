#include "ui/xmlLoader.h"

#include <algorithm>
#include <pugixml.hpp>
#include <vector>

#include "ui/EventBase.h"
#include "ui/Factory.h"
#include "ui/LogOnce.h"
#include "ui/NodePath.h"
#include "ui/NodeProperties.h"
#include "ui/Properties.h"
#include "ui/XmlFile.h"

namespace xmlLoader {
namespace {

struct BookedDirectory {
    NodeExt* ext;
    IntrusivePtr<rt::Node> holder;  // keeps the node alive while it loads
};

std::vector<BookedDirectory>& directories() {
    static std::vector<BookedDirectory> stack;
    return stack;
}

// Layout files being applied through templates, to stop a template that
// includes itself (directly or through others) instead of recursing forever.
std::vector<std::string>& activeFiles() {
    static std::vector<std::string> files;
    return files;
}

class ActiveFile {
public:
    explicit ActiveFile(const std::string& path) : path_(path) {
        auto& files = activeFiles();
        cyclic_ = std::find(files.begin(), files.end(), path) != files.end();
        if (cyclic_) {
            log_once("layout [%s] includes itself, skipped", path.c_str());
        } else {
            files.push_back(path);
        }
    }
    ~ActiveFile() {
        if (!cyclic_) activeFiles().pop_back();
    }
    ActiveFile(const ActiveFile&) = delete;
    ActiveFile& operator=(const ActiveFile&) = delete;
    bool cyclic() const { return cyclic_; }

private:
    std::string path_;
    bool cyclic_ = false;
};

// Far deeper than any screen; keeps a runaway file from exhausting the stack.
constexpr int kMaxElementNesting = 256;

// How deep the elements of `root` nest, counted without recursion and
// given up past `bound`.
int nestingDepth(const pugi::xml_node& root, int bound) {
    int depth = 0;
    int deepest = 0;
    pugi::xml_node node = root;
    while (node) {
        if (node.first_child() && depth < bound + 1) {
            node = node.first_child();
            deepest = std::max(deepest, ++depth);
            continue;
        }
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return deepest;
}

// The document of a layout, template or parameter file; false, with one log
// line, when the file is missing, unreadable or nests too deeply to be one
// (a screen half built from it would be no better than none).
bool readDocument(pugi::xml_document& doc, const std::string& path) {
    if (!readXmlFile(doc, path, "layout", "what it describes is left out")) return false;
    if (nestingDepth(doc, kMaxElementNesting) <= kMaxElementNesting) return true;
    log_once("layout: %s nests deeper than %d elements; refused, what it describes is left out",
             path.c_str(), kMaxElementNesting);
    doc.reset();
    return false;
}

std::string attribute(const pugi::xml_node& element, const char* name) {
    return element.attribute(name).as_string();
}

void addChildOf(rt::Node* parent, rt::Node* child) {
    addLayoutChild(parent, child, child->localZOrder());
}

void loadChildren(rt::Node* node, const pugi::xml_node& children) {
    for (const pugi::xml_node& element : children.children("node")) {
        IntrusivePtr<rt::Node> child = getorbuild_node(node, element);
        if (!child) continue;
        load(child.get(), element);
        if (!child->parent()) addChildOf(node, child.get());
    }
}

void loadEntity(rt::Node* node, NodeExt* ext, const pugi::xml_node& element) {
    const std::string tag = element.name();
    if (tag == "children") {
        loadChildren(node, element);
    } else if (tag == "items" || tag == "children_nonscissor") {
        loadMenuEntity(node, tag, element);
    } else if (tag == "actions" || tag == "events") {
        if (!ext) return;
        if (tag == "actions") {
            ext->loadActions(element);
        } else {
            ext->loadEvents(element);
        }
    } else if (!ext || !ext->loadXmlEntity(tag, element)) {
        log_once("xml node will not reading. path=[%s]", element.path('/').c_str());
    }
}

void applyElement(rt::Node* node, const pugi::xml_node& element, bool withTemplate);

// Templates that include templates nest across files; the bound holds for
// the whole of it.
int elementNesting = 0;

void apply(rt::Node* node, const pugi::xml_node& element, bool withTemplate) {
    if (!node || !element) return;
    if (elementNesting >= kMaxElementNesting) {
        log_once("xml node nested too deeply, skipped. path=[%s]", element.path('/').c_str());
        return;
    }
    ++elementNesting;
    applyElement(node, element, withTemplate);
    --elementNesting;
}

void applyElement(rt::Node* node, const pugi::xml_node& element, bool withTemplate) {
    if (withTemplate) {
        const std::string templateFile = attribute(element, "template");
        if (!templateFile.empty()) load(node, templateFile);
    }
    NodeExt* ext = nodeExtOf(node);
    if (ext) bookDirectory(ext);
    for (const pugi::xml_attribute& attr : element.attributes())
        setProperty(node, attr.name(), attr.value());
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) loadEntity(node, ext, child);
    }
    if (ext) unbookDirectory(ext);
}

IntrusivePtr<rt::Node> buildByType(const std::string& type) {
    return Factory::shared().build<rt::Node>(type);
}

}  // namespace

void load(rt::Node* node, const std::string& path) {
    ActiveFile active(path);
    if (active.cyclic()) return;
    pugi::xml_document doc;
    if (readDocument(doc, path)) apply(node, doc.document_element(), true);
}

void load(rt::Node* node, const pugi::xml_node& element) {
    apply(node, element, true);
}

IntrusivePtr<rt::Node> load_node(const pugi::xml_node& element) {
    const std::string templateFile = macros::parse(attribute(element, "template"));
    IntrusivePtr<rt::Node> node = templateFile.empty() ? buildByType(attribute(element, "type"))
                                                       : load_node(templateFile, macros::none);
    apply(node.get(), element, false);
    return node;
}

IntrusivePtr<rt::Node> load_node(const std::string& path, const macros::Map& extra) {
    for (const auto& [name, text] : extra) macros::set(name, text);
    IntrusivePtr<rt::Node> node;
    {
        ActiveFile active(path);
        pugi::xml_document doc;
        if (!active.cyclic() && readDocument(doc, path)) node = load_node(doc.document_element());
    }
    for (const auto& entry : extra) macros::erase(entry.first);
    return node;
}

IntrusivePtr<rt::Node> getorbuild_node(rt::Node* parent, const pugi::xml_node& element) {
    const std::string type = attribute(element, "type");
    const std::string name = attribute(element, "name");
    const std::string path = attribute(element, "path");
    const std::string templateFile = macros::parse(attribute(element, "template"));

    IntrusivePtr<rt::Node> child;
    if (!templateFile.empty()) child = load_node(templateFile, macros::none);
    if (!child && !path.empty()) child = getNodeByPath(parent, path);
    if (!child && !name.empty() && parent) child = getChildNamed(parent, name);
    if (!child) child = buildByType(type);
    return child;
}

bool setProperty(rt::Node* node, const std::string& name, const std::string& value) {
    if (!node || name == "template") return false;
    if (setProperty(node, property::byName(name), value)) return true;
    NodeExt* ext = nodeExtOf(node);
    return ext && ext->setProperty(name, value);
}

bool setProperty(rt::Node* node, int number, const std::string& value) {
    if (!node) return false;
    const std::string text = macros::parse(value);
    NodeExt* ext = nodeExtOf(node);
    if (ext && ext->setProperty(number, text)) return true;
    const PropertyResult result = setNodeProperty(node, number, text);
    if (result == PropertyResult::unknown) {
        log_once("property with name[%d] not dispathed node by name[%s]", number,
                 node->name().c_str());
    }
    return result == PropertyResult::taken;
}

IntrusivePtr<rt::Action> load_action(const pugi::xml_node& element) {
    return load_action(std::string(element.attribute("value").as_string()));
}

IntrusivePtr<EventBase> load_event(const pugi::xml_node& element) {
    IntrusivePtr<EventBase> event = EventBase::create(element.name());
    if (!event) return event;
    for (const pugi::xml_attribute& attr : element.attributes())
        event->setParam(attr.name(), macros::parse(attr.value()));
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) event->loadXmlEntity(child.name(), child);
    }
    return event;
}

void load_paramcollection(ParamCollection& collection, const pugi::xml_node& element) {
    for (const pugi::xml_node& entry : element.children()) {
        if (entry.type() != pugi::node_element) continue;
        std::string name = attribute(entry, "name");
        if (name.empty()) name = entry.name();
        std::string value = attribute(entry, "value");
        if (value.empty()) value = entry.text().as_string();
        collection.set(name, value, true);
    }
}

void load_paramcollection(ParamCollection& collection, const std::string& path) {
    pugi::xml_document doc;
    if (readDocument(doc, path)) load_paramcollection(collection, doc.document_element());
}

void bookDirectory(NodeExt* ext) {
    directories().push_back({ext, ext->as_node_pointer()});
}

void unbookDirectory(NodeExt* ext) {
    auto& stack = directories();
    const auto it = std::find_if(stack.rbegin(), stack.rend(),
                                 [ext](const BookedDirectory& d) { return d.ext == ext; });
    if (it != stack.rend()) stack.erase(std::next(it).base());
}

ButtonCallback callbackByDescription(const std::string& description) {
    // A copy: a callback lookup may itself load layouts.
    const std::vector<BookedDirectory> stack = directories();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (ButtonCallback callback = it->ext->get_callback_by_description(description))
            return callback;
    }
    return {};
}

}  // namespace xmlLoader
