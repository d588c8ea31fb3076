#include "PlistWriter.h"

#include <sstream>

namespace packer {
namespace {

std::string escapeXml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void writeFrame(std::ostringstream& out, const PlacedFrame& frame) {
    out << "\t\t<key>" << escapeXml(frame.name) << "</key>\n"
        << "\t\t<dict>\n"
        << "\t\t\t<key>frame</key>\n"
        << "\t\t\t<string>{{" << frame.x << "," << frame.y << "},{" << frame.width << ","
        << frame.height << "}}</string>\n"
        << "\t\t\t<key>offset</key>\n"
        << "\t\t\t<string>{0,0}</string>\n"
        << "\t\t\t<key>rotated</key>\n"
        << "\t\t\t<false/>\n"
        << "\t\t\t<key>sourceColorRect</key>\n"
        << "\t\t\t<string>{{0,0},{" << frame.width << "," << frame.height << "}}</string>\n"
        << "\t\t\t<key>sourceSize</key>\n"
        << "\t\t\t<string>{" << frame.width << "," << frame.height << "}</string>\n"
        << "\t\t</dict>\n";
}

}  // namespace

std::string plistText(const SheetLayout& layout, const std::string& textureFileName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n"
        << "<dict>\n"
        << "\t<key>frames</key>\n"
        << "\t<dict>\n";
    for (const PlacedFrame& frame : layout.frames) writeFrame(out, frame);
    const std::string texture = escapeXml(textureFileName);
    out << "\t</dict>\n"
        << "\t<key>metadata</key>\n"
        << "\t<dict>\n"
        << "\t\t<key>format</key>\n"
        << "\t\t<integer>2</integer>\n"
        << "\t\t<key>realTextureFileName</key>\n"
        << "\t\t<string>" << texture << "</string>\n"
        << "\t\t<key>size</key>\n"
        << "\t\t<string>{" << layout.width << "," << layout.height << "}</string>\n"
        << "\t\t<key>textureFileName</key>\n"
        << "\t\t<string>" << texture << "</string>\n"
        << "\t</dict>\n"
        << "</dict>\n"
        << "</plist>\n";
    return out.str();
}

}  // namespace packer
