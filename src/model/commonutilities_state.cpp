// The program-wide state the common utilities keep, and the steps that do nothing.

#include "model/commonutilities.h"

int list_editor_current_list = -1;
int list_editor_current_row = -1;

LIST_BOX collected_reference_rows;
LIST_BOX list_editor_rows;
QStringList work_texts;
VIC2_COMMENT work_comment;

void empty_hook() { }
