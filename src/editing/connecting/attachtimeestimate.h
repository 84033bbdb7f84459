#pragma once

#include <QString>

// The prefix followed, when the estimate is not zero, by the time the small photos of count
// photos may take at two seconds a photo: whole hours, then the rest in minutes rounded to the
// nearest (a rest that rounds to 60 minutes counts as one more hour).
QString format_attach_time_estimate(int count, const QString &prefix);
