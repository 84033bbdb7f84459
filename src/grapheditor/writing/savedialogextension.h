#pragma once

#include <QString>

// The extensions the editor's save dialogs propose for the file types of imagefiletypes.h, as
// the editor spells them: ".tif", ".GIF", ".PCX", ".BMP", ".ICO", ".PNG", ".TGA", ".PXM", ".JP2",
// ".J2K", and ".jpg" for JPEG and anything else.
QString save_dialog_extension(int file_type);

// The name a save dialog proposes for path and a file type: a name whose own extension is
// already one of the type's keeps it as it is, in its own case, so that a file is proposed
// under its real name (IMG_0001.JPG stays IMG_0001.JPG); any other name, and a coded picture's,
// gets the type's.
QString save_dialog_proposal(const QString &path, int file_type);
