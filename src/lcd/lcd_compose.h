#pragma once
// What the LCD view shows: the LCD image at the frame offset, the outlines of
// the frame mode in the frame colour, inverted on request, each dot a square
// of screen pixels at the view's magnification; and the pictures and
// rectangles made from that.

#include "bitmap.h"
#include "frame_sizes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dotscope::lcd {

struct ViewLook {
    int offsetX = 15;
    int offsetY = 15;
    Outlines outlines;  // drawn in this order; all share their top-left corner
    ColorValue wakuColor = 0xFF0000;
    bool inverted = true;
    int magnification = 1;  // screen pixels a dot, each way; 1 or more
    bool grid = false;      // the gap between dots (lookOf sets it from kGridFrom up)
    bool operator==(const ViewLook&) const = default;
};

// The gap between dots in the normal view, a darker shade of its white
// background as on a real panel's glass; the inverted view shows its
// complement, like every other pixel.
inline constexpr ColorValue kGridColor = 0xD0D0D0;

// The view's pixels, where each dot of the picture at 1x (white, the LCD image
// copied at the offset, each outline ANDed in the frame colour, the whole
// complemented when inverted, so that the inverted view is NOT (image AND
// frame)) is a square of magnification x magnification screen pixels, its
// last column and row the grid's colour when the grid is on. Pixel (x, y) of
// the target shows the view's pixel (left + x, top + y): a caller can compose
// only the part of the view it paints.
void composeView(Pixel* target, int width, int height, std::ptrdiff_t pitch, const Bitmap& lcdImage,
                 const ViewLook& look, std::int64_t left = 0, std::int64_t top = 0);
// The same into a bitmap already sized to the part wanted.
void composeView(Bitmap& view, const Bitmap& lcdImage, const ViewLook& look, std::int64_t left = 0,
                 std::int64_t top = 0);

// The dot a screen pixel of the view lies on, one axis: rounded down, so
// that pixels left of or above the view give negative dots.
constexpr std::int64_t dotOfPixel(std::int64_t pixel, int magnification) {
    if (magnification <= 1) return pixel;
    return pixel >= 0 ? pixel / magnification : -((-pixel + magnification - 1) / magnification);
}

// A rectangle [left, right) x [top, bottom).
struct Rect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    bool operator==(const Rect&) const = default;
};

// The screen pixels of the view that show LCD-image pixels `image` at the look's offset and magnification.
Rect viewPixelsOf(const Rect& image, const ViewLook& look);

// What a new rendering can have changed on the view: the rectangles of the
// view showing the image's ink of before and of after (the record of each
// rendering; see Bitmap::inkSpans), rows alike merged into one rectangle.
// An empty record (not known) stands for the whole image.
std::vector<Rect> changedViewRects(std::span<const ColumnSpan> before, std::span<const ColumnSpan> after,
                                   int imageWidth, int imageHeight, const ViewLook& look);

// The largest side of a picture of the view that is made whole.
inline constexpr int kMaxPictureSide = 16384;

// What a picture of the view holds, in dots at the view's own coordinates.
enum class Crop {
    view,   // from the view's top-left corner: viewDots, or the offset and the image (offset + 600 each way)
    panel,  // the box around the shown outlines, outline included; the view as above without outlines
};
struct PictureArea {
    std::int64_t left = 0;
    std::int64_t top = 0;
    int width = 0;
    int height = 0;
};
PictureArea pictureArea(const ViewLook& look, Crop crop, std::optional<PanelSize> viewDots = std::nullopt);
// The picture of the view over area at the look's magnification (each side
// area's times the magnification): what the window's image export and
// dotscope-render render write. Empty when a side would exceed kMaxPictureSide.
Bitmap viewPicture(const Bitmap& lcdImage, const ViewLook& look, const PictureArea& area);

}  // namespace dotscope::lcd
