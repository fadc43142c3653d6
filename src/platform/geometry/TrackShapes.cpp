/*
 * Each shape describes its centre line as a function of u from 0 at the entry to 1 at the exit;
 * Sample turns that into frames and Sweep skins the frames into a slab with edge lists. The exit
 * pose is then set from the last frame or given exactly. Problem must come back empty before Build
 * is called, since Build divides by lengths and widths without checking them. The shapes hold
 * nothing but their parameters, so building twice gives the same geometry.
 */
#include "platform/geometry/TrackShapes.hpp"

#include <cmath>
#include <functional>
#include <sstream>

namespace eng {
namespace {

// One cross-section of the road: the middle of the top surface, the driving direction and the
// road's up. `up` must have unit length, because Sweep multiplies it by the thickness.
struct Frame {
  Vec3 pos, fwd, up;
};

// A stream drops trailing zeros, so a message shows 0.5 where std::to_string would give 0.500000.
std::string Number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The first fault of a list of checks, or empty.
std::string FirstProblem(std::initializer_list<std::string> problems) {
  for (const std::string& p : problems)
    if (!p.empty()) return p;
  return {};
}

std::string Positive(const char* piece, const char* what, float v) {
  // The isfinite test also turns away infinity, which would pass v > 0.
  if (std::isfinite(v) && v > 0) return {};
  return std::string(piece) + ": " + what + " must be greater than 0, got " + Number(v);
}

std::string Finite(const char* piece, const char* what, float v) {
  if (std::isfinite(v)) return {};
  return std::string(piece) + ": " + what + " must be a number, got " + Number(v);
}

std::string AtMost(const char* piece, const char* what, float v, float most) {
  // NaN passes this test, because comparing it gives false; a caller has to check the value with
  // Positive or Finite first.
  if (!(v > most)) return {};
  return std::string(piece) + ": " + what + " must be at most " + Number(most) + ", got " + Number(v);
}

// A straight is cut every 10 m: one longer than this is more road than a level holds, and its
// count of cuts would run past what an int counts.
constexpr float kLongestStraight = 10000;

// A slab along the frames: the road surface on top, `thickness` below it (or down to the
// ground plane y = 0 when `toGround`), with sides and end caps.
PieceGeometry Sweep(const std::vector<Frame>& frames, float width, float thickness, bool toGround) {
  PieceGeometry g;
  Mesh& m = g.mesh;
  struct Ring {
    Vec3 tl, tr, bl, br;
    float v;
  };
  std::vector<Ring> rings;
  float travelled = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    if (i > 0) travelled += Distance(f.pos, frames[i - 1].pos);
    // With up +y and forward +z this cross product is +x, the right-hand side. A width of 8 puts
    // the edges at x = -4 and x = 4.
    Vec3 right = Cross(f.up, f.fwd).Normalized() * (width * 0.5f);
    Ring r;
    r.tl = f.pos - right;
    r.tr = f.pos + right;
    // To the ground, the bottom corner keeps x and z and takes y = 0, so the walls stay vertical
    // under a sloping top and `thickness` is not used.
    r.bl = toGround ? Vec3{r.tl.x, 0, r.tl.z} : r.tl - f.up * thickness;
    r.br = toGround ? Vec3{r.tr.x, 0, r.tr.z} : r.tr - f.up * thickness;
    // Divided by the width so that the picture keeps its proportions: a road 20 long and 8 wide
    // runs from v 0 to 2.5.
    r.v = travelled / width;
    rings.push_back(r);
    g.leftEdge.push_back(r.tl);
    g.rightEdge.push_back(r.tr);
    g.edgeUp.push_back(f.up);
  }
  // Walls, bottom and caps span u from 0 to half the band, 0.01, which keeps them inside the kerb
  // colour and clear of its border.
  const float kerb = kKerbBand * 0.5f;
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    const Ring &a = rings[i], &b = rings[i + 1];
    m.AddQuad(a.tl, b.tl, b.tr, a.tr, {0, a.v}, {1, b.v});
    m.AddQuad(a.tl, a.bl, b.bl, b.tl, {0, a.v}, {kerb, b.v});
    m.AddQuad(a.tr, b.tr, b.br, a.br, {0, a.v}, {kerb, b.v});
    // A piece standing on the ground gets no underside.
    if (!toGround) m.AddQuad(a.bl, a.br, b.br, b.bl, {0, a.v}, {kerb, b.v});
  }
  const Ring &first = rings.front(), &last = rings.back();
  // A ramp starts at height 0, where top and bottom corners coincide; the test leaves out a cap
  // without area there. The ramp's far end has height and gets one.
  if (Distance(first.tl, first.bl) > 1e-4f) m.AddQuad(first.tl, first.tr, first.br, first.bl, {0, 0}, {kerb, 1});
  if (Distance(last.tl, last.bl) > 1e-4f) m.AddQuad(last.tl, last.bl, last.br, last.tr, {0, 0}, {kerb, 1});
  return g;
}

