#pragma once
#include <array>

namespace fl {

// A whole-degree angle as its cosine and sine, worked out once per sprite
// rather than per frame; exact at multiples of 90 degrees.
struct Turn {
  float cosine = 1;
  float sine = 0;
};
Turn TurnOf(int degrees);

struct QuadCorner {
  float x = 0;
  float y = 0;
};
using Quad = std::array<QuadCorner, 4>;

// The corners of a width x height rectangle with its top-left at (x, y),
// turned clockwise on the screen (y grows downwards) about its centre: top-left,
// top-right, bottom-right, bottom-left of the unturned rectangle.
Quad SpriteCorners(int x, int y, int width, int height, Turn turn);

// Whether the quad lies wholly outside the 0..width x 0..height output.
bool OutsideOutput(const Quad& quad, int width, int height);

}  // namespace fl
