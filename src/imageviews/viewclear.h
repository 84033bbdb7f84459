#pragma once

class ImageView;

// Empties a view that holds a picture and forgets how its last load ended.
void clear_image_view(ImageView *view);
