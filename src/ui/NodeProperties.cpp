#include "ui/NodeProperties.h"

#include <pugixml.hpp>

#include "runtime/Action.h"
#include "ui/NodePath.h"
#include "ui/Properties.h"
#include "ui/ValueText.h"
#include "ui/xmlLoader.h"

namespace {

using namespace property;

// The properties every node has; notApplicable for the others.
PropertyResult setCommonProperty(rt::Node* node, int number, const std::string& value) {
    switch (number) {
        case kType:
            break;
        case kPos:
            node->setPosition(strToPoint(value));
            break;
        case kX:
            node->setPositionX(strToFloat(value));
            break;
        case kY:
            node->setPositionY(strToFloat(value));
            break;
        case kScale: {
            const rt::Vec2 scale = strToPoint(value);
            node->setScale(scale.x, scale.y);
            break;
        }
        case kRotation:
            node->setRotation(strToFloat(value));
            break;
        case kStrech:
            strechNode(node, strToStrech(value));
            break;
        case kSize:
            node->setContentSize(strToSize(value));
            break;
        case kVisible:
            node->setVisible(strToBool(value));
            break;
        case kZ:
            node->setLocalZOrder(strToInt(value));
            break;
        case kGlobalZOrder:
            node->setGlobalZOrder(static_cast<float>(strToInt(value)));
            break;
        case kCenter:
            node->setAnchorPoint(strToPoint(value));
            break;
        case kTag:
            node->setTag(strToInt(value));
            break;
        case kCascadeColor:
            node->setCascadeColorEnabled(strToBool(value));
            break;
        case kCascadeOpacity:
            node->setCascadeOpacityEnabled(strToBool(value));
            break;
        case kName:
            node->setName(value);
            break;
        case kOpacity:
            node->setOpacity(static_cast<uint8_t>(strToInt(value)));
            break;
        case kColor:
            node->setColor(strToColor3B(value));
            break;
        case kAnimation:
            if (auto action = xmlLoader::load_action(value)) node->runAction(action.get());
            break;
        default:
            return PropertyResult::notApplicable;
    }
    return PropertyResult::taken;
}

bool isKnownNumber(int number) {
    return (number >= kType && number <= kUseBlur && number != 46 && number != 71);
}

}  // namespace

PropertyResult setNodeProperty(rt::Node* node, int number, const std::string& value) {
    if (!isKnownNumber(number)) return PropertyResult::unknown;
    if (number == kPath || number == kTemplate) return PropertyResult::notApplicable;
    return setCommonProperty(node, number, value);
}

void addLayoutChild(rt::Node* parent, rt::Node* child, int localZOrder) {
    parent->addChild(child, localZOrder);
}

void loadMenuEntity(rt::Node*, const std::string&, const pugi::xml_node&) {}
