#pragma once
#include <d3d9.h>
#include <windows.h>
#include <wrl/client.h>

#include <optional>

#include "platform/SpriteScreen.h"
#include "platform/win32/display/D3d9Batch.h"
#include "platform/win32/display/D3d9Sprites.h"
#include "platform/win32/display/DisplayWindow.h"

namespace fl {

// The exclusive full-screen display on Direct3D 9, with its sprites drawn as
// textured quads.
class D3d9Screen : public SpriteScreen {
 public:
  explicit D3d9Screen(DisplayWindow& window, bool vsync = true) : window_(window), vsync_(vsync) {}
  ~D3d9Screen() override;
  D3d9Screen(const D3d9Screen&) = delete;
  D3d9Screen& operator=(const D3d9Screen&) = delete;

  bool InitSprites() override;
  bool Open(int width, int height, int depth, const std::string& title) override;
  // Drawing into another program's window is the Linux frameworks' mode only.
  bool OpenInWindow(std::uint64_t) override { return false; }
  void OutputSize(std::int32_t& width, std::int32_t& height) override;
  bool WindowAlive() override { return false; }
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
  bool SpriteExists(int id) override;
  void FreeSprite(int id) override;
  void DrawSprite(int id, int x, int y) override;
  void DrawSpriteBlended(int id, int x, int y, int opacity) override;

  // Presentation waits for the retrace unless turned off (benchmarks); takes
  // effect at the next Open.
  void SetVsync(bool on) { vsync_ = on; }
  // For tests: acts from the next Open as a system that refuses exclusive
  // full screen.
  void RefuseExclusive(bool refused) { exclusiveRefused_ = refused; }
  bool Windowed() const { return device_ && params_.Windowed; }
  // Copies the frame last presented into the top-left of picture; false while
  // no frame can be read (closed, lost).
  bool ReadFrame(Picture& picture);
  // Closes the display and lets go of Direct3D.
  void Shutdown();

  // For tests: the open device (null while closed), and how many sprites share
  // the texture of sprite id (0 when it holds nothing).
  IDirect3DDevice9* Device() const { return device_.Get(); }
  long SpriteTextureUsers(int id);
  // Draws what is queued and ends the scene, so that the back buffer holds
  // the frame so far.
  void Finish();

 private:
  bool OpenFullScreen(int width, int height, int depth, const std::string& title);
  // The window and the device for a mode: the display's when full screen, the
  // desktop's when windowed.
  bool OpenOn(const D3DDISPLAYMODE& mode, bool windowed, const std::string& title);
  bool CreateDevice(HWND window, const D3DDISPLAYMODE& mode, bool windowed);
  void SetUpStates();
  bool InScene();
  void ApplyPendingClear();
  void Queue(const D3d9Sprite& sprite, int x, int y, bool blended, int opacity);
  bool CoversOutput(const D3d9Sprite& sprite, int x, int y) const;
  void Present();
  void Restore();
  // Sprite changes may release a texture that queued quads still name.
  void FlushBatch();

  DisplayWindow& window_;
  bool vsync_;
  bool exclusiveRefused_ = false;
  HMODULE library_ = nullptr;
  Microsoft::WRL::ComPtr<IDirect3D9> d3d_;
  Microsoft::WRL::ComPtr<IDirect3DDevice9> device_;
  D3DPRESENT_PARAMETERS params_{};
  D3DCAPS9 caps_{};
  bool lost_ = false;
  bool inScene_ = false;
  bool linear_ = false;
  bool screensaverRunning_ = false;
  std::optional<std::uint32_t> pendingClear_;
  D3d9SpriteTable sprites_;
  D3d9Batch batch_;
};

}  // namespace fl