std::vector<Frame> Sample(int segments, const std::function<Frame(float)>& at) {
  std::vector<Frame> frames;
  // Gives segments + 1 frames, the last at exactly u = 1, so back() is the true exit. `segments`
  // must be at least 1, or the division is 0 / 0.
  for (int i = 0; i <= segments; ++i) frames.push_back(at(float(i) / float(segments)));
  return frames;
}

// Rounds up so that no segment exceeds perSegment: a 25 m straight cut every 10 m gives 3, and a
// 90 degree curve cut every 5 gives 18.
int Segments(float amount, float perSegment) { return std::max(1, int(std::ceil(amount / perSegment))); }

PieceGeometry Finish(PieceGeometry g, const Frame& exit) {
  g.exitPosition = exit.pos;
  g.exitRotation = Quat::LookRotation(exit.fwd, exit.up);
  return g;
}

}  // namespace

void StraightShape::Reflect(RecordBuilder<StraightShape>& t) {
  t.field("length", &StraightShape::length).field("width", &StraightShape::width);
  t.field("banking", &StraightShape::banking).field("thickness", &StraightShape::thickness);
}
std::string StraightShape::Problem() const {
  // Checks run in order of importance to each other: Positive catches a NaN length, which AtMost
  // would let through.
  return FirstProblem({Positive("straight", "length", length), AtMost("straight", "length", length, kLongestStraight),
                       Positive("straight", "width", width), Positive("straight", "thickness", thickness),
                       Finite("straight", "banking", banking)});
}
PieceGeometry StraightShape::Build() const {
  Vec3 up = Quat::AngleAxis(banking, Vec3::Forward()) * Vec3::Up();
  auto frames = Sample(Segments(length, 10), [&](float u) { return Frame{{0, 0, u * length}, Vec3::Forward(), up}; });
  // The exit is level even when the road is banked, so the roll does not carry over to the next
  // piece.
  return Finish(Sweep(frames, width, thickness, false), {{0, 0, length}, Vec3::Forward(), Vec3::Up()});
}

void CurveShape::Reflect(RecordBuilder<CurveShape>& t) {
  t.field("radius", &CurveShape::radius).field("angle", &CurveShape::angle).field("width", &CurveShape::width);
  t.field("banking", &CurveShape::banking).field("thickness", &CurveShape::thickness);
}
std::string CurveShape::Problem() const {
  std::string p = FirstProblem({Positive("curve", "radius", radius), Positive("curve", "width", width),
                                Positive("curve", "thickness", thickness), Finite("curve", "banking", banking),
                                Finite("curve", "angle", angle)});
  if (!p.empty()) return p;
  // The angle is known to be finite here; NaN would have slipped through both comparisons.
  if (angle == 0 || std::fabs(angle) > 360) return "curve: angle must be between -360 and 360 and not 0, got " + Number(angle);
  // The inner edge lies at radius - width / 2 from the centre. With radius 4 and width 8 it would
  // shrink to a point, and with less it would fold over.
  if (radius <= width * 0.5f)
    return "curve: radius " + Number(radius) + " must be more than half the width " + Number(width);
  return {};
}
PieceGeometry CurveShape::Build() const {
  float side = angle > 0 ? 1.0f : -1.0f;
  float total = std::fabs(angle) * kDeg2Rad;
  auto at = [&](float u) {
    float a = u * total;
    // `side` mirrors a right turn into a left one. With radius 20 and angle 90 the end is at (20,
    // 0, 20), heading +x.
    Vec3 pos{side * (radius - radius * std::cos(a)), 0, radius * std::sin(a)};
    Vec3 fwd{side * std::sin(a), 0, std::cos(a)};
    Vec3 inward{side * std::cos(a), 0, -std::sin(a)};
    // Banking fades over a fifth at each end: at u = 0.1 the ratio is 0.5 and the smooth step
    // gives 0.5, half the banking. At both ends it is 0, so the exit frame is level.
    float ease = Clamp01(std::min(u, 1 - u) / 0.2f);
    ease = ease * ease * (3 - 2 * ease);
    float b = banking * ease * kDeg2Rad;
    // Leaning `up` towards the centre of the turn is what lifts the outer edge, for left and right
    // turns alike.
    return Frame{pos, fwd, (Vec3::Up() * std::cos(b) + inward * std::sin(b)).Normalized()};
  };
  auto frames = Sample(Segments(std::fabs(angle), 5), at);
  return Finish(Sweep(frames, width, thickness, false), frames.back());
}

