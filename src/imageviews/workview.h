#pragma once

class ImageView;

// The shared hidden view in which pictures are decoded before they go to thumbnails and
// picture controls. The main window points it at its hidden buffer view when it is created;
// a window that needs its own buffer for a while points it there and back. While it points
// nowhere, the operations that need it use a buffer of their own.
extern ImageView *image_work_view;

// image_work_view, or that buffer of their own.
ImageView *work_view();
