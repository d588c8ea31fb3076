#include "runtime/DesktopBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "runtime/Director.h"
#include "runtime/EventDispatcher.h"
#include "runtime/EventListener.h"
#include "runtime/FileDrop.h"
#include "runtime/Log.h"
#include "runtime/Renderer.h"
#include "runtime/RendererChoice.h"
#include "runtime/SystemUi.h"
#include "runtime/TaskQueue.h"
#include "runtime/TextField.h"

namespace rt {

namespace {

class SdlSystemUi final : public SystemUi {
public:
    explicit SdlSystemUi(SDL_Window* window) : window_(window) {}
    void showMessage(const std::string& title, const std::string& message) override {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                     window_) != 0)
            log("message box: [%s] %s (not shown: %s)", title.c_str(), message.c_str(),
                SDL_GetError());
    }
    int choose(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons) override {
        std::vector<SDL_MessageBoxButtonData> data;
        for (size_t i = 0; i < buttons.size(); ++i) {
            Uint32 flags = 0;
            if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            data.push_back({flags, int(i), buttons[i].c_str()});
        }
        SDL_MessageBoxData box{};
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.window = window_;
        box.title = title.c_str();
        box.message = message.c_str();
        box.numbuttons = int(data.size());
        box.buttons = data.data();
        int picked = -1;
        if (SDL_ShowMessageBox(&box, &picked) < 0) {
            log("choice: [%s] %s (not shown: %s)", title.c_str(), message.c_str(), SDL_GetError());
            return -1;
        }
        // Closing the box with its frame's button picks nothing.
        return picked >= 0 && size_t(picked) < buttons.size() ? picked : int(buttons.size()) - 1;
    }
    bool openUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        log("open url: %s failed: %s", url.c_str(), SDL_GetError());
        return false;
    }
    bool copyText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        log("clipboard: not copied: %s", SDL_GetError());
        return false;
    }
    std::optional<std::string> pasteText() override {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string copy = text;
        SDL_free(text);
        return copy;
    }

private:
    SDL_Window* window_;
};

// The largest size of the same shape as `wanted` that fits the usable
// screen area (a 640 x 960 frame is taller than many laptop screens).
Size fitToScreen(Size wanted) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return wanted;
    const float room = 0.9f;
    const float scale = std::min(
        {1.0f, room * float(usable.w) / wanted.width, room * float(usable.h) / wanted.height});
    return {std::floor(wanted.width * scale), std::floor(wanted.height * scale)};
}

bool isFullScreenKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

bool isTypingKey(SDL_Keycode key) {
    return key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER ||
           key == SDLK_ESCAPE;
}

}  // namespace

void showMessageBeforeWindow(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) !=
        0)
        log("message box: [%s] %s (not shown: %s)", title.c_str(), message.c_str(), SDL_GetError());
}

DesktopBackend::DesktopBackend() = default;

DesktopBackend::~DesktopBackend() {
    TextField::setKeyboardSwitch({});
    setSystemUi(nullptr);
    if (director().renderer() == renderer_.get()) director().setRenderer(nullptr);
    renderer_.reset();
    if (device_) SDL_DestroyRenderer(device_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// Without a display SDL falls back to its invisible drivers; a window there
// would run unseen until killed. Asking for one by name (tests do) is fine.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

SDL_Renderer* createSoftwareDevice(SDL_Window* window) {
    // Without this SDL would show the software renderer's pictures through
    // a GL texture, loading the very GL stack the choice avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// The GL renderer string of an SDL renderer drawing through GL; empty for
// any other.
std::string glRendererOf(SDL_Renderer* device) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(device, &info) != 0 || !info.name) return {};
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2") return {};
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

SDL_Renderer* createDevice(SDL_Window* window) {
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    const bool userChoseDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const RendererKind kind =
        chooseRenderer({videoDriver ? videoDriver : "", userChoseDriver, hasGpuDevice()});
    if (kind == RendererKind::Software) {
        log("desktop: no GPU; drawing with the software renderer");
        if (SDL_Renderer* device = createSoftwareDevice(window)) return device;
        log("desktop: no software renderer (%s)", SDL_GetError());
    }
    SDL_Renderer* device = SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!device) {
        log("desktop: no accelerated renderer (%s); drawing in software", SDL_GetError());
        return createSoftwareDevice(window);
    }
    // GL that rasterises on the CPU is already loaded and stays so, but the
    // software renderer still draws each frame at half its CPU.
    const std::string gl = glRendererOf(device);
    if (!userChoseDriver && isSoftwareRasteriser(gl)) {
        log("desktop: GL is %s, a software rasteriser; drawing with the software renderer",
            gl.c_str());
        SDL_DestroyRenderer(device);
        device = createSoftwareDevice(window);
    }
    return device;
}

}  // namespace

