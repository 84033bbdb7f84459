/*
 * Passes each search answer on to the file service window, turning a nonzero all_found into 2 and
 * zero into 1.
 */
#include "fileservice/searchanswers.h"

#include "fileservice/fileservicewindow.h"

void FileSearchAnswer::take_search_result(int all_found, int list, int row, const LIST_BOX &found)
{
    window.take_search_result(all_found ? 2 : 1, list, row, found);
}

void CopyTargetSearchAnswer::take_search_result(int all_found, int list, int row, const LIST_BOX &)
{
    window.take_copy_target_search_result(all_found ? 2 : 1, list, row);
}
