/*
 * Walks the display tree and turns each object into SDL draws, handing matrix, alpha and clip down
 * as it recurses. draw may walk the tree twice: first with gathering_ set, when pictures only ask
 * the cache for rasters, then to draw. Pictures and text go through the copier, while shapes are
 * filled directly. A window normally shows a surface in memory that present copies across; failing
 * that, an SDL renderer draws into the window by way of frame_. present and savePng use what the
 * last draw left, so draw comes first.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/display/DisplayContainer.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/FrameCopier.h"
#include "platform/render/PictureCache.h"
#include "platform/render/ScreenPlacement.h"
#include "platform/render/ScreenPreparation.h"
#include "platform/render/TextRenderer.h"

namespace quakemor::platform {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Clamps, then rounds to nearest: 0.5 gives 128, and 2.0 gives 255.
Uint8 toByte(double unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0)); }

// Rasters for several screens' worth of pictures: a level's street and the next backdrop
// tile, its sprites at every size they are drawn at, a panel over them.
std::int64_t pictureBudget(int width, int height)
{
    constexpr std::int64_t MB = 1024 * 1024;
    // Twelve screens at four bytes a pixel, held between the two limits: 800 x 600 needs about 22
    // MB and is raised to 40, 1920 x 1080 gets about 95, and 3840 x 2160 is cut to 160. Widening
    // before the multiplication keeps the product from overflowing an int.
    return std::clamp(std::int64_t(width) * height * 4 * 12, 40 * MB, 160 * MB);
}

// The machine's other cores, a few at most: the game thread keeps one.
int rasterWorkers() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3); }

} // namespace

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height,
                                                   std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = "the window size must be positive";
        return nullptr;
    }
    bool ownsVideo = false;
    // Video the program had already started is left running; ownsVideo tells the destructor
    // whether shutting it down is this renderer's task.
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
        // A failure here is not final, so its message is dropped and the SDL renderers below are
        // tried. CreateInMemory leaves the window open when it fails, so it can still be used.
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
        // No Renderer exists yet to own the window, so this path has to undo both steps itself.
        SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The null surface marks a renderer that draws to the window itself; the constructor and
    // present both branch on it.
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

std::unique_ptr<Renderer> Renderer::CreateInMemory(SDL_Window* window, int width, int height, bool ownsVideo,
                                                   std::string& error)
{
    // present compares the window's layout with this one before copying raw rows, so a change of
    // format here must be matched there.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        // A software renderer does not own its surface, so the surface is freed separately, here
        // and in the destructor.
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
    // Only a renderer drawing straight to a window needs a separate frame. If the texture cannot
    // be made, frame_ stays null and drawing goes to the window's back buffer.
    if (window_ != nullptr && surface_ == nullptr && SDL_RenderTargetSupported(renderer_)) {
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (frame_ != nullptr) {
            // The finished frame replaces the window's pixels and is not mixed with them.
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        }
    }
    pictures_ = std::make_unique<PictureCache>(renderer_, pictureBudget(width_, height_), rasterWorkers());
    text_ = std::make_unique<TextRenderer>(renderer_);
    copier_ = std::make_unique<FrameCopier>(renderer_, surface_, width_, height_);
    copier_->setReadableTextures(pictures_->readableTextures());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

Renderer::~Renderer()
{
    // Textures go before the renderer that made them.
    pictures_.reset();
    text_.reset();
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    // The renderer goes before the window and the surface it draws on.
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
    pictures_->beginFrame();
    // Read before the flag is cleared below, so a prepare makes exactly one draw wait. The flag
    // starts out true, which makes the very first draw wait as well.
    const bool waiting = waitForPictures_ || waitNextDraw_;
    if (waitNextDraw_) {
        // A screen's first frame: what it prepared is there before play begins.
        pictures_->finishFirstFrame();
    }
    waitNextDraw_ = false;
    pictures_->setWaiting(waiting);
    if (waiting) {
        // Every raster this frame lacks is asked for before any is waited on, so the workers
        // make them side by side.
        gathering_ = true;
        // The same screen area as the drawing walk below, so both select the same pictures.
        drawObject(stage, Matrix{}, 1.0, screen);
        gathering_ = false;
    } else if (++framesDrawn_ % LookAheadEvery == 0) {
        // What is about to scroll into view (a backdrop's next tile) is made before it shows.
        gathering_ = true;
        lookingAhead_ = true;
        // The area starts a quarter of a screen beyond the left and top edges and reaches furthest
        // past the right one. Only draws that do not wait are counted, so this extra walk happens
        // on every fourth of them.
        drawObject(stage, Matrix{}, 1.0, {-0.25 * width_, -0.25 * height_, 1.75 * width_, 1.5 * height_});
        lookingAhead_ = false;
        gathering_ = false;
    }
    copier_->beginFrame();
    // The walk that draws; gathering_ must be false again by now, or nothing would appear.
    drawObject(stage, Matrix{}, 1.0, screen);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ != nullptr) {
        // Back to the window as target; the copy becomes visible only when present is called.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    // SDL may hold draws back in a batch. present reads the surface's pixels directly, so they
    // must be carried out by now.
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
    // Asked for on each call, because SDL can replace a window's surface when the window changes.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (shown == nullptr) {
        return;
    }
    // X11's usual 32-bit pixels lay out as ours with the alpha byte unused: copied row by row,
    // several times faster than SDL's converting blit.
    const Uint32 format = shown->format->format;
    // The sizes must agree as well, since a raw copy neither clips nor scales.
    if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && shown->w == surface_->w &&
        shown->h == surface_->h && SDL_LockSurface(shown) == 0) {
        const auto* from = static_cast<const Uint8*>(surface_->pixels);
        auto* to = static_cast<Uint8*>(shown->pixels);
        const std::size_t row = std::size_t(surface_->w) * 4;
        for (int y = 0; y < surface_->h; ++y) {
            // The two surfaces may pad their rows differently, so each side steps by its own pitch
            // and only the visible bytes are copied.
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

bool Renderer::savePng(const std::string& path, std::string& error)
{
    // Three bytes a pixel without alpha, so the PNG is opaque whatever alpha the frame holds.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (shot == nullptr) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    if (frame_ != nullptr) {
        // A window's back buffer need not keep its contents after being presented, whereas frame_
        // does.
        SDL_SetRenderTarget(renderer_, frame_);
    }
    const SDL_Rect all{0, 0, width_, height_};
    const int read = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    if (frame_ != nullptr) {
        // Restored before the result is looked at, so a failed read does not leave frame_ as the
        // target.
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

void Renderer::drawObject(const DisplayObject& object, const Matrix& parentMatrix, double parentAlpha,
                          const Rect& clip)
{
    // Leaves out the whole subtree. A mask is not drawn itself; it counts only through the object
    // it masks.
    if (!object.visible || object.isMask()) {
        return;
    }
    // Values above 1 count as 1, so a child can never be more solid than its parent: 0.5 under a
    // parent and 3 on the child still give 0.5.
    const double alpha = parentAlpha * std::min(object.alpha, 1.0);
    if (alpha <= 0.0) {
        return;
    }
    const Matrix matrix = parentMatrix * object.localMatrix();
    Rect area = clip;
    if (object.mask()) {
        // A mask clips by its bounding rectangle, not its outline. The children receive the
        // narrowed area, so nested masks can only shrink it further.
        area = area.intersected(object.mask()->boundsIn(nullptr));
        if (area.empty()) {
            return;
        }
    }
    // Before the object itself, so the glow lies behind it.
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
            // Passing on the product matrix, the multiplied alpha and the narrowed area is what
            // makes a container's settings apply to everything in it.
            drawObject(*child, matrix, alpha, area);
        }
        break;
    }
}

void Renderer::drawPicture(const Picture& picture, const Matrix& matrix, double alpha, const Rect& clip)
{
    ScreenPlacement placement;
    // Nothing to show, no usable placement, or wholly outside the clip. Gathering passes the same
    // test, so rasters are asked for only where the picture touches the gathered area.
    if (!picture.asset() || !ScreenPlacement::From(picture.localBounds(), matrix, placement) ||
        placement.bounds.intersected(clip).empty()) {
        return;
    }
    if (gathering_) {
        if (lookingAhead_) {
            pictures_->requestAhead(picture.asset(), placement.deviceWidth, placement.deviceHeight, false);
        } else {
            // Asks for the same device size that the drawing walk looks up below; a different size
            // here would miss the raster made for it.
            pictures_->request(picture.asset(), placement.deviceWidth, placement.deviceHeight, false);
        }
        return;
    }
    SDL_Texture* texture = pictures_->texture(picture.asset(), placement.deviceWidth, placement.deviceHeight);
    // Possible when draws do not wait: the picture is left out of this frame, and a later draw
    // asks again.
    if (texture == nullptr) {
        return;
    }
    // Onto exactly the pixels the placement covers, whatever the raster's size: pictures that
    // meet in the game's units meet on screen.
    copier_->copy(texture, placement, alpha, clip);
}

void Renderer::prepare(const DisplayObject& shown, const std::vector<std::string>& classNames, double scale)
{
    // A whole stage is a new screen: what the last one prepared may go once it is not drawn.
    if (shown.parent() == nullptr) {
        // Must precede submitTo, or the new screen's own requests would be released along with the
        // old ones.
        pictures_->unpinAll();
    }
    ScreenPreparation preparation;
    preparation.addTree(shown);
    for (const std::string& name : classNames) {
        preparation.addClass(name, scale);
    }
    preparation.submitTo(*pictures_);
    // Set for a part of a stage too, so a panel prepared during play also makes the next draw
    // wait.
    waitNextDraw_ = true;
}

// waitNextDraw_ is left as it is, so a draw that was due to wait still takes that path.
void Renderer::finishPreparing() { pictures_->finishPending(); }

int Renderer::rasterisations() const { return pictures_->rasterisations(); }

int Renderer::lateDraws() const { return pictures_->lateDraws(); }

int Renderer::missingDraws() const { return pictures_->missingDraws(); }

std::int64_t Renderer::pictureBytes() const { return pictures_->byteCount(); }

// The colour is passed in and not read from the shape, because a glow draws the same shape in its
// own colour.
void Renderer::drawShape(const Shape& shape, const Matrix& matrix, double alpha, const Rect& clip,
                         std::uint32_t color)
{
    if (gathering_) {
        return;
    }
    const Rect local = shape.localBounds();
    // Colours are 0xRRGGBB and the casts keep the low byte: 0x3366CC splits into 0x33, 0x66 and
    // 0xCC, and anything above those 24 bits is ignored.
    const Uint8 r = Uint8(color >> 16), g = Uint8(color >> 8), b = Uint8(color), a = toByte(alpha);
    // Tested after rounding, so an alpha as small as 0.001 also ends here.
    if (a == 0) {
        return;
    }
    ScreenPlacement placement;
    if (!ScreenPlacement::From(local, matrix, placement) || placement.bounds.intersected(clip).empty()) {
        return;
    }
    if (!copier_->applyClip(clip)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    // An upright rectangle needs no triangles; a turned or skewed one is drawn from its four
    // corners below.
    if (placement.upright) {
        SDL_RenderFillRectF(renderer_, &placement.target);
        return;
    }
    const SDL_Color tint{r, g, b, a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {placement.corners[i], tint, {0.0f, 0.0f}};
    }
    // The triangles share the edge from corner 1 to corner 2, so the corners must come in Z order.
    // Listed round the outline, the triangles would overlap and leave part of the shape empty.
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void Renderer::drawText(const TextField& field, const Matrix& matrix, double alpha, const Rect& clip)
{
    TextRenderer::Image image;
    // Text has no raster to ask for in advance, so gathering skips it; its image is obtained
    // during the drawing walk, for the vertical scale it is shown at.
    if (gathering_ || !text_->prepare(field, matrix.scaleY(), image)) {
        return;
    }
    ScreenPlacement placement;
    // Placed by the image's own rectangle, not the field's bounds.
    if (!ScreenPlacement::From(image.local, matrix, placement) || placement.bounds.intersected(clip).empty()) {
        return;
    }
    copier_->copy(image.texture, placement, alpha, clip);
}

void Renderer::drawGlow(const DisplayObject& object, const Matrix& parentMatrix, const Matrix& matrix,
                        double alpha, const Rect& clip)
{
    // Approximated without a blur: the silhouette in the glow's colour, laid around the object
    // in two rings of offsets, so that it is dense at the edge and thins outwards.
    const GlowFilter& glow = *object.glow;
    // One layer's share of the glow: alpha 0.8 and strength 2 on a solid object give 0.8 x 0.4 =
    // 0.32. From strength 5 upwards the last factor stays at 1.
    const double layerAlpha = alpha * std::clamp(glow.alpha, 0.0, 1.0) * std::clamp(0.2 * glow.strength, 0.0, 1.0);
    if (layerAlpha <= 0.0) {
        return;
    }
    // Blur is measured in the parent's units, so the object's own scale does not widen its glow. A
    // blurX of 8 under a parent scaled by 2 puts the outer ring 8 pixels out and the inner one 4.
    const double radiusX = glow.blurX * 0.5 * parentMatrix.scaleX();
    const double radiusY = glow.blurY * 0.5 * parentMatrix.scaleY();
    for (const double ring : {1.0, 0.5}) {
        for (int step = 0; step < 8; ++step) {
            // Eight steps of 45 degrees on each ring, hence sixteen silhouettes for one glow.
            const double turn = step * Pi / 4.0;
            // The offset is added to the final matrix, so it moves the copy in screen pixels and
            // is not turned with the object.
            Matrix shifted = matrix;
            shifted.tx += std::cos(turn) * radiusX * ring;
            shifted.ty += std::sin(turn) * radiusY * ring;
            drawSilhouette(object, shifted, layerAlpha, clip, glow.color);
        }
    }
}

void Renderer::drawSilhouette(const DisplayObject& object, const Matrix& matrix, double alpha, const Rect& clip,
                              std::uint32_t color)
{
    switch (object.kind()) {
    case DisplayKind::Picture: {
        const auto& picture = static_cast<const Picture&>(object);
        ScreenPlacement placement;
        if (!picture.asset() || !ScreenPlacement::From(picture.localBounds(), matrix, placement) ||
            placement.bounds.intersected(clip).empty()) {
            return;
        }
        // A silhouette is a raster of its own, so a glowing picture asks for it in addition to the
        // coloured one.
        if (gathering_) {
            if (lookingAhead_) {
                pictures_->requestAhead(picture.asset(), placement.deviceWidth, placement.deviceHeight, true);
            } else {
                pictures_->request(picture.asset(), placement.deviceWidth, placement.deviceHeight, true);
            }
            return;
        }
        SDL_Texture* texture = pictures_->silhouette(picture.asset(), placement.deviceWidth, placement.deviceHeight);
        if (texture != nullptr) {
            // Modulation multiplies the white pixels into the glow's colour. It is set before each
            // copy because the texture keeps its last colour, and another glow may use the same
            // texture.
            SDL_SetTextureColorMod(texture, Uint8(color >> 16), Uint8(color >> 8), Uint8(color));
            copier_->copy(texture, placement, alpha, clip);
        }
        break;
    }
    case DisplayKind::Shape:
        drawShape(static_cast<const Shape&>(object), matrix, alpha, clip, color);
        break;
    // Text adds nothing to a glow; the field itself is still drawn by drawObject.
    case DisplayKind::Text:
        break;
    case DisplayKind::Container:
    case DisplayKind::Clip:
        for (const DisplayObjectPtr& child : static_cast<const DisplayContainer&>(object).children()) {
            // This recursion does not pass through drawObject, so its tests for hidden, masking
            // and fully transparent children are repeated here.
            if (!child->visible || child->isMask() || child->alpha <= 0.0) continue;
            // The colour stays that of the glowing ancestor all the way down, while position and
            // alpha build up as in the normal walk.
            drawSilhouette(*child, matrix * child->localMatrix(), alpha * std::min(child->alpha, 1.0), clip, color);
        }
        break;
    }
}

} // namespace quakemor::platform
