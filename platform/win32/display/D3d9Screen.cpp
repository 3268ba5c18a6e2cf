#include "platform/win32/display/D3d9Screen.h"

#include <algorithm>

#include "platform/win32/display/D3d9Modes.h"
#include "platform/win32/display/D3d9Pixels.h"

namespace fl {
namespace {

using Create9 = IDirect3D9*(WINAPI*)(UINT);

D3DCOLOR ColourOf(std::uint32_t colour) {
  return D3DCOLOR_XRGB(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

D3d9Screen::~D3d9Screen() { Shutdown(); }

void D3d9Screen::Shutdown() {
  Close();
  SetScreensaverRunning(false);
  d3d_.Reset();
  if (library_) FreeLibrary(library_);
  library_ = nullptr;
}

bool D3d9Screen::InitSprites() {
  if (!d3d_) {
    // Loaded by hand, so that a system without Direct3D 9 gets the message
    // of the run instead of a program that does not start.
    if (!library_) library_ = LoadLibraryW(L"d3d9.dll");
    if (!library_) return false;
    const auto create = reinterpret_cast<Create9>(reinterpret_cast<void*>(GetProcAddress(library_, "Direct3DCreate9")));
    if (!create) return false;
    d3d_.Attach(create(D3D_SDK_VERSION));
    if (!d3d_) return false;
  }
  return OffersUsableMode(*d3d_.Get());
}

bool D3d9Screen::Open(int width, int height, int depth, const std::string& title) {
  Close();
  if (!InitSprites()) return false;
  if (!exclusiveRefused_ && OpenFullScreen(width, height, depth, title)) return true;
  // Some systems refuse exclusive mode even at the desktop's own (remote
  // sessions, some virtual machines): a window over the primary monitor then.
  const std::optional<D3DDISPLAYMODE> desktop = CurrentModeIfNamed(*d3d_.Get(), width, height, depth);
  return desktop && OpenOn(*desktop, true, title);
}

bool D3d9Screen::OpenFullScreen(int width, int height, int depth, const std::string& title) {
  const std::optional<D3DDISPLAYMODE> mode = FindFullScreenMode(*d3d_.Get(), width, height, depth);
  if (!mode) return false;
  if (!OpenOn(*mode, false, title)) return false;
  // What counts is the mode the display shows now.
  D3DDISPLAYMODE shown{};
  if (FAILED(device_->GetDisplayMode(0, &shown)) || shown.Width != mode->Width || shown.Height != mode->Height) {
    Close();
    return false;
  }
  return true;
}

bool D3d9Screen::OpenOn(const D3DDISPLAYMODE& mode, bool windowed, const std::string& title) {
  HWND window = window_.Create(static_cast<int>(mode.Width), static_cast<int>(mode.Height), title);
  if (!window || !CreateDevice(window, mode, windowed)) {
    Close();
    return false;
  }
  SetUpStates();
  window_.Settle();
  return true;
}

bool D3d9Screen::CreateDevice(HWND window, const D3DDISPLAYMODE& mode, bool windowed) {
  params_ = {};
  params_.BackBufferWidth = mode.Width;
  params_.BackBufferHeight = mode.Height;
  params_.BackBufferFormat = mode.Format;
  params_.BackBufferCount = 1;
  // Copied, not flipped: the frame stays in the back buffer for a screenshot.
  params_.SwapEffect = D3DSWAPEFFECT_COPY;
  params_.hDeviceWindow = window;
  params_.Windowed = windowed ? TRUE : FALSE;
  params_.FullScreen_RefreshRateInHz = windowed ? 0 : mode.RefreshRate;
  params_.PresentationInterval = vsync_ ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
  // The program's own arithmetic is in double precision; Direct3D would
  // otherwise switch the FPU to single.
  for (DWORD processing : {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_SOFTWARE_VERTEXPROCESSING}) {
    D3DPRESENT_PARAMETERS asked = params_;
    if (SUCCEEDED(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, processing | D3DCREATE_FPU_PRESERVE,
                                     &asked, device_.ReleaseAndGetAddressOf()))) {
      params_ = asked;
      break;
    }
  }
  if (!device_ || FAILED(device_->GetDeviceCaps(&caps_))) return false;
  return true;
}

void D3d9Screen::SetUpStates() {
  IDirect3DDevice9& device = *device_.Get();
  device.SetFVF(kSpriteVertexFormat);
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // Colour from the texture; alpha is the texture's times the opacity the
  // vertices carry.
  device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device.SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  device.SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  batch_.Forget();
}

void D3d9Screen::OutputSize(std::int32_t& width, std::int32_t& height) {
  width = device_ ? static_cast<std::int32_t>(params_.BackBufferWidth) : 0;
  height = device_ ? static_cast<std::int32_t>(params_.BackBufferHeight) : 0;
}

void D3d9Screen::Close() {
  batch_.Forget();
  sprites_.Clear();
  if (device_ && inScene_) device_->EndScene();
  inScene_ = false;
  // Releasing the device gives the display back its desktop mode.
  device_.Reset();
  window_.Destroy();
  lost_ = false;
  pendingClear_.reset();
}

bool D3d9Screen::InScene() {
  if (!device_ || lost_) return false;
  if (!inScene_) inScene_ = SUCCEEDED(device_->BeginScene());
  return inScene_;
}

void D3d9Screen::Clear(std::uint32_t colour) {
  if (!device_) return;
  // Held back until something else is drawn: a full-screen opaque picture
  // drawn first makes it needless.
  FlushBatch();
  pendingClear_ = colour;
}

void D3d9Screen::ApplyPendingClear() {
  if (!pendingClear_ || !InScene()) return;
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, ColourOf(*pendingClear_), 1.0f, 0);
  pendingClear_.reset();
}

void D3d9Screen::FlushBatch() {
  if (device_ && inScene_) batch_.Flush(*device_.Get());
}

void D3d9Screen::Finish() {
  ApplyPendingClear();
  FlushBatch();
  if (inScene_) device_->EndScene();
  inScene_ = false;
}

void D3d9Screen::Flip() {
  if (device_) Present();
  window_.Pump();
}

void D3d9Screen::Present() {
  Finish();
  if (lost_) {
    Restore();
    return;
  }
  // Lost, or worse: Restore asks the device what it takes.
  if (FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr))) lost_ = true;
}

