#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/render/PicturePreparer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace quakemor::platform {

class DisplayObject;
class FrameCopier;
class Picture;
class PictureCache;
class Shape;
class Stage;
class TextField;
class TextRenderer;
struct GlowFilter;

// Draws the display tree with SDL2, into a window or, headless, into a surface in memory.
// Both use the same drawing code, so a headless screenshot shows what the window shows.
class Renderer : public PicturePreparer {
public:
    // A window of that size (not resizable), drawn as offscreen and copied to the window's own
    // pixels; where SDL gives the window none, an accelerated renderer, vsync off, else the
    // software one. nullptr and error on failure.
    [[nodiscard]] static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width, int height,
                                                    std::string& error);
    // No window, no video device: a software renderer onto a surface in memory.
    [[nodiscard]] static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string& error);

    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black and draws the tree, children in order, later ones on top.
    void draw(const Stage& stage);
    // Shows what draw drew (windowed only).
    void present();
    // Writes what draw drew last as a PNG of exactly width() x height() pixels.
    [[nodiscard]] bool savePng(const std::string& path, std::string& error);

    // Rasterises ahead on worker threads; the next draw waits for what was prepared. Preparing
    // a whole stage starts a new screen: what the last one prepared may then go.
    void prepare(const DisplayObject& shown, const std::vector<std::string>& classNames, double scale) override;
    // Waiting (the default), every draw shows each picture whole, waiting for its raster;
    // not waiting (a window in play), a draw never waits on one: a picture whose raster is
    // still being made shows the nearest other size of it for a frame or two (nothing only
    // for a picture nobody prepared), and what is about to scroll into view is made ahead.
    // The draw after a prepare waits either way.
    void setWaitForPictures(bool waiting) { waitForPictures_ = waiting; }
    // Blocks until every raster asked for so far is made.
    void finishPreparing();
    // How many SVG rasters were made so far, on any thread.
    int rasterisations() const;
    // Draws of a picture whose raster was not ready yet.
    int lateDraws() const;
    // Late draws with no raster of the picture at any size: drawn as nothing.
    int missingDraws() const;
    std::int64_t pictureBytes() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, int width, int height,
             bool ownsVideo);
    // The software renderer onto a surface in memory, shown in window when there is one.
    static std::unique_ptr<Renderer> CreateInMemory(SDL_Window* window, int width, int height, bool ownsVideo,
                                                    std::string& error);

    void drawObject(const DisplayObject& object, const Matrix& parentMatrix, double parentAlpha, const Rect& clip);
    void drawPicture(const Picture& picture, const Matrix& matrix, double alpha, const Rect& clip);
    void drawShape(const Shape& shape, const Matrix& matrix, double alpha, const Rect& clip, std::uint32_t color);
    void drawText(const TextField& field, const Matrix& matrix, double alpha, const Rect& clip);
    void drawGlow(const DisplayObject& object, const Matrix& parentMatrix, const Matrix& matrix, double alpha,
                  const Rect& clip);
    void drawSilhouette(const DisplayObject& object, const Matrix& matrix, double alpha, const Rect& clip,
                        std::uint32_t color);
    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    // A window's frame is drawn here first, so a screenshot can be read at any time (drawn in
    // memory it can be read there).
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<FrameCopier> copier_;
    int width_;
    int height_;
    bool ownsVideo_;
    bool waitForPictures_ = true;
    bool waitNextDraw_ = true;
    // Walking the tree only to ask for the rasters it shows, all at once, drawing nothing.
    bool gathering_ = false;
    // Gathering around the screen, for what comes into view next; every few frames in play.
    bool lookingAhead_ = false;
    static constexpr int LookAheadEvery = 4;
    long long framesDrawn_ = 0;
};

} // namespace quakemor::platform
