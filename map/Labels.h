#pragma once
// Where the map's texts go so that none covers another, a point or an arrow. Plain C++, no
// Qt: the drawing measures its texts and asks here where each may stand; the tests run it
// without a display.
//
// What is drawn already (points, arrows, the start of a line, the corner texts) is taken
// first; then each label in the order of its importance gets the first free place of a
// short list round its anchor, or none. Every box lies inside the window. The work is
// bounded: at most kCandidates positions a label, each tested against what is taken.

#include "map/Projection.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace map {

// A rectangle in pixels (x right, y down); left ≤ right, top ≤ bottom.
struct Box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    Box Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// Whether the boxes share more than an edge.
bool Overlap(const Box& a, const Box& b);
// Whether the segment from a to b comes closer than `halfWidth` to the box (within the box
// grown by halfWidth: a thick line's strokes).
bool SegmentMeetsBox(Pixel a, Pixel b, double halfWidth, const Box& box);

// The places tried round an anchor, in this order: right of it, left, above, below, then
// the four corners (above right, above left, below right, below left). Centre (on the
// anchor's middle) is offered for a label that belongs over its anchor (a region's).
enum class Side { Right, Left, Above, Below, AboveRight, AboveLeft, BelowRight, BelowLeft, Centre };
inline constexpr std::array<Side, 8> kAround = {Side::Right,      Side::Left,       Side::Above,
                                                Side::Below,      Side::AboveRight, Side::AboveLeft,
                                                Side::BelowRight, Side::BelowLeft};
inline constexpr std::size_t kCandidates = 9; // the most sides a label may be offered

// The box of width × height on `side` of `anchor`, `gap` pixels off it.
Box BoxBeside(const Box& anchor, Side side, double width, double height, double gap);

class LabelPlacer {
  public:
    // Labels stay inside the window less `margin`, and `gap` pixels clear of whatever is
    // taken (so that two never touch).
    LabelPlacer(double width, double height, double margin = 2.0, double gap = 2.0);

    // What labels keep clear of: a drawn thing's box, a stroke of half-width `halfWidth`.
    void Take(const Box& box);
    void TakeSegment(Pixel a, Pixel b, double halfWidth);
    // The strokes of a polyline that end within a circle: the stretch of a line that a
    // label beside the circle's point could cover. Consecutive points closer than `step`
    // are merged into one stroke, which bounds the strokes a long, finely drawn line adds.
    struct Circle {
        Pixel centre;
        double radius = 0.0;
    };
    void TakeNear(std::span<const Pixel> line, std::span<const Circle> near, double halfWidth,
                  double step);

    // The first side of `sides` where a label of width × height, `distance` pixels off the
    // anchor, is free; it is then taken. nullopt when no side is (the label is left out).
    std::optional<Box> Place(const Box& anchor, double width, double height, double distance,
                             std::span<const Side> sides = kAround);
    // As Place, the label `distance` pixels further off, joined to the anchor by a leader:
    // a line from the edge of the anchor's box to the label's, which must not cross what is
    // taken either, and is taken with it. nullopt when no side is free.
    struct Leader {
        Box box;    // the label's
        Pixel from; // on the anchor's box
        Pixel to;   // on the label's box
    };
    std::optional<Leader> PlaceWithLeader(const Box& anchor, double width, double height,
                                          double distance, std::span<const Side> sides = kAround);

    // A label that has one place only (the graticule's): taken when free, `spacing` pixels
    // further off than the gap. It is drawn under the lines, so it need not keep clear of
    // them (TakeNear), only of the rest.
    bool PlaceAt(const Box& box, double spacing = 0.0);

    // Whether a box lies inside the window and `spacing` pixels beyond the gap clear of
    // everything taken (of the lines' strokes too, unless `underLines`).
    bool Free(const Box& box, bool underLines = false, double spacing = 0.0) const;

    // Candidate boxes tested so far (for the benchmark and the tests that bound the work).
    std::size_t Tried() const { return tried_; }

  private:
    bool SegmentFree(Pixel a, Pixel b) const;

    struct Stroke {
        Pixel a, b;
        double halfWidth;
        Box bounds; // grown by the half-width
        bool line;  // a line's (TakeNear), not an arrow's
    };
    Box inside_;
    double gap_;
    std::vector<Box> boxes_;
    std::vector<Stroke> strokes_;
    std::size_t tried_ = 0;
};

} // namespace map