// A lost device (another program took the display, the session was locked)
// draws nothing until it can be reset; managed textures survive the reset,
// the device states do not.
void D3d9Screen::Restore() {
  const HRESULT state = device_->TestCooperativeLevel();
  if (state == D3DERR_DEVICENOTRESET) {
    D3DPRESENT_PARAMETERS asked = params_;
    if (FAILED(device_->Reset(&asked))) return;
  } else if (FAILED(state)) {
    return;
  }
  lost_ = false;
  SetUpStates();
}

bool D3d9Screen::ReadFrame(Picture& picture) {
  if (!device_ || lost_) return false;
  Microsoft::WRL::ComPtr<IDirect3DSurface9> buffer, copy;
  D3DSURFACE_DESC description{};
  if (FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &buffer)) ||
      FAILED(buffer->GetDesc(&description)) ||
      FAILED(device_->CreateOffscreenPlainSurface(description.Width, description.Height, description.Format,
                                                  D3DPOOL_SYSTEMMEM, &copy, nullptr)) ||
      FAILED(device_->GetRenderTargetData(buffer.Get(), copy.Get()))) {
    return false;
  }
  D3DLOCKED_RECT locked{};
  if (FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return false;
  const int width = std::min(picture.width, static_cast<int>(description.Width));
  const int height = std::min(picture.height, static_cast<int>(description.Height));
  bool known = true;
  for (int y = 0; y < height && known; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch;
    for (int x = 0; x < width && known; ++x) {
      const std::optional<std::uint32_t> pixel = OpaquePixel(description.Format, row, x);
      known = pixel.has_value();
      if (known) picture.At(x, y) = *pixel;
    }
  }
  copy->UnlockRect();
  return known;
}

void D3d9Screen::SetSmoothing(bool linear) { linear_ = linear; }

void D3d9Screen::ShowPointer(bool shown) { window_.SetPointerShown(shown); }

void D3d9Screen::SetScreensaverRunning(bool running) {
  if (running == screensaverRunning_) return;
  screensaverRunning_ = running;
  // Only the flag: the monitor may still power down and the system sleep as
  // the power plan says.
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, nullptr, 0);
}

bool D3d9Screen::CoversOutput(const D3d9Sprite& sprite, int x, int y) const {
  return sprite.angle % 360 == 0 && x <= 0 && y <= 0 &&
         static_cast<long>(x) + sprite.width >= static_cast<long>(params_.BackBufferWidth) &&
         static_cast<long>(y) + sprite.height >= static_cast<long>(params_.BackBufferHeight);
}

void D3d9Screen::Queue(const D3d9Sprite& sprite, int x, int y, bool blended, int opacity) {
  if (sprite.width <= 0 || sprite.height <= 0 || !InScene()) return;
  const Quad quad = SpriteCorners(x, y, sprite.width, sprite.height, sprite.turn);
  if (OutsideOutput(quad, static_cast<int>(params_.BackBufferWidth), static_cast<int>(params_.BackBufferHeight))) {
    return;
  }
  // Pixel for pixel a filter only costs time.
  const QuadStyle style{sprite.texture.Get(), blended, linear_ && !DrawnOneToOne(sprite)};
  const auto alpha = static_cast<DWORD>(opacity);
  batch_.Add(*device_.Get(), style, quad, sprite.right, sprite.bottom, D3DCOLOR_ARGB(alpha, 255, 255, 255));
}

void D3d9Screen::DrawSprite(int id, int x, int y) {
  const D3d9Sprite* sprite = sprites_.Find(id);
  if (!sprite || !device_) return;
  if (CoversOutput(*sprite, x, y)) {
    pendingClear_.reset();  // every pixel is replaced anyway
  } else {
    ApplyPendingClear();
  }
  Queue(*sprite, x, y, false, 255);
}

void D3d9Screen::DrawSpriteBlended(int id, int x, int y, int opacity) {
  const D3d9Sprite* sprite = sprites_.Find(id);
  if (!sprite || !device_) return;
  ApplyPendingClear();
  // Nothing to see at opacity 0.
  if (opacity > 0) Queue(*sprite, x, y, true, opacity > 255 ? 255 : opacity);
}

}  // namespace fl
