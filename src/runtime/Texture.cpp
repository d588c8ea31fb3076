#include "runtime/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <unordered_set>

#include "runtime/Log.h"

namespace rt {

namespace {

// Straight-alpha 32-bit pixels in the layout the software renderer blits
// fastest; the window renderer accepts it as well.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Never destroyed: textures held by other process-wide caches are released
// during exit, after function-local statics made later are gone.
std::unordered_set<Texture*>& liveTextures() {
    static auto* textures = new std::unordered_set<Texture*>;
    return *textures;
}

uint64_t lastSerial = 0;  // main thread only, like all drawing

// No picture of the game comes near this; a header claiming more would make
// the decoder reserve gigabytes for a file of a few bytes.
constexpr uint32_t kMaxPictureSide = 4096;

// The size a PNG file's header claims, read before any pixel is decoded.
bool pngClaimsTooMuch(const std::string& path, uint32_t* width, uint32_t* height) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                                '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> header{};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return false;
    const auto bigEndian = [&header](size_t at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
               uint32_t(header[at + 2]) << 8 | uint32_t(header[at + 3]);
    };
    *width = bigEndian(16);
    *height = bigEndian(20);
    return *width > kMaxPictureSide || *height > kMaxPictureSide;
}

SDL_Surface* decode(const std::string& path) {
    uint32_t width = 0, height = 0;
    if (pngClaimsTooMuch(path, &width, &height)) {
        log("texture: '%s' claims %u x %u pixels, more than %u a side; not loaded", path.c_str(),
            width, height, kMaxPictureSide);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) log("texture: cannot load '%s': %s", path.c_str(), IMG_GetError());
    return surface;
}

// The picture in the drawing format; frees `surface`.
SDL_Surface* converted(SDL_Surface* surface) {
    if (!surface || surface->format->format == kPixelFormat) return surface;
    SDL_Surface* result = SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
    SDL_FreeSurface(surface);
    if (!result) log("texture: cannot convert picture: %s", SDL_GetError());
    return result;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Texture::Texture() : serial_(++lastSerial) {
    liveTextures().insert(this);
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) {
        if (texture->deviceOwner_ != renderer) continue;
        // The renderer frees its textures itself.
        texture->device_ = nullptr;
        texture->deviceOwner_ = nullptr;
    }
}

RefPtr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    SDL_Surface* pixels = converted(surface);
    if (!pixels) return {};
    RefPtr<Texture> texture(new Texture);
    texture->surface_ = pixels;
    texture->width_ = pixels->w;
    texture->height_ = pixels->h;
    return texture;
}

RefPtr<Texture> Texture::fromFile(const std::string& path) {
    RefPtr<Texture> texture = fromSurface(decode(path));
    if (texture) texture->sourceFile_ = path;
    return texture;
}

RefPtr<Texture> Texture::renderTarget(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return {};
    SDL_Texture* device =
        SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!device) {
        log("texture: cannot make a %dx%d render target: %s", width, height, SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    RefPtr<Texture> texture(new Texture);
    texture->device_ = device;
    texture->deviceOwner_ = renderer;
    texture->renderTarget_ = true;
    texture->width_ = width;
    texture->height_ = height;
    return texture;
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (device_) SDL_DestroyTexture(device_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::dropDeviceTexture() {
    if (device_) SDL_DestroyTexture(device_);
    device_ = nullptr;
    deviceOwner_ = nullptr;
}

SDL_Texture* Texture::deviceTexture(SDL_Renderer* renderer) {
    if (device_ && deviceOwner_ == renderer) return device_;
    if (renderTarget_) return nullptr;  // a render target of another renderer
    dropDeviceTexture();
    if (!surface_ && !sourceFile_.empty()) surface_ = converted(decode(sourceFile_));
    if (!surface_ || !upload(renderer)) return nullptr;
    if (!sourceFile_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return device_;
}

bool Texture::upload(SDL_Renderer* renderer) {
    device_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!device_) {
        log("texture: cannot upload a %dx%d picture: %s", width_, height_, SDL_GetError());
        return false;
    }
    deviceOwner_ = renderer;
    SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(device_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return true;
}

Color4B Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    SurfacePtr decoded;
    const SDL_Surface* pixels = surface_;
    if (!pixels && !sourceFile_.empty()) {
        decoded.reset(converted(decode(sourceFile_)));
        pixels = decoded.get();
    }
    if (!pixels || x >= pixels->w || y >= pixels->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
    const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
    Color4B color;
    SDL_GetRGBA(value, pixels->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

void Texture::setSmooth(bool smooth) {
    smooth_ = smooth;
    if (device_)
        SDL_SetTextureScaleMode(device_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace rt
