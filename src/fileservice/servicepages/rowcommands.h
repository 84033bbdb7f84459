#pragma once

struct ServicePagesState;
struct VIC2_COMMENT;
class ServicePagesHost;

// The row buttons of the lists page, on the window's current list and row, and adding rows from
// lines of text. Each answers whether the archive changed.

bool SBL_set_dateClick(ServicePagesState &state, ServicePagesHost &host);
bool SBL_set_ALL_datesClick(ServicePagesState &state, ServicePagesHost &host);
bool SB_sort_lstClick(ServicePagesState &state, ServicePagesHost &host);
bool SB_set_line_refClick(ServicePagesState &state, ServicePagesHost &host);

// "Добавить...": the text-lines editor on the shared lines buffer (work_comment), whose accepted
// lines become rows of the current list.
bool SpeedButton14Click(ServicePagesState &state, ServicePagesHost &host);
// Every line of the shared lines buffer that is not the empty text becomes a row of the window's
// current list, titled with the line; the rows added are told and the window shows the lists
// page. The number of rows added. The list editor calls it for the lines it read too.
int add_rows_from_lines(ServicePagesState &state, ServicePagesHost &host);
