// The sprite operations of SdlScreen.
#include <algorithm>
#include <optional>

#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureDrawing.h"
#include "platform/picture/SpritePictures.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlTextures.h"

namespace fl {

bool SdlScreen::LoadSprite(int id, const std::string& path, bool pictureAlpha) {
  if (!renderer_ || !SdlSpriteTable::IdAllowed(id)) return false;
  return MakeSpriteFrom(*this, id, LoadPictureFile(path, ShownPixelsOf(*this)), pictureAlpha);
}

bool SdlScreen::LoadSpriteFromBytes(int id, std::span<const std::uint8_t> bytes, bool pictureAlpha) {
  if (!renderer_ || !SdlSpriteTable::IdAllowed(id)) return false;
  return MakeSpriteFrom(*this, id, DecodePicture(bytes, ShownPixelsOf(*this)), pictureAlpha);
}

bool SdlScreen::MakeSprite(int id, const Picture& picture) {
  if (!SdlSpriteTable::IdAllowed(id)) return false;
  SdlSprite sprite{nullptr, picture.ShownWidth(), picture.ShownHeight(), 0, picture.width, picture.height, nullptr};
  // On the software renderer a picture that fills the screen pixel for pixel
  // (a background) is drawn by the frames themselves: restoring it under
  // every moving flake is then a copy of rows, not a blit of SDL's per pixel,
  // and it is kept in less memory than a texture.
  if (CoversOutputOneToOne(sprite) && !picture.Empty()) {
    sprite.windowPicture = SdlWindowPicture::FromWords(picture.pixels.data(), picture.width, picture.height,
                                                       picture.width);
  }
  if (!sprite.windowPicture) sprite.texture = UploadPicture(renderer_, picture, scaleMode_);
  if (software_ && SdlTurnedSprites::Suits(picture)) sprite.turned = std::make_shared<SdlTurnedSprites>(picture);
  return sprites_.Put(id, std::move(sprite));
}

bool SdlScreen::CoversOutputOneToOne(const SdlSprite& sprite) const {
  int outputWidth = 0, outputHeight = 0;
  return windowPictures_ && renderer_ && DrawnOneToOne(sprite) &&
         SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) == 0 && sprite.width >= outputWidth &&
         sprite.height >= outputHeight;
}

void SdlScreen::ToWindowPicture(SdlSprite& sprite) {
  if (!sprite.texture || sprite.texture.use_count() != 1 || !CoversOutputOneToOne(sprite)) return;
  // The words of the render target the picture was drawn into, read back.
  int access = 0;
  SDL_QueryTexture(sprite.texture.get(), nullptr, &access, nullptr, nullptr);
  if (access != SDL_TEXTUREACCESS_TARGET) return;
  std::vector<std::uint32_t> words(static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height));
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  const bool read = SDL_SetRenderTarget(renderer_, sprite.texture.get()) == 0 &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, words.data(),
                                         sprite.width * 4) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  if (!read) return;
  std::shared_ptr<const SdlWindowPicture> picture =
      SdlWindowPicture::FromWords(words.data(), sprite.width, sprite.height, sprite.width);
  if (!picture) return;
  sprite.windowPicture = std::move(picture);
  sprite.texture = nullptr;
}

void SdlScreen::MakeTexture(SdlSprite& sprite) {
  if (!sprite.windowPicture || !renderer_) return;
  // The texture the sprite would have had.
  Picture picture;
  picture.width = sprite.windowPicture->Width();
  picture.height = sprite.windowPicture->Height();
  picture.pixels = sprite.windowPicture->Words();
  std::shared_ptr<SDL_Texture> texture = UploadPicture(renderer_, picture, scaleMode_);
  if (texture) sprites_.ReplaceWindowPicture(sprite.windowPicture.get(), texture);
}

bool SdlScreen::CopySprite(int source, int id) { return sprites_.Copy(source, id); }

