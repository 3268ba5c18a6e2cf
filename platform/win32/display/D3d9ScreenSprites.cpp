// The sprite operations of D3d9Screen.
#include <optional>

#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureDrawing.h"
#include "platform/picture/SpritePictures.h"
#include "platform/win32/display/D3d9Screen.h"
#include "platform/win32/display/D3d9Textures.h"

namespace fl {

bool D3d9Screen::LoadSprite(int id, const std::string& path, bool pictureAlpha) {
  // Refused before any decoding when no device is open or the id is out of range.
  if (!device_ || !D3d9SpriteTable::IdAllowed(id)) return false;
  return MakeSpriteFrom(*this, id, LoadPictureFile(path, ShownPixelsOf(*this)), pictureAlpha);
}

bool D3d9Screen::LoadSpriteFromBytes(int id, std::span<const std::uint8_t> bytes, bool pictureAlpha) {
  if (!device_ || !D3d9SpriteTable::IdAllowed(id)) return false;
  return MakeSpriteFrom(*this, id, DecodePicture(bytes, ShownPixelsOf(*this)), pictureAlpha);
}

bool D3d9Screen::MakeSprite(int id, const Picture& picture) {
  if (!device_ || !D3d9SpriteTable::IdAllowed(id)) return false;
  // A size the device cannot hold comes back as 0 by 0, which makes UploadPicture return null and
  // this return false.
  const TextureSize size = TextureSizeFor(picture.width, picture.height, caps_);
  D3d9Sprite sprite;
  sprite.texture = UploadPicture(*device_.Get(), picture, size);
  if (!sprite.texture) return false;
  // The drawn size comes from the picture's shown size, while the picture's own size is kept for
  // DrawnOneToOne.
  sprite.width = picture.ShownWidth();
  sprite.height = picture.ShownHeight();
  sprite.pictureWidth = picture.width;
  sprite.pictureHeight = picture.height;
  // The fraction of the texture the picture fills: a 100-pixel width in a 128-wide texture gives
  // 0.78125.
  sprite.right = static_cast<float>(picture.width) / static_cast<float>(size.width);
  sprite.bottom = static_cast<float>(picture.height) / static_cast<float>(size.height);
  // Put replaces whatever id held, so queued quads are drawn first.
  FlushBatch();
  return sprites_.Put(id, std::move(sprite));
}

bool D3d9Screen::CopySprite(int source, int id) {
  FlushBatch();
  return sprites_.Copy(source, id);
}

void D3d9Screen::RotateSprite(int id, int degrees) {
  // Angle and size changes do not flush: quads already queued keep the corners they were queued
  // with.
  if (D3d9Sprite* sprite = sprites_.Find(id)) {
    sprite->angle = degrees;
    sprite->turn = TurnOf(degrees);
  }
}

void D3d9Screen::ZoomSprite(int id, int width, int height) {
  if (D3d9Sprite* sprite = sprites_.Find(id)) {
    sprite->width = width;
    sprite->height = height;
  }
}

bool D3d9Screen::SpriteExists(int id) { return sprites_.Find(id) != nullptr; }

void D3d9Screen::FreeSprite(int id) {
  FlushBatch();
  sprites_.Free(id);
}

long D3d9Screen::SpriteTextureUsers(int id) {
  const D3d9Sprite* sprite = sprites_.Find(id);
  return sprite ? sprites_.Users(sprite->texture.Get()) : 0;
}

}  // namespace fl
