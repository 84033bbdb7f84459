#pragma once

class ImageView;

// Exporting the file of a row to a place the user chooses: a copy of the file, or for a coded
// photo (on the user's word) the picture of the view written as a plain JPEG. A row of a list
// without files stands for its main photo. The folder last exported to is offered next time.
// True when a file was written or copied (also when the chosen place is the file itself, which
// is then left as it is). An Album opened without its access code exports nothing ("Не определен
// код доступа").
bool export_item_image_file(int list, int row, ImageView *view);
