#pragma once

// The archive's lists by number. Lists 1 to 5 hold the files (their rows carry paths), list 6
// the albums, 7 to 16 the subjects a photo refers to, 17 the map, 18 the albums' page sets and
// 19 the Album's own settings (its row 0 holds the title). List 0 is reserved; in a selection
// it marks a free entry.
constexpr int free_entry_list = 0;
constexpr int photo_list = 1;
constexpr int video_list = 2;
constexpr int sound_list = 3;
constexpr int other_file_list = 4;
constexpr int text_list = 5;
constexpr int album_list = 6;
constexpr int person_list = 7;
constexpr int group_list = 8;
constexpr int spare_list_9 = 9; // "_": a list the Album may name for its own use
constexpr int school_list = 10;
constexpr int school_years_list = 11;
constexpr int event_list = 12;
constexpr int document_list = 13;
constexpr int spare_list_14 = 14; // "___", dated like the documents
constexpr int hobby_list = 15;
constexpr int page_templates_list = 16;
constexpr int map_list = 17;
constexpr int page_sets_list = 18;
constexpr int title_list = 19;

constexpr int first_file_list = photo_list;
constexpr int last_file_list = text_list;
constexpr int first_subject_list = person_list;
constexpr int last_subject_list = page_templates_list;
constexpr int last_list = 20;
