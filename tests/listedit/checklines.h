#pragma once

class CheckListBox;

// Clicks the check box of a line of a check list as the user does, at its check indicator.
void click_check_box(CheckListBox *lines, int line);
