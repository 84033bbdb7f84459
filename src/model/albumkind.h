#pragma once

#include <QString>
#include <array>

// The album kind of the open archive (0..5, stored in the archive header) and the title of
// each kind. Every layer reads them: a new archive names its title row after the kind, the
// information file stores it, windows show the kind's title in their caption bar.

extern int current_album_kind;
extern std::array<QString, 6>
    album_kind_titles; // 0 "Зельво" 1, 2 "Выпускной Альбом" 3 "Альбом" 4 "Мой класс" 5 "Альбом"

// The title of a kind; a kind outside 0..5 (read from a damaged file) gets kind 0's title.
const QString &album_kind_title(int kind);

// The title of the current album kind: copied into current_kind_title, which also updates
// the application's title (set_application_title); returns the kind's title.
QString program_title();

// The title the system shows for the running program: the archive's own name when it has
// one, otherwise current_kind_title.
void set_application_title();
