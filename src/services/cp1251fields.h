#pragma once

class QLineEdit;

// A one-line field that refuses, as they are typed or pasted, letters the archive's single-byte
// texts cannot hold, and tells the user why: such a text never reaches the archive.
void refuse_letters_outside_cp1251(QLineEdit *field);
