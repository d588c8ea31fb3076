#include "ui/NodeProperties.h"

#include <pugixml.hpp>

#include "runtime/Action.h"
#include "runtime/ProgressTimer.h"
#include "runtime/Sprite.h"
#include "ui/HostFeatures.h"
#include "ui/ImageManager.h"
#include "ui/Language.h"
#include "ui/LayerBlur.h"
#include "ui/Macros.h"
#include "ui/NodePath.h"
#include "ui/ParamCollection.h"
#include "ui/Properties.h"
#include "ui/ScrollMenu.h"
#include "ui/Text.h"
#include "ui/ValueText.h"
#include "ui/mlMenuItem.h"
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
        case kHostFeature:
            // Set after "visible": a button the host has nothing behind stays hidden.
            if (!hostHasFeature(value)) node->setVisible(false);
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

// Macro-substituted, translated and substituted again: what a layout text shows.
std::string shownText(const std::string& value) {
    return xmlLoader::macros::parse(Language::shared().string(value));
}

PropertyResult setSpriteProperty(rt::Sprite* sprite, int number, const std::string& value) {
    switch (number) {
        case kImage:
            if (rt::SpriteFrame* frame = ImageManager::shared().spriteFrame(value)) {
                sprite->setSpriteFrame(frame);
            } else {
                sprite->setTexture(value);
            }
            break;
        case kBlending:
            sprite->setBlendFunc(strToBlendFunc(value));
            break;
        default:
            return PropertyResult::notApplicable;
    }
    return PropertyResult::taken;
}

PropertyResult setTextProperty(Text* text, int number, const std::string& value) {
    switch (number) {
        case kText:
            text->setSourceString(value);
            text->showText(shownText(value));
            break;
        case kFont:
            if (value.find(".fnt") != std::string::npos) {
                text->setBMFontFilePath(value);
            } else if (value.find(".ttf") != std::string::npos) {
                text->setTTFFontName(value);
            } else {
                text->setSystemFontName(value);
            }
            break;
        case kFontTtf:
            text->setTTFFontName(value);
            break;
        case kFontSize:
            text->setFontSize(static_cast<unsigned>(strToInt(value)));
            break;
        case kTextWidth:
            text->setWidth(strToFloat(value));
            break;
        case kMaxLines:
            text->setMaxLines(strToInt(value));
            break;
        case kTextAlign:
            text->setHorizontalAlignment(value == "center"  ? rt::TextHAlignment::Center
                                         : value == "right" ? rt::TextHAlignment::Right
                                                            : rt::TextHAlignment::Left);
            break;
        case kEnableShadow: {
            const ParamCollection params(value);
            text->enableShadow(strToColor4B(params.get("color", "000000FF")),
                               strToSize(params.get("offset", "2x-2")),
                               strToInt(params.get("blurradius", "0")));
            break;
        }
        case kDisableShadow:
            text->disableShadow();
            break;
        case kEnableOutline: {
            const ParamCollection params(value);
            text->enableOutline(strToColor4B(params.get("color", "000000FF")),
                                strToInt(params.get("width", "1")));
            break;
        }
        case kDisableOutline:
            text->disableOutline();
            break;
        case kEnableGlow:
            text->enableGlow(strToColor4B(value));
            break;
        case kDisableGlow:
            text->disableGlow();
            break;
        default:
            return PropertyResult::notApplicable;
    }
    return PropertyResult::taken;
}

PropertyResult setMenuItemProperty(mlMenuItem* item, int number, const std::string& value) {
    switch (number) {
        case kImageNormal:
            item->setImageNormal(value);
            break;
        case kImageSelected:
            item->setImageSelected(value);
            break;
        case kImageDisabled:
            item->setImageDisabled(value);
            break;
        case kText:
            item->setText(shownText(value));
            break;
        case kFont:
            item->setFont(value);
            break;
        case kFontTtf:
            item->setTtfFontName(value);
            break;
        case kFontSize:
            item->setSystemFontSize(strToInt(value));
            break;
        case kTextWidth:
            item->setTextWidth(strToFloat(value));
            break;
        case kCallback:
            item->setCallbackDescription(value);
            item->setCallback(xmlLoader::callbackByDescription(value));
            break;
        case kEnabled:
            item->setEnabled(strToBool(value));
            break;
        case kScaleEffect:
            item->setScaleEffect(strToBool(value));
            break;
        case kSound:
            item->setSound(value);
            break;
        default:
            return PropertyResult::notApplicable;
    }
    return PropertyResult::taken;
}

