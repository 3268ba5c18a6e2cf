/*
 * Times the bare SDL cost of a snow frame. Fixed-seed flakes are scattered, and a backdrop texture
 * and one shared flake sprite are built. Warm-up frames are drawn untimed, then the measured
 * frames are timed up to a one-pixel read-back. Window, renderer and textures are each created
 * only if the step before worked, and are destroyed in reverse order.
 */
#include "bench/BareSdlLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace fl::bench {
namespace {

// Holds the pixel position and side, a drop per frame and a rotation in degrees for
// SDL_RenderCopyEx.
struct Flake {
  int x, y, size, fall, angle;
  Uint8 opacity;
};

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, const std::vector<std::uint32_t>& pixels,
                         SDL_BlendMode blend) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  // The pitch is width * 4 bytes because each ARGB8888 pixel takes four.
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// A smooth colour ramp, so that the filter has something to do.
std::vector<std::uint32_t> Backdrop(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto red = static_cast<std::uint32_t>(x * 255 / std::max(1, width - 1));
      // max(1, …) keeps a one-pixel width or height from dividing by zero; red rises along x and
      // blue along y, from 0 to 255.
      const auto blue = static_cast<std::uint32_t>(y * 255 / std::max(1, height - 1));
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          0xFF000000u | (red << 16) | (0x40u << 8) | blue;
    }
  }
  return pixels;
}

// A 16 x 16 white disc with a soft edge.
std::vector<std::uint32_t> FlakePixels() {
  std::vector<std::uint32_t> pixels(16 * 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double dx = x - 7.5, dy = y - 7.5;
      // Alpha is 8 minus the distance from the centre, clamped to 0..1: 255 near the centre, 0 at
      // a corner (distance about 10.6), partial only between distances 7 and 8.
      const double edge = std::clamp(8.0 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
      pixels[static_cast<std::size_t>(y * 16 + x)] = (static_cast<std::uint32_t>(edge * 255) << 24) | 0xFFFFFFu;
    }
  }
  return pixels;
}

std::vector<Flake> Scatter(const BareSdlLoopSetup& setup) {
  // A fixed seed gives every run the same flakes, so timings stay comparable.
  std::mt19937 random(12345);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // With largestFlake 17 the step is 15: a 1-pixel flake gets opacity 15 and a 17-pixel one 255.
  const int step = 255 / std::max(1, setup.largestFlake);
  // A negative count gives no flakes.
  std::vector<Flake> flakes(static_cast<std::size_t>(std::max(0, setup.flakes)));
  for (Flake& flake : flakes) {
    flake.x = pick(0, setup.width);
    flake.y = pick(0, setup.height);
    flake.size = pick(setup.smallestFlake, setup.largestFlake);
    flake.fall = pick(3, 5);
    flake.angle = pick(0, 360);
    // Every flake visible, so that each one costs a draw.
    flake.opacity = static_cast<Uint8>(std::clamp(flake.size * step, 1, 255));
  }
  return flakes;
}

void DrawFrame(SDL_Renderer* renderer, SDL_Texture* backdrop, SDL_Texture* flakeTexture,
               std::vector<Flake>& flakes, const BareSdlLoopSetup& setup) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
  for (Flake& flake : flakes) {
    flake.y += flake.fall;
    // A flake past the bottom goes back above the top edge: with height 1080 and largest 17, y
    // 1083 becomes -14.
    if (flake.y > setup.height) flake.y -= setup.height + setup.largestFlake;
    // The texture is shared, so its alpha must be set again before each flake's copy.
    SDL_SetTextureAlphaMod(flakeTexture, flake.opacity);
    const SDL_Rect target{flake.x, flake.y, flake.size, flake.size};
    SDL_RenderCopyEx(renderer, flakeTexture, nullptr, &target, flake.angle, nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderPresent(renderer);
  SDL_PumpEvents();
}

}  // namespace

double RunBareSdlLoop(const BareSdlLoopSetup& setup) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  double result = -1;
  SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_UNDEFINED_DISPLAY(0),
                                        SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), setup.width, setup.height,
                                        SDL_WINDOW_FULLSCREEN);
  SDL_Renderer* renderer = nullptr;
  if (window && setup.software) {
    // Only a driver named "software" is taken; if none is listed, the renderer stays null and the
    // run returns -1.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int index = 0; index < SDL_GetNumRenderDrivers() && !renderer; ++index) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(index, &info) == 0 && SDL_strcmp(info.name, "software") == 0) {
        renderer = SDL_CreateRenderer(window, index, 0);
      }
    }
  } else if (window) {
    // Index -1 lets SDL choose; no vsync flag is passed, so frames are not held to the refresh
    // rate.
    renderer = SDL_CreateRenderer(window, -1, 0);
  }
  SDL_Texture* backdrop = nullptr;
  SDL_Texture* flakeTexture = nullptr;
  if (renderer) {
    backdrop = MakeTexture(renderer, setup.width, setup.height, Backdrop(setup.width, setup.height),
                           SDL_BLENDMODE_NONE);
    flakeTexture = MakeTexture(renderer, 16, 16, FlakePixels(), SDL_BLENDMODE_BLEND);
  }
  if (backdrop && flakeTexture) {
    std::vector<Flake> flakes = Scatter(setup);
    for (int frame = 0; frame < setup.warmUpFrames; ++frame) DrawFrame(renderer, backdrop, flakeTexture, flakes, setup);
    // started runs before the clock starts and finished after it stops, so neither callback is
    // timed.
    if (setup.started) setup.started();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < setup.frames; ++frame) DrawFrame(renderer, backdrop, flakeTexture, flakes, setup);
    // Reading a pixel waits for the drawing still in flight.
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (setup.finished) setup.finished();
    // max(1, frames) avoids dividing by zero when no frames are asked for.
    result = spent.count() / std::max(1, setup.frames);
  }
  if (flakeTexture) SDL_DestroyTexture(flakeTexture);
  if (backdrop) SDL_DestroyTexture(backdrop);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  // This is paired with SDL_InitSubSystem on every path past the first check, even when the window
  // failed.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return result;
}

}  // namespace fl::bench
