// What the browser tests ask the running page: the headless driver's dump,
// and where on the canvas to tap for a button, a board cell or a move. The
// tests then tap there with real input events, so the page's own input
// path is what gets tested.
#include <emscripten.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ButtonLookup.h"
#include "app/GameDump.h"
#include "engine/Bench.h"
#include "game/BoardPoint.h"
#include "runtime/Director.h"
#include "screens/GameGS.h"
#include "ui/mlMenuItem.h"

namespace {

std::optional<rt::Vec2> buttonPoint(const std::string& description) {
    mlMenuItem* button = findButton(topLayer(), description);
    if (!button) return std::nullopt;
    return button->convertToWorldSpace(
        rt::Vec2(button->contentSize().width, button->contentSize().height) * 0.5f);
}

std::optional<rt::Vec2> pointOnBoard(std::optional<BoardPoint> point) {
    GameGS* screen = runningGameScreen();
    if (!screen || !point) return std::nullopt;
    return screen->board().geometry().centre(*point);
}

std::vector<rt::Vec2> pointsFor(const std::string& command) {
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    std::vector<rt::Vec2> points;
    const auto add = [&points](std::optional<rt::Vec2> point) {
        if (point) points.push_back(*point);
        return point.has_value();
    };
    if (verb == "press") {
        std::string description;
        words >> description;
        add(buttonPoint(description));
    } else if (verb == "cell") {
        int row = -1, column = -1;
        words >> row >> column;
        add(pointOnBoard(BoardPoint::at(row, column)));
    } else if (verb == "move") {
        std::string iccs;
        words >> iccs;
        const std::string_view text = iccs;
        if (iccs.size() == 4 && add(pointOnBoard(BoardPoint::ofIccs(text.substr(0, 2)))))
            add(pointOnBoard(BoardPoint::ofIccs(text.substr(2, 2))));
        if (points.size() != 2) points.clear();
    }
    return points;
}

}  // namespace

extern "C" {

// The engine's fixed benchmark on the page's thread (a measurement: the page
// stands still meanwhile) as {"nodes":N,"milliseconds":M}.
EMSCRIPTEN_KEEPALIVE const char* xq_test_bench() {
    static std::string text;
    const BenchResult result = runBench();
    text = "{\"nodes\":" + std::to_string(result.nodes) +
           ",\"milliseconds\":" + std::to_string(result.milliseconds) + "}";
    return text.c_str();
}

// One line of JSON, as the headless driver's `dump` prints it.
EMSCRIPTEN_KEEPALIVE const char* xq_test_dump() {
    static std::string text;
    text = gameDumpJson();
    return text.c_str();
}

// `press DESCRIPTION`, `cell ROW COLUMN` or `move ICCS` → a JSON array of
// [x, y] frame pixels to tap, in order; empty when there is no such target.
EMSCRIPTEN_KEEPALIVE const char* xq_test_locate(const char* command) {
    static std::string text;
    std::ostringstream out;
    out << '[';
    const std::vector<rt::Vec2> points = pointsFor(command ? command : "");
    for (size_t i = 0; i < points.size(); ++i) {
        const rt::Vec2 pixel = rt::director().viewFit().toPixel(points[i]);
        out << (i ? "," : "") << '[' << pixel.x << ',' << pixel.y << ']';
    }
    out << ']';
    text = out.str();
    return text.c_str();
}
}
