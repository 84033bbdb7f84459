#pragma once

// The Album check of the list editor's service page and of the file service: references made
// mutual, the derived data recomputed with its full checks, the multi-page photos put right and
// the small photos that are gone forgotten. It tells the user whether anything was found
// ("Проверка закончена" or "Обнаружены и исправлены ошибки") and answers true when nothing was.
bool test_current_archive();
