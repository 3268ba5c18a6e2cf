/*
 * Picks a texture size that the device's capabilities accept for a picture and uploads the picture
 * into a one-level managed A8R8G8B8 texture. The size is padded to powers of two or to a square
 * when the caps demand it. It is 0 by 0 when too large, which UploadPicture refuses. Padding is
 * filled by repeating the last column and the last row, so texels just past the picture's edge
 * match the edge.
 */
#include "platform/win32/display/D3d9Textures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace fl {
namespace {

int NextPowerOfTwo(int value) {
  int power = 1;
  while (power < value && power < (1 << 30)) power <<= 1;
  return power;
}

}  // namespace

TextureSize TextureSizeFor(int width, int height, const D3DCAPS9& caps) {
  if (width <= 0 || height <= 0) return {};
  TextureSize size{width, height};
  // NONPOW2CONDITIONAL allows any size without mipmaps and with clamping,
  // which is how sprites are drawn.
  const bool powersOfTwo = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0 &&
                           (caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) == 0;
  if (powersOfTwo) size = {NextPowerOfTwo(width), NextPowerOfTwo(height)};
  // With powers of two, 100 by 60 becomes 128 by 64 and then 128 by 128 here; without them, 100 by
  // 100.
  if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) size.width = size.height = std::max(size.width, size.height);
  if (static_cast<DWORD>(size.width) > caps.MaxTextureWidth || static_cast<DWORD>(size.height) > caps.MaxTextureHeight) {
    return {};
  }
  return size;
}

Microsoft::WRL::ComPtr<IDirect3DTexture9> UploadPicture(IDirect3DDevice9& device, const Picture& picture,
                                                        TextureSize size) {
  Microsoft::WRL::ComPtr<IDirect3DTexture9> texture;
  const auto pixelCount = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  if (picture.Empty() || picture.pixels.size() < pixelCount || size.width < picture.width ||
      size.height < picture.height) {
    return nullptr;
  }
  if (FAILED(device.CreateTexture(static_cast<UINT>(size.width), static_cast<UINT>(size.height), 1, 0,
                                  D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr))) {
    return nullptr;
  }
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return nullptr;
  auto* bytes = static_cast<std::uint8_t*>(locked.pBits);
  const auto rowOf = [&](int y) { return reinterpret_cast<std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * locked.Pitch); };
  // 0xAARRGGBB words are exactly A8R8G8B8 in the machine's byte order.
  for (int y = 0; y < picture.height; ++y) {
    std::uint32_t* row = rowOf(y);
    const std::uint32_t* source = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
    std::memcpy(row, source, static_cast<std::size_t>(picture.width) * 4);
    // Padding columns repeat the row's last pixel.
    std::fill(row + picture.width, row + size.width, source[picture.width - 1]);
  }
  // The rows above are already complete, so the last one, padding included, is copied into each
  // row below.
  for (int y = picture.height; y < size.height; ++y) {
    std::memcpy(rowOf(y), rowOf(picture.height - 1), static_cast<std::size_t>(size.width) * 4);
  }
  texture->UnlockRect(0);
  return texture;
}

}  // namespace fl
