// The program's icon for desktop menus: a snowflake on a night-blue tile with
// rounded corners, drawn at each size the icon theme asks for.
#include <algorithm>

#include "Flakes.h"
#include "Pictures.h"

namespace fl::art {

Image AppIcon(int size) {
  Canvas canvas(size, size, size < 64 ? 8 : 4);
  const double s = size;
  const double margin = s * 0.04;
  const double corner = s * 0.2;
  const Vec2 centre{s / 2.0, s / 2.0};

  Mask tile = canvas.NewMask();
  const double lo = margin + corner;
  const double hi = s - margin - corner;
  for (Vec2 c : {Vec2{lo, lo}, Vec2{hi, lo}, Vec2{hi, hi}, Vec2{lo, hi}}) tile.Disc(c, corner);
  const Vec2 across[] = {{margin, lo}, {s - margin, lo}, {s - margin, hi}, {margin, hi}};
  const Vec2 down[] = {{lo, margin}, {hi, margin}, {hi, s - margin}, {lo, s - margin}};
  tile.Polygon(across).Polygon(down);
  canvas.Fill(tile, [centre, s](Vec2 p) {
    return Mix(Rgb(52, 86, 156), Rgb(12, 22, 58), SmoothStep(0, 1, Length(p - centre) / (s * 0.75)));
  });

  const double radius = s * 0.36;
  Mask flake = canvas.NewMask();
  DrawFlake(flake, 1, centre, radius, std::max(1.2, s / 40.0));
  canvas.Fill(flake, IceShader(centre, radius));
  return canvas.Resolve();
}

}  // namespace fl::art