PropertyResult setProgressProperty(rt::ProgressTimer* timer, int number, const std::string& value) {
    switch (number) {
        case kImage:
            timer->setSprite(ImageManager::shared().sprite(value).get());
            break;
        case kProgressType:
            timer->setType(value == "radial" ? rt::ProgressTimer::Type::Radial
                                             : rt::ProgressTimer::Type::Bar);
            break;
        case kPercent:
            timer->setPercentage(strToFloat(value));
            break;
        case kMidpoint:
            timer->setMidpoint(strToPoint(value));
            break;
        case kBarChangeRate:
            timer->setBarChangeRate(strToPoint(value));
            break;
        default:
            return PropertyResult::notApplicable;
    }
    return PropertyResult::taken;
}

PropertyResult setScrollMenuProperty(ScrollMenu* menu, int number, const std::string& value) {
    switch (number) {
        case kCols:
            menu->setAlignedColums(strToInt(value));
            break;
        case kAlignStartPos:
            menu->setAlignedStartPosition(strToPoint(value));
            break;
        case kGridSize:
            menu->setGrisSize(strToSize(value));
            break;
        case kScissorRect:
            menu->setScissorArea(strToRect(value));
            break;
        case kScissorEnabled:
            menu->setScissorEnabled(strToBool(value));
            break;
        case kScrollEnabled:
            menu->setScrollEnabled(strToBool(value));
            break;
        case kAllowScrollByX:
            menu->setAllowScrollByX(strToBool(value));
            break;
        case kAllowScrollByY:
            menu->setAllowScrollByY(strToBool(value));
            break;
        default:
            return PropertyResult::notApplicable;
    }
    return PropertyResult::taken;
}

// The properties of the node's own kind first, then those every node has.
PropertyResult setKindProperty(rt::Node* node, int number, const std::string& value) {
    PropertyResult result = PropertyResult::notApplicable;
    if (auto* item = dynamic_cast<mlMenuItem*>(node)) {
        result = setMenuItemProperty(item, number, value);
    } else if (auto* text = dynamic_cast<Text*>(node)) {
        result = setTextProperty(text, number, value);
    } else if (auto* sprite = dynamic_cast<rt::Sprite*>(node)) {
        result = setSpriteProperty(sprite, number, value);
    } else if (auto* timer = dynamic_cast<rt::ProgressTimer*>(node)) {
        result = setProgressProperty(timer, number, value);
    } else if (auto* menu = dynamic_cast<ScrollMenu*>(node)) {
        result = setScrollMenuProperty(menu, number, value);
    }
    if (auto* blur = dynamic_cast<LayerBlur*>(node); blur && number == kUseBlur) {
        blur->setIsUseBlur(strToBool(value));
        return PropertyResult::taken;
    }
    if (result == PropertyResult::taken) return result;
    return setCommonProperty(node, number, value);
}

bool isKnownNumber(int number) {
    return (number >= kType && number <= kHostFeature && number != 46 && number != 71);
}

}  // namespace

PropertyResult setNodeProperty(rt::Node* node, int number, const std::string& value) {
    if (!isKnownNumber(number)) return PropertyResult::unknown;
    if (number == kPath || number == kTemplate) return PropertyResult::notApplicable;
    return setKindProperty(node, number, value);
}

void addLayoutChild(rt::Node* parent, rt::Node* child, int localZOrder) {
    if (auto* clipped = dynamic_cast<ScissorBase*>(parent)) {
        clipped->addContentChild(child, localZOrder);
    } else {
        parent->addChild(child, localZOrder);
    }
}

void loadMenuEntity(rt::Node* node, const std::string& tag, const pugi::xml_node& element) {
    auto* menu = dynamic_cast<ScrollMenu*>(node);
    if (!menu) return;
    if (tag == "items") {
        menu->loadItems(element);
    } else {
        menu->loadChildrenNotScissor(element);
    }
}
