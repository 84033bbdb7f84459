#pragma once

struct FIND_POS;

// Folding scores. Score values (see rowscores.h): 0 no match, 1 absolute, 2 exact, 20..99
// approximate, 100 and above a distance that counts as no match, 3..19 a distance too small to
// be approximate, which the verdict neither takes as a match nor lets fail an [И] search.

// Folds one score into a running result: 1 wins and stops (true); 2 is never replaced by an
// approximate value; otherwise the larger value is kept, and one below 20 becomes 0.
bool combine_scores(int score, int &result);

// The overall score of a candidate from its eight condition scores, stored in its overall
// field: in an [И] search every condition must be met (1 all absolute, 2 all exact or absolute,
// else the smallest approximate value), in an [ИЛИ] search one suffices (1, else 2, else the
// largest approximate value, which a distance of 100 or more voids). A row the archive does not
// have gets 0.
int row_verdict(FIND_POS &candidate, int or_mode);
