#pragma once
// The structure an SVG picture must have before it is rasterised. SDL_image's SVG reader is
// lenient where XML is strict, and some of what it accepts it then reads out of bounds: a
// gradient with a single stop makes the rasteriser read 256 stops from an array of one, a
// paint "url(" with no ")" reads past the value's end, and a class rule left open in a style
// sheet is read through a null pointer. So a picture is refused unless it is a well-formed
// document that both readers read alike, within the subset our art uses:
//   - well-formed XML: one <svg> root, every tag closed in order, every attribute quoted and
//     given once; besides, nothing the rasteriser cuts elsewhere than XML does: no '<' or '>'
//     in a value or '>' in a comment, no DOCTYPE or CDATA, a space before an element's "/>"
//     when it has no attributes, at most 100 attributes to an element and 100 levels of
//     nesting (it reads 127 of each);
//   - no <style> sheet (the rasteriser reads class rules only in part), no <svg> inside the
//     picture (its size would be taken for the whole), and <defs> holding only gradients;
//   - gradients hold only stops, stops sit only in gradients, and a gradient has two stops or
//     more, or none (it then takes those of the gradient it refers to); gradients and stops
//     carry only their own attributes (they open no group, so the rasteriser applies any
//     other to the shapes after them);
//   - ids are unique and at most 63 characters (the rasteriser keeps 63), and every
//     "url(#id)" and every gradient's href names a gradient of the picture;
//   - numbers the rasteriser's single precision keeps finite: each at most 100,000 in size
//     and written in at most 63 characters, the picture at least 1 unit wide and high (its
//     width, height and view box written plainly, as the rasteriser reads them), and
//     transforms only on the root, groups and shapes, each a list of the six transform
//     functions with the numbers they take, magnifying 1,000 times at most and squashing no
//     shape nearly flat (a number that overflowed made it index a gradient's colours with NaN;
//     a flat transform, or one with too few numbers, leaves it reading values it never set);
//   - dash patterns of at most 8 lengths, and outlines that could hold 4,000 dashes at most
//     in all (each dash is a stroke of its own).

#include <string>
#include <string_view>

namespace aq {

// Empty when `svg` has the structure above; otherwise why not, in one line naming the line of
// the document. `svg` must be within SvgOutOfBounds's bounds (its size bounds the work).
std::string SvgStructureProblem(std::string_view svg);

}  // namespace aq
