// Where the pages whose work is built elsewhere plug into the window. Each of these is called
// at the point where the window needs that page's work; until the page is built they do nothing,
// and the page's own code takes its place here.

#include "fileservice/fileservicewindow.h"

// The pop-up menus of the window's buttons (special folders, histories, drives, filter, ...).
void TForm_SE_files::file_service_menu(int) { }

// The button that copies the current folder into the Album.
void TForm_SE_files::update_copy_to_album_button() { }

// The offer to go to the folder files were last copied to (on the way to the connect and
// references pages), and its withdrawal when another folder is shown.
void TForm_SE_files::offer_copied_folder() { }

void TForm_SE_files::withdraw_copy_target_offer() { }

// The lists page: the list and row given by lists_page_list and lists_page_row.
void TForm_SE_files::show_lists_page_row() { }

// The references page: the reference panel bound, captioned and showing the possible references.
void TForm_SE_files::set_up_references_page() { }

// The statistics of the service page and the sort page.
void TForm_SE_files::refresh_service_statistics() { }
