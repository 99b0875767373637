/*
 * Draws a tree of display objects with SDL, into a surface in memory, a frame texture or straight
 * to the window. draw() walks down from the stage, multiplying matrices and alphas and narrowing
 * the clip, and a leaf turns its matrix into a Placement saying where its texture or fill goes.
 * Pictures come from the PictureCache; a frame that waits for them walks the tree twice, first to
 * ask for rasters, then to draw. On a readable software surface some textures are blitted directly
 * onto the pixels, after SDL's queue is flushed. present() shows what draw() left.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/art/ArtCatalogue.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/PictureCache.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TurnedBlit.h"

namespace quakemor::platform {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Clamped first, since a value outside 0 to 1 would wrap in a byte; 0.5 gives 127.5, rounded to
// 128.
Uint8 toByte(double unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0)); }

// The tolerance grows with the matrix's own entries, so the tiny remainders that sines and cosines
// leave count as zero at large and small scales alike.
bool nearlyZero(double value, double scale) { return std::abs(value) <= 1.0e-9 * scale; }

// Rasters for several screens' worth of pictures: a level's street, its sprites at every
// size they are drawn at, a panel over them.
std::int64_t pictureBudget(int width, int height)
{
    constexpr std::int64_t MB = 1024 * 1024;
    // Eight windows' worth of four-byte pixels, within limits: 640 x 480 comes to about 9 MB and
    // is raised to 32 MB, 1920 x 1080 gives about 63 MB. The width is widened first so that the
    // product is made in 64 bits.
    return std::clamp(std::int64_t(width) * height * 4 * 8, 32 * MB, 128 * MB);
}

// The machine's other cores, a few at most: the game thread keeps one.
int rasterWorkers() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3); }

} // namespace

// Where a texture or a fill lands on screen, in one of three forms that From() chooses: upright
// (target and flip), a quarter turn (target, flip, angle and center) or any other turn (corners).
// Quarter turns have their corners filled too, because drawShape() draws every shape that is not
// upright from them. The contents count only when From() returned true.
struct Renderer::Placement {
    SDL_FRect target;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool upright = false; // no turn: target is the area covered
    // A quarter turn: target, angle and center as SDL's turned copy takes them.
    bool quarterTurn = false;
    double angle = 0.0;
    SDL_FPoint center{0.0f, 0.0f};
    // Turned otherwise: where the texture's top left, top right, bottom left and bottom right
    // corners go.
    SDL_FPoint corners[4] = {};
    double deviceWidth = 0.0; // the size the texture is drawn at, for rasterising
    double deviceHeight = 0.0;
    Rect bounds; // on screen, for culling

    // Upright transforms draw as a plain (maybe flipped) copy, quarter turns as SDL's turned
    // copy (lossless on the software renderer). Other turns draw as two textured triangles:
    // SDL's turned copy would rotate the whole texture in software each frame there, the
    // triangles only fill the pixels covered, and skew comes out exact.
    static bool From(const Rect& local, const Matrix& m, Placement& out)
    {
        const double scale = std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d);
        // A matrix of zeros passes this test as well, and is then refused below for its empty
        // area.
        if (nearlyZero(m.b, scale) && nearlyZero(m.c, scale)) {
            // Upright, maybe mirrored: the common case, snapped to whole pixels so that
            // neighbouring pictures meet without seams.
            const double x0 = m.tx + m.a * local.x;
            const double x1 = x0 + m.a * local.width;
            const double y0 = m.ty + m.d * local.y;
            const double y1 = y0 + m.d * local.height;
            // Edges are rounded, not sizes: a picture from 10.4 to 30.7 covers 10 to 31, and a
            // neighbour starting at 30.7 also starts at 31.
            const double left = std::round(std::min(x0, x1));
            const double right = std::round(std::max(x0, x1));
            const double top = std::round(std::min(y0, y1));
            const double bottom = std::round(std::max(y0, y1));
            // A sliver whose two edges round to the same pixel, such as 10.1 to 10.4, is not drawn
            // at all.
            if (right <= left || bottom <= top) {
                return false;
            }
            out.target = {float(left), float(top), float(right - left), float(bottom - top)};
            out.upright = true;
            out.quarterTurn = false;
            // Sorting the edges above lost the sign of the scale, so a mirrored picture has to
            // carry it in the flip.
            out.flip = static_cast<SDL_RendererFlip>((m.a < 0.0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                     (m.d < 0.0 ? SDL_FLIP_VERTICAL : 0));
            out.deviceWidth = right - left;
            out.deviceHeight = bottom - top;
            out.bounds = {left, top, right - left, bottom - top};
            return true;
        }
        const double scaleX = std::hypot(m.a, m.b);
        const double scaleY = std::hypot(m.c, m.d);
        const double width = local.width * scaleX;
        const double height = local.height * scaleY;
        // Written as a negated test so that a size that is not a number is refused too.
        if (!(width > 0.0) || !(height > 0.0)) {
            return false;
        }
        const double angle = std::atan2(m.b, m.a) * 180.0 / Pi;
        const double quarter = std::round(angle / 90.0) * 90.0;
        // A negative determinant means the matrix turns the picture over. The axes are skewed when
        // their dot product is not zero; that is a product of two entries, hence the squared scale
        // in its tolerance.
        const bool mirrored = m.a * m.d - m.b * m.c < 0.0;
        const bool skewed = !nearlyZero(m.a * m.c + m.b * m.d, scale * scale);
        out.quarterTurn = std::abs(angle - quarter) < 1.0e-7 && !skewed;
        if (out.quarterTurn) {
            // SDL's geometry path mistakes a quarter-turned quad for a flipped copy.
            const Point origin = m.apply({local.x, local.y});
            // SDL flips the texture inside the target and then turns it about center. Unmirrored,
            // the pivot is the target's top left corner. Mirrored, the flip puts the texture's top
            // left at the target's bottom left, so the target is raised by its height and the
            // pivot lowered by the same; either way the texture's top left lands on origin.
            out.target = {float(origin.x), float(origin.y - (mirrored ? height : 0.0)), float(width), float(height)};
            out.angle = quarter;
            out.center = {0.0f, mirrored ? float(height) : 0.0f};
        }
        // One flip is enough for any mirroring: the angle is measured along the x axis, which a
        // vertical flip leaves alone, so a horizontal mirror becomes a half turn with a vertical
        // flip.
        out.flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        const Point corners[4] = {m.apply({local.x, local.y}), m.apply({local.right(), local.y}),
                                  m.apply({local.x, local.bottom()}), m.apply({local.right(), local.bottom()})};
        for (int i = 0; i < 4; ++i) {
            out.corners[i] = {float(corners[i].x), float(corners[i].y)};
        }
        out.upright = false;
        out.deviceWidth = width;
        out.deviceHeight = height;
        out.bounds = m.mapRect(local);
        return true;
    }
};

// Tries a renderer in memory first, then SDL's accelerated one, then its software one. error is
// filled only when nullptr is returned; a failed first try is not reported, since the next may
// work.
std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height,
                                                   std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "the window size must be positive";
        return nullptr;
    }
    bool ownsVideo = false;
    // Only a video subsystem started here is shut down again, on failure below or by the
    // destructor of the Renderer that takes ownsVideo; one that was already running is left as it
    // was.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
        ownsVideo = true;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Drawn as headless, into a surface in memory, and copied to the window's own pixels: no
    // GL driver is loaded, which under software GL cost over 100 MB (its LLVM, its copies of the
    // textures, its buffers). The hint keeps SDL from making those pixels a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window) != nullptr) {
        std::string inMemoryError;
        if (std::unique_ptr<Renderer> made = CreateInMemory(window, width, height, ownsVideo, inMemoryError)) {
            return made;
        }
    }
    // No SDL_RENDERER_PRESENTVSYNC: the game loop paces itself at 30 ticks a second.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The null surface marks a renderer that draws to the window itself, which present() and the
    // constructor test for.
    return std::unique_ptr<Renderer>(new Renderer(window, nullptr, renderer, width, height, ownsVideo));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "the picture size must be positive";
        return nullptr;
    }
    return CreateInMemory(nullptr, width, height, false, error);
}

// On success the Renderer owns the surface, the window and, with ownsVideo, the video subsystem.
// On failure the window and the subsystem stay with the caller, which lets CreateWindowed() go on
// to another renderer with the same window.
std::unique_ptr<Renderer> Renderer::CreateInMemory(SDL_Window* window, int width, int height, bool ownsVideo,
                                                   std::string& error)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        // SDL's software renderer draws into the surface without owning it, so the surface is
        // freed separately, here and in the destructor.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(window, surface, renderer, width, height, ownsVideo));
}

Renderer::Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, int width, int height,
                   bool ownsVideo)
    : window_(window), surface_(surface), renderer_(renderer), width_(width), height_(height), ownsVideo_(ownsVideo)
{
    IMG_Init(IMG_INIT_PNG);
    // After a present, SDL leaves the contents of the window's back buffer undefined. Drawing to a
    // texture of our own keeps the last frame for savePng(); a renderer in memory has its surface
    // for that. Without target support frame_ stays null and drawing goes straight to the window.
    if (window_ != nullptr && surface_ == nullptr && SDL_RenderTargetSupported(renderer_)) {
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (frame_ != nullptr) {
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        }
    }
    pictures_ = std::make_unique<PictureCache>(renderer_, pictureBudget(width_, height_), rasterWorkers());
    text_ = std::make_unique<TextRenderer>(renderer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

Renderer::~Renderer()
{
    // Textures go before the renderer that made them.
    pictures_.reset();
    text_.reset();
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    // The renderer goes before the window or surface it draws to, and the video subsystem last of
    // all.
    SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::draw(const Stage& stage)
{
    if (frame_ != nullptr) {
        SDL_SetRenderTarget(renderer_, frame_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Rect screen{0.0, 0.0, double(width_), double(height_)};
    // Called once a frame, however many walks follow, because the cache keeps what the current and
    // the last frame drew.
    pictures_->beginFrame();
    // prepare() sets waitNextDraw_ to make a single frame wait; it is cleared here so that later
    // frames follow waitForPictures_ again.
    const bool waiting = waitForPictures_ || waitNextDraw_;
    waitNextDraw_ = false;
    pictures_->setWaiting(waiting);
    if (waiting) {
        // Every raster this frame lacks is asked for before any is waited on, so the workers
        // make them side by side.
        gathering_ = true;
        drawObject(stage, Matrix{}, 1.0, screen);
        gathering_ = false;
    }
    // Records the unclipped state set above, because applyClip() skips SDL when the wanted clip
    // equals the recorded one. The gathering walk returns before it sets any clip, so the record
    // still holds when drawing starts.
    appliedClip_[0] = 0;
    appliedClip_[1] = 0;
    appliedClip_[2] = width_;
    appliedClip_[3] = height_;
    drawObject(stage, Matrix{}, 1.0, screen);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    // present() reads the surface's pixels directly, so the commands SDL has queued must have
    // landed by then.
    SDL_RenderFlush(renderer_);
}

void Renderer::present()
{
    if (window_ == nullptr) {
        return;
    }
    if (surface_ == nullptr) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // Fetched anew each time, since SDL replaces a window's surface when the window changes size.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (shown == nullptr) {
        return;
    }
    // X11's usual 32-bit pixels lay out as ours with the alpha byte unused: copied row by row,
    // several times faster than SDL's converting blit.
    const Uint32 format = shown->format->format;
    if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && shown->w == surface_->w &&
        shown->h == surface_->h && SDL_LockSurface(shown) == 0) {
        const auto* from = static_cast<const Uint8*>(surface_->pixels);
        auto* to = static_cast<Uint8*>(shown->pixels);
        // Only the visible pixels of a row are copied, and each side steps by its own pitch, as
        // either may pad its rows.
        const std::size_t row = std::size_t(surface_->w) * 4;
        for (int y = 0; y < surface_->h; ++y) {
            std::memcpy(to + std::ptrdiff_t(y) * shown->pitch, from + std::ptrdiff_t(y) * surface_->pitch, row);
        }
        SDL_UnlockSurface(shown);
    } else {
        // Another layout, or a window the system made another size: converted, and scaled to fill it.
        SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(surface_, nullptr, shown, nullptr);
    }
    SDL_UpdateWindowSurface(window_);
}

// Saves what the last draw() left, whether or not it was presented, as 24-bit RGB without alpha.
bool Renderer::savePng(const std::string& path, std::string& error)
{
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (shot == nullptr) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    // SDL reads pixels back from the current target, so the frame texture is made the target for
    // the read. It is released before the result is checked, so that a failed read does not leave
    // it set.
    if (frame_ != nullptr) {
        SDL_SetRenderTarget(renderer_, frame_);
    }
    const SDL_Rect all{0, 0, width_, height_};
    const int read = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    if (frame_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    if (read != 0) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        return false;
    }
    const int saved = IMG_SavePNG(shot, path.c_str());
    SDL_FreeSurface(shot);
    if (saved != 0) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

// Draws one object and what is under it. parentMatrix and parentAlpha belong to the parent, the
// object's own being applied here, while clip is already in screen pixels. A hidden or fully
// transparent object ends the walk for its whole subtree.
void Renderer::drawObject(const DisplayObject& object, const Matrix& parentMatrix, double parentAlpha,
                          const Rect& clip)
{
    if (!object.visible || object.isMask()) {
        return;
    }
    // An alpha above 1 is capped before it is multiplied: under a parent at 0.5, an object at 1.5
    // draws at 0.5, not 0.75.
    const double alpha = parentAlpha * std::min(object.alpha, 1.0);
    if (alpha <= 0.0) {
        return;
    }
    const Matrix matrix = parentMatrix * object.localMatrix();
    Rect area = clip;
    if (object.mask()) {
        // A mask clips by its bounding rectangle, not by its outline, and the result also limits
        // the glow and the children.
        area = area.intersected(object.mask()->boundsIn(nullptr));
        if (area.empty()) {
            return;
        }
    }
    // Drawn before the object so that it lies behind it.
    if (object.glow) {
        drawGlow(object, parentMatrix, matrix, alpha, area);
    }
    switch (object.kind()) {
    case DisplayKind::Picture:
        drawPicture(static_cast<const Picture&>(object), matrix, alpha, area);
        break;
    case DisplayKind::Shape: {
        const auto& shape = static_cast<const Shape&>(object);
        drawShape(shape, matrix, alpha, area, shape.color);
        break;
    }
    case DisplayKind::Text:
        drawText(static_cast<const TextField&>(object), matrix, alpha, area);
        break;
    case DisplayKind::Container:
    case DisplayKind::Clip:
        for (const DisplayObjectPtr& child : static_cast<const DisplayContainer&>(object).children()) {
            drawObject(*child, matrix, alpha, area);
        }
        break;
    }
}

// Culling comes before the cache is asked, so a picture outside the clip neither starts a raster
// nor counts as drawn.
void Renderer::drawPicture(const Picture& picture, const Matrix& matrix, double alpha, const Rect& clip)
{
    Placement placement;
    if (!picture.asset() || !Placement::From(picture.localBounds(), matrix, placement) ||
        placement.bounds.intersected(clip).empty()) {
        return;
    }
    if (gathering_) {
        pictures_->request(picture.asset(), placement.deviceWidth, placement.deviceHeight, false);
        return;
    }
    SDL_Texture* texture = pictures_->texture(picture.asset(), placement.deviceWidth, placement.deviceHeight);
    // Either the SVG cannot be used or its raster is still being made; the picture is left out of
    // this frame and asked for again in the next.
    if (texture == nullptr) {
        return;
    }
    if (placement.upright) {
        // A raster within a pixel of its place is copied as it is, not stretched each frame.
        int rasterWidth = 0;
        int rasterHeight = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &rasterWidth, &rasterHeight);
        // A raster 101 pixels wide for a target of 100 is drawn 101 wide, from the same left edge.
        // Beyond one pixel the target stands and the raster is scaled to it.
        if (std::abs(rasterWidth - placement.target.w) <= 1.0f && std::abs(rasterHeight - placement.target.h) <= 1.0f) {
            placement.target.w = float(rasterWidth);
            placement.target.h = float(rasterHeight);
        }
    }
    copy(texture, placement, alpha, clip);
}

// Asks the cache for the rasters the object and the named classes will need, then makes the next
// draw() wait for those it uses.
void Renderer::prepare(const DisplayObject& shown, const std::vector<std::string>& classNames, double scale)
{
    Matrix matrix = shown.localMatrix();
    bool glowing = static_cast<bool>(shown.glow);
    // The object may already sit deep in a tree, so the matrices above it are multiplied in from
    // the left up to the root. A glow on any ancestor matters too, since its silhouettes include
    // this object.
    for (const DisplayContainer* above = shown.parent(); above != nullptr; above = above->parent()) {
        matrix = above->localMatrix() * matrix;
        glowing = glowing || static_cast<bool>(above->glow);
    }
    prepareObject(shown, matrix, glowing);
    // Shared by all the names, so a class nested in several of them is prepared once for each
    // size.
    std::set<std::pair<std::string, int>> done;
    for (const std::string& name : classNames) {
        prepareClass(name, scale, 0, done);
    }
    waitNextDraw_ = true;
}

void Renderer::finishPreparing() { pictures_->finishPending(); }

int Renderer::rasterisations() const { return pictures_->rasterisations(); }

int Renderer::lateDraws() const { return pictures_->lateDraws(); }

std::int64_t Renderer::pictureBytes() const { return pictures_->byteCount(); }

// Unlike drawObject(), this takes a matrix that already includes the object's own. It skips
// clipping and culling, so a picture that is off screen now is prepared as well.
void Renderer::prepareObject(const DisplayObject& object, const Matrix& matrix, bool glowing)
{
    // Hidden ones too: they are shown later in play.
    glowing = glowing || static_cast<bool>(object.glow);
    if (object.kind() == DisplayKind::Picture) {
        const auto& picture = static_cast<const Picture&>(object);
        Placement placement;
        if (picture.asset() && Placement::From(picture.localBounds(), matrix, placement)) {
            pictures_->prepare(picture.asset(), placement.deviceWidth, placement.deviceHeight);
            if (glowing) {
                // Glows draw the white raster, which the cache keeps apart from the coloured one
                // at the same size.
                pictures_->prepare(picture.asset(), placement.deviceWidth, placement.deviceHeight, true);
            }
        }
        return;
    }
    if (object.kind() == DisplayKind::Container || object.kind() == DisplayKind::Clip) {
        for (const DisplayObjectPtr& child : static_cast<const DisplayContainer&>(object).children()) {
            prepareObject(*child, matrix * child->localMatrix(), glowing);
        }
    }
}

// Prepares what a clip class shows in its keyframes, going into nested classes with the scale
// multiplied on the way. done holds the pairs of class and size already handled: scales 0.5 and
// 0.5004 both count as 500, so the second returns at once. An unknown class name is passed over.
void Renderer::prepareClass(const std::string& className, double scale, int depth,
                            std::set<std::pair<std::string, int>>& done)
{
    // A class that nests itself at an ever larger scale would make a new entry in done each time;
    // the depth limit ends that recursion.
    constexpr int DeepestNesting = 16;
    const std::shared_ptr<const ClipClass> type = ArtCatalogue::Find(className);
    // Each class once per size, in steps of a thousandth.
    if (!type || depth > DeepestNesting || !done.insert({className, int(std::lround(scale * 1000.0))}).second) {
        return;
    }
    for (const TimelineLayer& layer : type->layers) {
        // A nested class takes a single scale, so it gets the larger of the two and its rasters
        // cover both axes.
        const auto prepareAt = [&](double scaleX, double scaleY) {
            if (layer.content == TimelineLayer::Content::Picture && layer.picture) {
                pictures_->prepare(layer.picture, layer.picture->width * scaleX, layer.picture->height * scaleY);
            } else if (layer.content == TimelineLayer::Content::Clip) {
                prepareClass(layer.clipClass, std::max(scaleX, scaleY), depth + 1, done);
            }
        };
        for (std::size_t i = 0; i < layer.keys.size(); ++i) {
            const Keyframe& key = layer.keys[i];
            // A mirrored key has a negative scale but needs a raster of the same size.
            const double scaleX = std::abs(key.scaleX) * scale;
            const double scaleY = std::abs(key.scaleY) * scale;
            prepareAt(scaleX, scaleY);
            if (!key.tween || i + 1 == layer.keys.size()) {
                continue;
            }
            // A tween passes every size in between: a raster serves down to half its size,
            // so halving steps from the larger end cover it.
            const Keyframe& next = layer.keys[i + 1];
            const double from = std::max(scaleX, scaleY);
            const double to = std::max(std::abs(next.scaleX), std::abs(next.scaleY)) * scale;
            const double larger = std::max(from, to);
            // For a tween from scale 1 to 0.2 this prepares 0.5 and 0.25 and stops at 0.125; the
            // ends are prepared by their own keys. When the smaller end is 0 the first test would
            // hold on and on, so the second stops after a step of 1/32.
            for (double step = 0.5; larger * step > std::min(from, to) && step > 1.0 / 64.0; step *= 0.5) {
                const double sx = std::max(scaleX, std::abs(next.scaleX) * scale) * step;
                const double sy = std::max(scaleY, std::abs(next.scaleY) * scale) * step;
                prepareAt(sx, sy);
            }
        }
    }
}

// The colour is passed in, not read from the shape, so that a glow can draw the same shape in its
// own colour. Shapes need no raster, which is why the gathering walk skips them.
void Renderer::drawShape(const Shape& shape, const Matrix& matrix, double alpha, const Rect& clip,
                         std::uint32_t color)
{
    if (gathering_) {
        return;
    }
    const Rect local = shape.localBounds();
    // The colour is packed as 0xRRGGBB: 0xFF8000 gives 255, 128 and 0. Any bits above those are
    // dropped by the casts.
    const Uint8 r = Uint8(color >> 16), g = Uint8(color >> 8), b = Uint8(color), a = toByte(alpha);
    if (a == 0) {
        return;
    }
    Placement placement;
    if (!Placement::From(local, matrix, placement) || placement.bounds.intersected(clip).empty()) {
        return;
    }
    if (!applyClip(clip)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    if (placement.upright) {
        SDL_RenderFillRectF(renderer_, &placement.target);
        return;
    }
    const SDL_Color tint{r, g, b, a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {placement.corners[i], tint, {0.0f, 0.0f}};
    }
    // Two triangles sharing the diagonal from top right to bottom left; they rely on the corner
    // order top left, top right, bottom left, bottom right.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void Renderer::drawText(const TextField& field, const Matrix& matrix, double alpha, const Rect& clip)
{
    TextRenderer::Image image;
    // gathering_ is tested first so that the asking walk does not prepare text. The text is
    // prepared for the matrix's vertical scale, and image.local then places it like any other
    // texture.
    if (gathering_ || !text_->prepare(field, matrix.scaleY(), image)) {
        return;
    }
    Placement placement;
    if (!Placement::From(image.local, matrix, placement) || placement.bounds.intersected(clip).empty()) {
        return;
    }
    copy(image.texture, placement, alpha, clip);
}

void Renderer::drawGlow(const DisplayObject& object, const Matrix& parentMatrix, const Matrix& matrix,
                        double alpha, const Rect& clip)
{
    // Approximated without a blur: the silhouette in the glow's colour, laid around the object
    // in two rings of offsets, so that it is dense at the edge and thins outwards.
    const GlowFilter& glow = *object.glow;
    // The strength sets how dense one layer is: 2 gives 0.4 of the object's alpha, and 5 or more
    // gives the full alpha. The layers overlap and add up towards the edge.
    const double layerAlpha = alpha * std::clamp(glow.alpha, 0.0, 1.0) * std::clamp(0.2 * glow.strength, 0.0, 1.0);
    if (layerAlpha <= 0.0) {
        return;
    }
    // Half the blur, scaled by the parent only, so the object's own scale does not widen its glow.
    // A blur of 8 under an unscaled parent puts the rings 4 and 2 pixels out.
    const double radiusX = glow.blurX * 0.5 * parentMatrix.scaleX();
    const double radiusY = glow.blurY * 0.5 * parentMatrix.scaleY();
    for (const double ring : {1.0, 0.5}) {
        for (int step = 0; step < 8; ++step) {
            const double turn = step * Pi / 4.0;
            // Only the position changes between layers, so their sizes differ by no more than the
            // rounding to whole pixels.
            Matrix shifted = matrix;
            shifted.tx += std::cos(turn) * radiusX * ring;
            shifted.ty += std::sin(turn) * radiusY * ring;
            drawSilhouette(object, shifted, layerAlpha, clip, glow.color);
        }
    }
}

// Draws the object and its children in one flat colour for a glow. alpha already includes the
// object's own, so only the children's are multiplied in below. Text adds nothing, and the
// children's own glows and masks are not applied here.
void Renderer::drawSilhouette(const DisplayObject& object, const Matrix& matrix, double alpha, const Rect& clip,
                              std::uint32_t color)
{
    switch (object.kind()) {
    case DisplayKind::Picture: {
        const auto& picture = static_cast<const Picture&>(object);
        Placement placement;
        if (!picture.asset() || !Placement::From(picture.localBounds(), matrix, placement) ||
            placement.bounds.intersected(clip).empty()) {
            return;
        }
        if (gathering_) {
            pictures_->request(picture.asset(), placement.deviceWidth, placement.deviceHeight, true);
            return;
        }
        SDL_Texture* texture = pictures_->silhouette(picture.asset(), placement.deviceWidth, placement.deviceHeight);
        if (texture != nullptr) {
            // The raster is white, so multiplying it by the colour gives that colour, with the
            // picture's alpha kept. It is set before each copy because glows of different colours
            // may share the texture.
            SDL_SetTextureColorMod(texture, Uint8(color >> 16), Uint8(color >> 8), Uint8(color));
            copy(texture, placement, alpha, clip);
        }
        break;
    }
    case DisplayKind::Shape:
        drawShape(static_cast<const Shape&>(object), matrix, alpha, clip, color);
        break;
    case DisplayKind::Text:
        break;
    case DisplayKind::Container:
    case DisplayKind::Clip:
        for (const DisplayObjectPtr& child : static_cast<const DisplayContainer&>(object).children()) {
            // The same objects are skipped as in drawObject(), so nothing glows that is not drawn.
            if (!child->visible || child->isMask() || child->alpha <= 0.0) continue;
            drawSilhouette(*child, matrix * child->localMatrix(), alpha * std::min(child->alpha, 1.0), clip, color);
        }
        break;
    }
}

// Draws a texture by the first way that fits: our own blit for an upright raster at or just below
// its size, SDL's copy for other upright draws and quarter turns, our own blit for other turns,
// and SDL's triangles when that is refused.
void Renderer::copy(SDL_Texture* texture, const Placement& placement, double alpha, const Rect& clip)
{
    const Uint8 a = toByte(alpha);
    if (a == 0) {
        return;
    }
    if (!applyClip(clip)) {
        return;
    }
    SDL_SetTextureAlphaMod(texture, a);
    // Both size tests come before the blit, which flushes SDL's queue. If the blit returns false
    // it has drawn nothing, and SDL's copy below takes over.
    if (placement.upright && surface_ != nullptr && pictures_->readableTextures() &&
        (shrunkALittle(texture, placement) || blendedAtItsSize(texture, placement, a)) &&
        ownBlit(texture, placement, a)) {
        return;
    }
    if (placement.upright || placement.quarterTurn) {
        // A raster copied without blending is blended when drawn see-through.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        // The texture is shared by later draws, so its mode is put back afterwards; otherwise an
        // opaque raster would go on being blended at full alpha as well.
        if (a < 255 && mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, texture, nullptr, &placement.target, placement.angle, &placement.center,
                          placement.flip);
        if (a < 255 && mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return;
    }
    if (surface_ != nullptr && pictures_->readableTextures() && ownBlit(texture, placement, a)) {
        return;
    }
    // Geometry takes its tint from the vertices, not from the texture's mods: move them there.
    SDL_Color tint{255, 255, 255, a};
    SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
    // The mods are not put back: copy() sets the alpha again each time, and drawSilhouette() sets
    // the colour before it copies.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FPoint uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {placement.corners[i], tint, uv[i]};
    }
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    if (a < 255 && mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
    if (a < 255 && mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

// True when at least one side is drawn below the raster's size, and neither below nine tenths of
// it nor above it. A raster 100 x 100 drawn at 95 x 100 passes; 80 x 100 does not, and 100 x 100
// is left to blendedAtItsSize().
bool Renderer::shrunkALittle(SDL_Texture* texture, const Placement& placement)
{
    // Nearest samples look as SDL's smoothed ones only this close to the raster's own size.
    int rasterWidth = 0;
    int rasterHeight = 0;
    // If the query fails both sizes stay 0, which no upright target matches, as it is at least a
    // pixel each way.
    SDL_QueryTexture(texture, nullptr, nullptr, &rasterWidth, &rasterHeight);
    const auto close = [](float drawn, int raster) { return drawn < raster && drawn >= 0.9f * raster; };
    return (close(placement.target.w, rasterWidth) || placement.target.w == float(rasterWidth)) &&
           (close(placement.target.h, rasterHeight) || placement.target.h == float(rasterHeight)) &&
           (placement.target.w != float(rasterWidth) || placement.target.h != float(rasterHeight));
}

// Tells whether an upright draw needs blending but no scaling. Exact comparison works because
// upright targets hold whole pixels, and drawPicture() has already moved those within a pixel to
// the raster's size.
bool Renderer::blendedAtItsSize(SDL_Texture* texture, const Placement& placement, Uint8 alpha)
{
    int rasterWidth = 0;
    int rasterHeight = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &rasterWidth, &rasterHeight) != 0 ||
        placement.target.w != float(rasterWidth) || placement.target.h != float(rasterHeight) ||
        SDL_GetTextureBlendMode(texture, &mode) != 0) {
        return false;
    }
    // A raster copied without blending stays with SDL, which copies it row by row.
    return mode == SDL_BLENDMODE_BLEND || alpha < 255;
}

// Writes the texture straight onto the pixels of surface_, which must not be null; callers test
// that and readableTextures() first. Returning false means that nothing was drawn and SDL must do
// it.
bool Renderer::ownBlit(SDL_Texture* texture, const Placement& placement, Uint8 alpha)
{
    Uint32 format = 0;
    int access = 0;
    TurnedBlit blit;
    // The blit works on 32-bit ARGB words on both sides, and only a streaming texture can be
    // locked to reach its pixels.
    if (SDL_QueryTexture(texture, &format, &access, &blit.width, &blit.height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    void* pixels = nullptr;
    // What SDL queued must land first: the pixels are written under it.
    SDL_RenderFlush(renderer_);
    if (SDL_LockTexture(texture, nullptr, &pixels, &blit.pitch) != 0) {
        return false;
    }
    blit.pixels = static_cast<const std::uint32_t*>(pixels);
    if (placement.upright) {
        const SDL_FRect& to = placement.target;
        const bool acrossX = (placement.flip & SDL_FLIP_HORIZONTAL) != 0;
        const bool acrossY = (placement.flip & SDL_FLIP_VERTICAL) != 0;
        // A flip is expressed by swapping the corners: a target at x 10, 20 wide and flipped
        // across, gets its left at 30 and its right at 10, so the texture runs backwards.
        const float left = acrossX ? to.x + to.w : to.x;
        const float right = acrossX ? to.x : to.x + to.w;
        const float top = acrossY ? to.y + to.h : to.y;
        const float bottom = acrossY ? to.y : to.y + to.h;
        const float corners[3][2] = {{left, top}, {right, top}, {left, bottom}};
        std::copy(&corners[0][0], &corners[0][0] + 6, &blit.corners[0][0]);
    } else {
        // Three corners are enough: the mapping is affine, so the fourth follows from them.
        for (int i = 0; i < 3; ++i) {
            blit.corners[i][0] = placement.corners[i].x;
            blit.corners[i][1] = placement.corners[i].y;
        }
    }
    // SDL's clip does not reach pixels written directly, so the recorded one is handed over. It is
    // current because copy() calls applyClip() before it comes here.
    std::copy(std::begin(appliedClip_), std::end(appliedClip_), blit.clip);
    blit.alpha = alpha;
    SDL_GetTextureColorMod(texture, &blit.red, &blit.green, &blit.blue);
    blit.drawOnto(*surface_);
    SDL_UnlockTexture(texture);
    return true;
}

// Makes clip the current clip rectangle, both for SDL and, through appliedClip_, for ownBlit(). On
// false the caller must draw nothing. Edges are rounded, not sizes, so areas that touch still
// touch: 10.4 to 20.6 becomes left 10 and width 11.
bool Renderer::applyClip(const Rect& clip)
{
    const int left = static_cast<int>(std::lround(clip.x));
    const int top = static_cast<int>(std::lround(clip.y));
    const int width = static_cast<int>(std::lround(clip.right())) - left;
    const int height = static_cast<int>(std::lround(clip.bottom())) - top;
    // SDL takes an empty clip rectangle for no clipping at all: draw nothing instead.
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Neighbouring objects mostly share a clip, and an unchanged one needs no call to SDL. This
    // holds only while nothing else changes SDL's clip without updating the record, as draw()
    // does.
    if (left == appliedClip_[0] && top == appliedClip_[1] && width == appliedClip_[2] && height == appliedClip_[3]) {
        return true;
    }
    appliedClip_[0] = left;
    appliedClip_[1] = top;
    appliedClip_[2] = width;
    appliedClip_[3] = height;
    // A clip of the whole picture is the same as none, so clipping is switched off.
    if (left == 0 && top == 0 && width == width_ && height == height_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    const SDL_Rect rect{left, top, width, height};
    SDL_RenderSetClipRect(renderer_, &rect);
    return true;
}

} // namespace quakemor::platform
