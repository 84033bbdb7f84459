#include "model/listbuttons.h"

#include "model/currentarchive.h"
#include "storage/archivestream.h"

const std::array<int, 6> default_list_button_table = {7, 8, 10, 11, 12, 6};
std::array<int, 6> list_button_table = default_list_button_table;

void reset_list_button_table()
{
    list_button_table = default_list_button_table;
}

bool read_list_button_block()
{
    return read_list_button_block(current_archive());
}

bool read_list_button_block(const VIC2_BASE &archive)
{
    if (archive.lists.size() <= 19 || archive.lists[19].rows.isEmpty())
        return false;
    const int k = read_number();
    const int kept = int(list_button_table.size());
    for (int i = 0; i < k; ++i) {
        // A damaged count must not spin over the end of the data, where every number reads 0:
        // the buttons still unread take their defaults, as a 0 would give them.
        if (read_position >= stream_buffer.size()) {
            for (int j = i; j < kept && j < k; ++j)
                list_button_table[size_t(j)] = default_list_button_table[size_t(j)];
            break;
        }
        const int list = read_number();
        if (i < kept)
            list_button_table[size_t(i)]
                = (list >= 1 && list <= 18) ? list : default_list_button_table[size_t(i)];
    }
    read_number();
    read_number();
    return k == kept;
}

void write_list_button_block() { }
