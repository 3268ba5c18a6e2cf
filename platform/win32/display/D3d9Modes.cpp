/*
 * Translates colour depths to Direct3D 9 back-buffer formats and finds modes of the primary
 * adapter. FindFullScreenMode lists the adapter's modes in the depth's format and describes each
 * as a ModeOption. It then lets ChooseMode pick one, with the current desktop mode as a further
 * input. CurrentModeIfNamed accepts only the desktop mode itself.
 */
#include "platform/win32/display/D3d9Modes.h"

#include <vector>

#include "platform/ModeChoice.h"

namespace fl {
namespace {

constexpr D3DFORMAT kUsableFormats[] = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};

// Formats other than the two 16-bit ones count as 32 bits, so a depth of 24 is reported as 32.
int BitsOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X1R5G5B5: return 15;
    case D3DFMT_R5G6B5: return 16;
    default: return 32;
  }
}

}  // namespace

std::optional<D3DFORMAT> FormatOfDepth(int depth) {
  switch (depth) {
    case 15: return D3DFMT_X1R5G5B5;
    case 16: return D3DFMT_R5G6B5;
    case 24:
    case 32: return D3DFMT_X8R8G8B8;
    default: return std::nullopt;
  }
}

bool OffersUsableMode(IDirect3D9& d3d) {
  for (D3DFORMAT format : kUsableFormats) {
    if (d3d.GetAdapterModeCount(D3DADAPTER_DEFAULT, format) > 0) return true;
  }
  return false;
}

std::optional<D3DDISPLAYMODE> FindFullScreenMode(IDirect3D9& d3d, int width, int height, int depth) {
  const std::optional<D3DFORMAT> format = FormatOfDepth(depth);
  if (!format || width <= 0 || height <= 0) return std::nullopt;
  // Kept index for index with options, so the index ChooseMode returns picks the mode in listed; a
  // mode that fails to enumerate is left out of both.
  std::vector<D3DDISPLAYMODE> listed;
  std::vector<ModeOption> options;
  const UINT count = d3d.GetAdapterModeCount(D3DADAPTER_DEFAULT, *format);
  for (UINT i = 0; i < count; ++i) {
    D3DDISPLAYMODE mode{};
    if (FAILED(d3d.EnumAdapterModes(D3DADAPTER_DEFAULT, *format, i, &mode))) continue;
    listed.push_back(mode);
    options.push_back({static_cast<int>(mode.Width), static_cast<int>(mode.Height), BitsOf(mode.Format),
                       static_cast<int>(mode.RefreshRate)});
  }
  // Stays default-constructed when the desktop mode cannot be read.
  ModeOption desktop;
  D3DDISPLAYMODE current{};
  if (SUCCEEDED(d3d.GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &current))) {
    desktop = {static_cast<int>(current.Width), static_cast<int>(current.Height), BitsOf(current.Format),
               static_cast<int>(current.RefreshRate)};
  }
  const int chosen = ChooseMode(options, width, height, depth, desktop);
  if (chosen < 0) return std::nullopt;
  return listed[static_cast<std::size_t>(chosen)];
}

std::optional<D3DDISPLAYMODE> CurrentModeIfNamed(IDirect3D9& d3d, int width, int height, int depth) {
  D3DDISPLAYMODE current{};
  if (FAILED(d3d.GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &current))) return std::nullopt;
  // A depth with no format gives nullopt, which never equals a format, so it is refused; the
  // refresh rate is not compared.
  if (static_cast<int>(current.Width) != width || static_cast<int>(current.Height) != height ||
      FormatOfDepth(depth) != current.Format) {
    return std::nullopt;
  }
  return current;
}

}  // namespace fl
