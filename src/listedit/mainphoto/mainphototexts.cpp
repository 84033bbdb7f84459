/*
 * Defines the bracketed number marks shared through the header as constants.
 */
#include "listedit/mainphoto/mainphototexts.h"

const QString main_photo_variant_1 = QStringLiteral(" [1]");
const QString main_photo_variant_2 = QStringLiteral(" [2]");
const QString main_photo_variant_3 = QStringLiteral(" [3]");
