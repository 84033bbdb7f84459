#pragma once

#include <QList>
#include <QString>

#include <vector>

// A named page of a list: the row indexes of that list it groups.
struct FOLDER_V3
{
    QString name;
    std::vector<int> items;
    int reserved = 0; // kept with the folder; not stored

    void clear();
    int add_item(int row); // returns the new count
    int remove_item(int row); // first occurrence; returns the new count
    int find_item(int row) const;
    int item_count() const { return int(items.size()); }

    bool operator==(const FOLDER_V3 &) const = default;
};

// The pages of one list slot.
struct VECTOR_FOLDER_V3
{
    QList<FOLDER_V3> folders;
    int count = 0; // number of folders as last computed

    bool operator==(const VECTOR_FOLDER_V3 &) const = default;
};

int clear_folders(VECTOR_FOLDER_V3 &set); // always 1
int folder_vector_size(const VECTOR_FOLDER_V3 &set);