void RampShape::Reflect(RecordBuilder<RampShape>& t) {
  t.field("length", &RampShape::length).field("height", &RampShape::height);
  t.field("kicker", &RampShape::kicker).field("width", &RampShape::width);
}
std::string RampShape::Problem() const {
  std::string p = FirstProblem({Positive("ramp", "length", length), Positive("ramp", "height", height),
                                Positive("ramp", "width", width), Finite("ramp", "kicker", kicker)});
  // Below 1 the slope at u = 0 would be infinite, since pow(0, kicker - 1) then has a negative
  // exponent.
  if (p.empty() && kicker < 1) return "ramp: kicker must be 1 or more, got " + Number(kicker);
  return p;
}
PieceGeometry RampShape::Build() const {
  auto at = [&](float u) {
    float y = height * std::pow(u, kicker);
    // The slope is the derivative of y along z. With length 20, height 3 and kicker 2 it is 0.3 at
    // the lip, and the exit keeps that tilt, so a following piece continues uphill.
    float slope = height * kicker * std::pow(u, kicker - 1) / length;
    return Frame{{0, y, u * length}, Vec3{0, slope, 1}.Normalized(), Vec3{0, 1, -slope}.Normalized()};
  };
  auto frames = Sample(16, at);
  return Finish(Sweep(frames, width, 0, true), frames.back());
}

void LoopShape::Reflect(RecordBuilder<LoopShape>& t) {
  t.field("radius", &LoopShape::radius).field("width", &LoopShape::width);
  t.field("lateralOffset", &LoopShape::lateralOffset).field("thickness", &LoopShape::thickness);
}
std::string LoopShape::Problem() const {
  std::string p = FirstProblem({Positive("loop", "radius", radius), Positive("loop", "width", width),
                                Positive("loop", "thickness", thickness), Finite("loop", "lateralOffset", lateralOffset)});
  if (!p.empty()) return p;
  // fabs allows a drift to either side; an offset equal to the width is accepted.
  if (std::fabs(lateralOffset) < width)
    return "loop: lateralOffset " + Number(lateralOffset) + " is less than the width " + Number(width) +
           ": the exit would run into the entry";
  return {};
}
PieceGeometry LoopShape::Build() const {
  // The road is a helix on a cylinder; a helix is what a car drives with the wheels straight
  // there. The whole loop is turned so that the helix starts and ends heading +z, in line with
  // the roads before and after it.
  float drift = lateralOffset / (2 * kPi);
  Quat turn = Quat::AngleAxis(-std::atan2(drift, radius) * kRad2Deg, Vec3::Up());
  auto at = [&](float u) {
    float a = u * 2 * kPi;
    Vec3 pos{lateralOffset * u, radius * (1 - std::cos(a)), radius * std::sin(a)};
    Vec3 fwd = Vec3{drift, radius * std::sin(a), radius * std::cos(a)}.Normalized();
    // The road's up points at the cylinder's axis: +y at the entry and -y at the top, where the
    // road is 2 * radius high.
    Vec3 toCentre{0, std::cos(a), -std::sin(a)};
    return Frame{turn * pos, turn * fwd, turn * toCentre};
  };
  auto frames = Sample(96, at);
  PieceGeometry g = Sweep(frames, width, thickness, false);
  // Written out instead of taken from the last frame, which carries the rounding of sin and cos at
  // a full turn. With the default sizes the exit is about 8.89 to the right and 1.41 ahead.
  g.exitPosition = turn * Vec3{lateralOffset, 0, 0};
  g.exitRotation = Quat::Identity();
  return g;
}

void DropShape::Reflect(RecordBuilder<DropShape>& t) {
  t.field("length", &DropShape::length).field("height", &DropShape::height);
  t.field("width", &DropShape::width).field("thickness", &DropShape::thickness);
}
std::string DropShape::Problem() const {
  return FirstProblem({Positive("drop", "length", length), Positive("drop", "height", height),
                       Positive("drop", "width", width), Positive("drop", "thickness", thickness)});
}
PieceGeometry DropShape::Build() const {
  auto at = [&](float u) {
    // Half a cosine wave: the slope is 0 at both ends, so the road joins level neighbours without
    // a kink. Halfway, the default drop is at y = -2.5 with its steepest slope, about -0.39.
    float y = -height * (1 - std::cos(kPi * u)) * 0.5f;
    float slope = -height * kPi * std::sin(kPi * u) / (2 * length);
    return Frame{{0, y, u * length}, Vec3{0, slope, 1}.Normalized(), Vec3{0, 1, -slope}.Normalized()};
  };
  auto frames = Sample(24, at);
  return Finish(Sweep(frames, width, thickness, false), frames.back());
}

void BoxShape::Reflect(RecordBuilder<BoxShape>& t) { t.field("size", &BoxShape::size); }
std::string BoxShape::Problem() const {
  return FirstProblem({Positive("box", "width (size x)", size.x), Positive("box", "height (size y)", size.y),
                       Positive("box", "length (size z)", size.z)});
}
PieceGeometry BoxShape::Build() const {
  // Filled in member order: length, width, banking, thickness. Reordering StraightShape's members
  // would silently swap the box's dimensions.
  return StraightShape{size.z, size.x, 0, size.y}.Build();
}

void GapShape::Reflect(RecordBuilder<GapShape>& t) { t.field("length", &GapShape::length); }
std::string GapShape::Problem() const { return Positive("gap", "length", length); }
PieceGeometry GapShape::Build() const {
  // The mesh and edge lists stay empty; moving the exit forward is all that a gap does.
  PieceGeometry g;
  g.exitPosition = {0, 0, length};
  return g;
}

}  // namespace eng
