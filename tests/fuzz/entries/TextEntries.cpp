// Readers of short texts: parameter collections, layout macros, value texts,
// action descriptions and the host's purchase result.

#include <string>

#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "platform/PurchaseText.h"
#include "runtime/ActionManager.h"
#include "runtime/Node.h"
#include "ui/ActionDescription.h"
#include "ui/Macros.h"
#include "ui/ParamCollection.h"
#include "ui/ValueText.h"
#include "ui/xmlLoader.h"

namespace fuzz {

namespace {

std::string textOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

void paramCollection(const uint8_t* data, size_t size) {
    Sandbox::shared();
    const ParamCollection collection(textOf(data, size));
    for (const auto& [name, value] : collection) (void)collection.get(name);
    ParamCollection merged(collection);
    merged.parse(textOf(data, size));
}

// name=text lines define macros; the last line is the text expanded. The
// macros are removed again so that one input does not change the next.
void macros(const uint8_t* data, size_t size) {
    Sandbox::shared();
    std::vector<std::string> lines;
    split(lines, textOf(data, size), '\n');
    if (lines.empty()) return;
    std::vector<std::string> defined;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const size_t equals = lines[i].find('=');
        if (equals == std::string::npos) continue;
        defined.push_back(lines[i].substr(0, equals));
        xmlLoader::macros::set(defined.back(), lines[i].substr(equals + 1));
    }
    (void)xmlLoader::macros::parse(lines.back());
    for (const std::string& name : defined) xmlLoader::macros::erase(name);
}

void valueText(const uint8_t* data, size_t size) {
    const std::string text = textOf(data, size);
    (void)toStr(strToBool(text));
    (void)toStr(strToInt(text));
    (void)floatToStr2(strToFloat(text));
    (void)toStr(strToPoint(text));
    (void)toStr(strToSize(text));
    (void)toStr(strToRect(text));
    (void)strToColor3B(text);
    (void)strToColor4B(text);
    (void)toStr(strToBlendFunc(text));
    (void)strToStrechMode(text);
    (void)strToStrech(text);
}

// The description is parsed, built into an action and that action run on a
// node for a few frames, as a layout's action would be.
void actionDescription(const uint8_t* data, size_t size) {
    Sandbox::shared();
    const std::string text = textOf(data, size);
    const ActionDescription description = ActionDescription::parse(text);
    for (const std::string& argument : description.args) {
        (void)actionFloatArgument(argument);
        (void)actionIntArgument(argument);
    }
    const IntrusivePtr<rt::Action> action = xmlLoader::load_action(text);
    if (!action) return;
    const IntrusivePtr<rt::Node> node(rt::Node::create());
    node->runAction(action->clone());
    for (int frame = 0; frame < 8; ++frame) rt::actionManager().update(0.25f);
    node->stopAllActions();
}

void purchaseText(const uint8_t* data, size_t size) {
    const inapp::PurchaseFields fields = inapp::parsePurchaseFields(textOf(data, size));
    (void)inapp::parsePurchaseFields(inapp::purchaseFieldsToText(fields));
}

}  // namespace fuzz
