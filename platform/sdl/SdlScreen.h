#pragma once
#include <SDL2/SDL.h>

#include <optional>

#include "platform/ForeignWindowWatch.h"
#include "platform/SpriteScreen.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/OtherDisplayCovers.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlFrameRecord.h"
#include "platform/sdl/SdlSprites.h"

namespace fl {

// The full-screen display on SDL's renderer, with its sprites.
class SdlScreen : public SpriteScreen {
 public:
  explicit SdlScreen(SdlEvents& events, bool vsync = true) : events_(events), vsync_(vsync) {}
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  bool InitSprites() override;
  bool Open(int width, int height, int depth, const std::string& title) override;
  bool OpenInWindow(std::uint64_t window) override;
  void OutputSize(std::int32_t& width, std::int32_t& height) override;
  bool WindowAlive() override;
  void Close() override;
  void Clear(std::uint32_t colour) override;
  void Flip() override;
  void SetSmoothing(bool linear) override;
  void ShowPointer(bool shown) override;
  void SetScreensaverRunning(bool running) override;

  bool LoadSprite(int id, const std::string& path, bool pictureAlpha) override;
  bool LoadSpriteFromBytes(int id, std::span<const std::uint8_t> bytes, bool pictureAlpha) override;
  bool MakeSprite(int id, const Picture& picture) override;
  bool CopySprite(int source, int id) override;
  void RotateSprite(int id, int degrees) override;
  void ZoomSprite(int id, int width, int height) override;
  void PrepareSizes(int id, int largestSide) override;
  bool SpriteExists(int id) override;
  void FreeSprite(int id) override;
  void DrawSprite(int id, int x, int y) override;
  void DrawSpriteBlended(int id, int x, int y, int opacity) override;

  // Presentation waits for the retrace unless turned off (benchmarks); takes
  // effect at the next Open.
  void SetVsync(bool on) { vsync_ = on; }
  // Tells whether OpenGL here is only a software rasteriser (or missing); then
  // SDL's software renderer draws straight into the window, which costs a
  // fraction of a rasteriser's time. Asked once, at the first Open, unless
  // SDL_RENDER_DRIVER names a renderer, with the window's X display (null
  // when not on X11). Without it SDL chooses.
  void SetSoftwareOpenGlCheck(bool (*check)(void* x11Display)) { softwareCheck_ = check; }
  // Whether the open display draws with SDL's software renderer.
  bool SoftwareRenderer() const { return software_; }
  // Closes the display and lets go of SDL video.
  void Shutdown();

  // Tells which numbers name windows of other programs, and when they go;
  // without it OpenInWindow fails.
  void SetForeignWindowWatch(ForeignWindowWatch* watch) { watch_ = watch; }

  // For tests and tools: the open window and renderer (null while closed), and
  // how many sprites share the texture of sprite id (0 when it holds nothing).
  SDL_Window* Window() const { return window_; }
  // The renderer, with any held-back clear carried out, so that what it holds
  // is what the next present would show.
  SDL_Renderer* Renderer();
  long SpriteTextureUsers(int id) const;
  // For tests: the software renderer's frames drawn by SDL alone, not partly
  // straight into the window's pixels (SdlFrameRecord::SetDirect).
  // Takes effect at the next Open.
  void SetDirectDrawing(bool direct) { direct_ = direct; }

 private:
  bool ShowFullScreen(int width, int height, int depth, const std::string& title);
  SDL_Renderer* CreateRenderer();
  // After a renderer was made: which kind it is, and the pacing of presents.
  void StartPresenting();
  void ApplyPendingClear();
  void Present();
  // Draws now, or on the software renderer records the draw for Flip.
  void Draw(SdlFrameRecord::Op::Kind kind, SdlSprite& sprite, int x, int y, int opacity);
  bool CoversOutput(const SdlSprite& sprite, int x, int y) const;
  // Scales a sprite with a texture of its own once, so that it is drawn pixel
  // for pixel from then on.
  void BakeSize(SdlSprite& sprite);
  // Whether a sprite is drawn pixel for pixel over the whole screen, and the
  // software renderer's frames can draw it themselves (SdlWindowPicture).
  bool CoversOutputOneToOne(const SdlSprite& sprite) const;
  // Keeps such a sprite, made by drawing into a texture, as a window picture.
  void ToWindowPicture(SdlSprite& sprite);
  // Gives a sprite kept as a window picture (and every sprite sharing it) the
  // texture it would have had, for the draws the frames leave to SDL.
  void MakeTexture(SdlSprite& sprite);
  bool WantSoftwareRenderer();
  void ApplyPointer();
  void ApplyScreensaverRunning();

  SdlEvents& events_;
  ForeignWindowWatch* watch_ = nullptr;
  bool foreign_ = false;  // the window is another program's
  bool vsync_;
  bool (*softwareCheck_)(void*) = nullptr;
  int softwareOpenGl_ = -1;  // the check's answer; -1 before it was asked
  bool software_ = false;
  // Whether the software renderer's frames draw straight into the window's
  // RGB888 pixels (SdlFrameRecord::SetDirect), and so keep window pictures.
  bool direct_ = true;
  bool windowPictures_ = false;
  FramePacer pacer_;
  std::optional<std::uint32_t> pendingClear_;
  // The software renderer's frames, drawn at Flip where they changed.
  SdlFrameRecord record_;
  bool recordDrawn_ = false;  // drawn in full already, for reading back
  int framesSinceWhole_ = 0;
  bool videoStarted_ = false;
  bool pointerShown_ = true;
  bool screensaverRunning_ = false;
  bool pointerSaved_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeNearest;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlSpriteTable sprites_;
  OtherDisplayCovers covers_;
};

}  // namespace fl
