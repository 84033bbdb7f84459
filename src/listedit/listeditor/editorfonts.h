#pragma once

class QWidget;

// The font buttons of the list editor: every control of the window that keeps a font of its own
// (panels, lists, memos, buttons, edits, check and radio buttons and the like) gets a font one
// point larger (step 1) or smaller (step -1). A font never goes below one point.
void step_editor_fonts(QWidget *window, int step);