void SdlScreen::RotateSprite(int id, int degrees) {
  if (SdlSprite* sprite = sprites_.Find(id)) {
    // Only drawn unturned by the frames themselves.
    if (degrees % 360 != 0) MakeTexture(*sprite);
    sprite->angle = degrees;
  }
}

void SdlScreen::ZoomSprite(int id, int width, int height) {
  if (SdlSprite* sprite = sprites_.Find(id)) {
    // Only drawn at its own size by the frames themselves.
    if (width != sprite->textureWidth || height != sprite->textureHeight) MakeTexture(*sprite);
    sprite->width = width;
    sprite->height = height;
    BakeSize(*sprite);
  }
}

void SdlScreen::PrepareSizes(int id, int largestSide) {
  const SdlSprite* sprite = sprites_.Find(id);
  if (!sprite || !sprite->turned || !renderer_) return;
  const int largest = std::min(largestSide, SdlTurnedSprites::kLargestSide);
  for (int side = 1; side <= largest; ++side) {
    if (sprite->angle % 360 != 0) {
      sprite->turned->Get(renderer_, side, side, sprite->angle);
    } else {
      sprite->turned->GetScaled(renderer_, sprite->texture.get(), side, side);
    }
  }
}

void SdlScreen::BakeSize(SdlSprite& sprite) {
  // Only a picture stretched over the whole screen is worth it (a stretched
  // background is drawn every frame and is the largest draw of all); shared
  // textures keep their size for the other sprites.
  int outputWidth = 0, outputHeight = 0;
  if (!renderer_ || sprite.texture.use_count() != 1 || sprite.angle % 360 != 0 || DrawnOneToOne(sprite) ||
      SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 || sprite.width < outputWidth ||
      sprite.height < outputHeight || !SDL_RenderTargetSupported(renderer_)) {
    return;
  }
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        sprite.width, sprite.height);
  if (!made) return;
  std::shared_ptr<SDL_Texture> baked(made, SDL_DestroyTexture);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(sprite.texture.get(), &blend);
  SDL_SetTextureBlendMode(sprite.texture.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(sprite.texture.get(), scaleMode_);
  const bool drawn = SDL_SetRenderTarget(renderer_, made) == 0 &&
                     SDL_RenderCopy(renderer_, sprite.texture.get(), nullptr, nullptr) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(sprite.texture.get(), blend);
  if (!drawn) return;
  SDL_SetTextureBlendMode(made, blend);
  sprite.texture = std::move(baked);
  sprite.textureWidth = sprite.width;
  sprite.textureHeight = sprite.height;
  // A picture stretched over the screen is a background too (see MakeSprite).
  ToWindowPicture(sprite);
}

bool SdlScreen::SpriteExists(int id) { return sprites_.Find(id) != nullptr; }

void SdlScreen::FreeSprite(int id) { sprites_.Free(id); }

void SdlScreen::DrawSprite(int id, int x, int y) {
  if (SdlSprite* sprite = sprites_.Find(id); sprite && renderer_) {
    if (CoversOutput(*sprite, x, y)) {
      pendingClear_.reset();  // every pixel is replaced anyway
    } else {
      ApplyPendingClear();
    }
    Draw(SdlFrameRecord::Op::Kind::Opaque, *sprite, x, y, 255);
  }
}

void SdlScreen::DrawSpriteBlended(int id, int x, int y, int opacity) {
  if (SdlSprite* sprite = sprites_.Find(id); sprite && renderer_) {
    ApplyPendingClear();
    // Nothing to see at opacity 0.
    if (opacity <= 0) return;
    MakeTexture(*sprite);
    Draw(SdlFrameRecord::Op::Kind::Blended, *sprite, x, y, opacity);
  }
}

long SdlScreen::SpriteTextureUsers(int id) const {
  const SdlSprite* sprite = sprites_.Find(id);
  return sprite ? sprites_.Users(sprite->texture.get()) : 0;
}

}  // namespace fl
