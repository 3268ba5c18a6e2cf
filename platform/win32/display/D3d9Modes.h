#pragma once
#include <d3d9.h>

#include <optional>

namespace fl {

// The back-buffer format of a depth: 15 X1R5G5B5, 16 R5G6B5, 24 and 32
// X8R8G8B8; nothing for any other depth.
std::optional<D3DFORMAT> FormatOfDepth(int depth);

// Whether the primary adapter offers any mode in one of those formats.
bool OffersUsableMode(IDirect3D9& d3d);

// A full-screen mode of the primary adapter of exactly this size and depth,
// its refresh rate chosen as on Linux (ChooseMode); nothing when there is none.
std::optional<D3DDISPLAYMODE> FindFullScreenMode(IDirect3D9& d3d, int width, int height, int depth);

// The primary adapter's current mode when this size and depth name it.
std::optional<D3DDISPLAYMODE> CurrentModeIfNamed(IDirect3D9& d3d, int width, int height, int depth);

}  // namespace fl
