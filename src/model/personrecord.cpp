/*
 * Defines the single shared person, all three names empty at start.
 */
#include "model/personrecord.h"

PERSON portfolio_person;
