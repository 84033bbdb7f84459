#pragma once

// Makes kind (0..5) the album kind of the open archive: current_album_kind, the archive's own
// kind and current_kind_title follow it, and the windows show it. A kind outside 0..5 counts
// as kind 0.
void set_album_kind(int kind);
