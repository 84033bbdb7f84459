#pragma once

#include "shell/openeranswers.h"

class TForm_SE_files;

// The search window's answers to the file service window: the rows found for its files tab
// ("Поиск файла в Альбоме"), and the row whose file's folder becomes the copy page's target.
// The window owns one of each and hands it to the search window with the request.

class FileSearchAnswer final : public SearchResultReceiver
{
public:
    explicit FileSearchAnswer(TForm_SE_files &window)
        : window(window)
    {
    }
    void take_search_result(int all_found, int list, int row, const LIST_BOX &found) override;

private:
    TForm_SE_files &window;
};

class CopyTargetSearchAnswer final : public SearchResultReceiver
{
public:
    explicit CopyTargetSearchAnswer(TForm_SE_files &window)
        : window(window)
    {
    }
    void take_search_result(int all_found, int list, int row, const LIST_BOX &found) override;

private:
    TForm_SE_files &window;
};