bool DesktopBackend::open(const std::string& title, Size frame, WindowOptions options) {
    // Software GL (llvmpipe, as on a virtual display) starts a rasteriser
    // thread and a worker thread per core; two of each are plenty for our
    // frames. A value the user set is kept; the driver reads it when
    // the video subsystem starts.
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("desktop: no display: %s", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    if (!hasDisplay()) {
        log("desktop: no display to open a window on (run with --headless instead)");
        return false;
    }
    const Size size = options.fitToScreen ? fitToScreen(frame) : frame;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               int(size.width), int(size.height),
                               (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                                   (options.highDensity ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
    if (!window_) {
        log("desktop: cannot open a window: %s", SDL_GetError());
        return false;
    }
    device_ = createDevice(window_);
    if (!device_) {
        log("desktop: no renderer: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(device_);
    director().setRenderer(renderer_.get());
    updateFrameSize();
    setSystemUi(std::make_shared<SdlSystemUi>(window_));
    SDL_StopTextInput();  // typing goes to a text field only while one is open
    TextField::setKeyboardSwitch([](bool open) {
        if (open) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
    return true;
}

void DesktopBackend::setLifecycleCallbacks(std::function<void()> background,
                                           std::function<void()> foreground) {
    onBackground_ = std::move(background);
    onForeground_ = std::move(foreground);
}

void DesktopBackend::enterBackground() {
    if (background_) return;
    background_ = true;
    if (mouseDown_) {
        mouseDown_ = false;
        eventDispatcher().dispatchTouch(TouchPhase::Cancelled, {}, 0);
    }
    if (onBackground_) onBackground_();
}

void DesktopBackend::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (onForeground_) onForeground_();
}

void DesktopBackend::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

bool DesktopBackend::isFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopBackend::toggleFullScreen() {
    if (!window_) return;
    // The desktop's own resolution: no mode switch, the design area is
    // fitted into the whole screen like into any other window size.
    if (SDL_SetWindowFullscreen(window_, isFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("desktop: full screen not available: %s", SDL_GetError());
    updateFrameSize();
}

void DesktopBackend::resize(Size size) {
    if (!window_ || size.width < 1 || size.height < 1) return;
    SDL_SetWindowSize(window_, int(size.width), int(size.height));
    updateFrameSize();
}

void DesktopBackend::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_, &w, &h);
    if (w > 0 && h > 0) director().setFrameSize({float(w), float(h)});
}

Vec2 DesktopBackend::designPointOf(int windowX, int windowY) const {
    // Mouse positions are in window points; the frame is in drawable
    // pixels, which differ on high-density screens.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(device_, &pw, &ph);
    const float sx = ww > 0 ? float(pw) / float(ww) : 1;
    const float sy = wh > 0 ? float(ph) / float(wh) : 1;
    return director().convertFrameToDesign({float(windowX) * sx, float(windowY) * sy});
}

bool DesktopBackend::handle(const SDL_Event& event) {
    EventDispatcher& input = eventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateFrameSize();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                windowStale_ = true;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
            if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                enterForeground();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                input.dispatchTouch(TouchPhase::Began,
                                    designPointOf(event.button.x, event.button.y), 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_)
                input.dispatchTouch(TouchPhase::Moved,
                                    designPointOf(event.motion.x, event.motion.y), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input.dispatchTouch(TouchPhase::Ended,
                                    designPointOf(event.button.x, event.button.y), 0);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool pressed = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            if (pressed && event.key.repeat == 0 && isFullScreenKey(event.key.keysym)) {
                toggleFullScreen();
                break;
            }
            TextField* field = TextField::attached();
            if (!pressed && key == typedKey_) {
                // The release of a key that edited the text or put the
                // keyboard away belongs to that, not to the back key.
                typedKey_ = SDLK_UNKNOWN;
            } else if (field && isTypingKey(key)) {
                // While typing, these edit the text or put the keyboard
                // away; none of them goes back.
                if (pressed) typedKey_ = key;
                if (pressed && key == SDLK_BACKSPACE) field->deleteBackward();
                if (pressed && key != SDLK_BACKSPACE) field->detachWithIME();
            } else if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) &&
                       event.key.repeat == 0) {
                input.dispatchKey(kKeyBack, pressed);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (TextField* field = TextField::attached()) field->insertText(event.text.text);
            break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                const std::string path = event.drop.file;
                SDL_free(event.drop.file);
                dropFile(path);
            }
            break;
        default:
            break;
    }
    return true;
}

bool DesktopBackend::handlePendingEvents() {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event))
        if (!handle(event)) quit = true;
    return !quit;
}

bool DesktopBackend::presentIfChanged() {
    renderer_->setFingerprinting(true);
    director().drawFrame();
    renderer_->setFingerprinting(false);
    const uint64_t fingerprint = renderer_->fingerprint();
    if (fingerprint == shownFingerprint_ && !windowStale_) return false;
    director().drawFrame();
    shownFingerprint_ = fingerprint;
    windowStale_ = false;
    ++presented_;
    return true;
}

// Waits for the next frame, or longer when nothing is due to change the
// screen; any event ends the wait. `spent`: seconds since the frame began.
// Returns the seconds asked for.
double DesktopBackend::sleepUntilDue(double spent, bool presented) {
    // A present in step with the display has taken most of the frame
    // already; not every driver that claims to wait for it does.
    double wait = director().animationInterval() - spent;
    if (!presented) wait = std::max(wait, director().secondsOfStillness() - spent);
    if (wait <= 0) return 0;
    const double ms = std::min(std::ceil(wait * 1000), double(INT32_MAX));
    SDL_WaitEventTimeout(nullptr, int(ms));  // leaves the event queued
    return wait;
}

void DesktopBackend::run() {
    if (!renderer_) return;
    static const Uint32 wakeUpEvent = SDL_RegisterEvents(1);
    mainThreadQueue().setWakeUp([] {
        SDL_Event wake{};
        wake.type = wakeUpEvent;
        SDL_PushEvent(&wake);
    });
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    bool slept = false;
    while (!director().shouldEnd()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / ticksPerSecond;
        last = now;
        if (slept) {
            // The clock catches up with a wait of our own (only timers were
            // due in it) before the input that ended it lands, so that what
            // the input starts begins with one frame's worth of time.
            const double idle = std::max(0.0, elapsed - director().animationInterval());
            director().step(float(idle));
            elapsed -= idle;
        }
        if (!handlePendingEvents() || director().shouldEnd()) break;
        if (background_) {
            SDL_Event event;
            // Nothing runs while minimised; wait for the window to return.
            if (SDL_WaitEventTimeout(&event, 250) && !handle(event)) break;
            last = SDL_GetPerformanceCounter();
            slept = false;
            continue;
        }
        // A long stall (a dragged window, a breakpoint) counts as one
        // frame's worth, so animations do not jump.
        director().step(float(std::min(elapsed, 0.25)));
        if (director().shouldEnd()) break;
        const bool presented = presentIfChanged();
        slept = sleepUntilDue(double(SDL_GetPerformanceCounter() - now) / ticksPerSecond,
                              presented) > director().animationInterval();
    }
    mainThreadQueue().setWakeUp({});
    director().reset();
}

}  // namespace rt
