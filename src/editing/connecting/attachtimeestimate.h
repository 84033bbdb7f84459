#pragma once

#include <QString>

// The lead text followed, when the estimate is not zero, by the time the small photos of count
// photos may take at two seconds a photo.
QString attach_time_estimate_text(int count, const QString &lead);
