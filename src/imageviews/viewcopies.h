#pragma once

class ImageView;

// Copies of pictures between views and the conversion every writer applies first.

// The source's picture into the target; nothing when the source is empty.
void copy_view_image(const ImageView *source, ImageView *target);
// The view's picture at 24 bits (8 bits by 3 samples); nothing without a view.
void convert_view_to_24bit(ImageView *view);
// The whole of the source's picture laid on the target's picture with its top-left corner at
// (x, y); the target keeps its size.
void copy_view_image_to_point(const ImageView *source, ImageView *target, int x, int y);
