#pragma once
#include <d3d9.h>
#include <wrl/client.h>

#include "platform/picture/Picture.h"

namespace fl {

struct TextureSize {
  int width = 0;
  int height = 0;
};

// The texture size a picture needs on a device with these capabilities:
// its own, or the next powers of two (square if need be) where the device
// wants them; 0 x 0 when it exceeds the device's largest texture.
TextureSize TextureSizeFor(int width, int height, const D3DCAPS9& caps);

// The picture as a managed A8R8G8B8 texture of size (kept over a device
// reset). A padded texture repeats the picture's last column and row, so that
// filtering at the edge blends nothing foreign. Null when it cannot be made.
Microsoft::WRL::ComPtr<IDirect3DTexture9> UploadPicture(IDirect3DDevice9& device, const Picture& picture,
                                                        TextureSize size);

}  // namespace fl
