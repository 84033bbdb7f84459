/*
 * Holds the changeable button table and restores it from the constant default.
 */
#include "model/listbuttons.h"

const std::array<int, 6> default_list_button_table = {7, 8, 10, 11, 12, 6};
std::array<int, 6> list_button_table = default_list_button_table;

void reset_list_button_table()
{
    list_button_table = default_list_button_table;
}
