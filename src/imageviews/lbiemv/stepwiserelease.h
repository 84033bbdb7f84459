#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

// Lets go of many strings a piece at a time while the window's events go on: a list of 200,000
// file names freed in one go would hold the window up for a tenth of a second.
class StepwiseRelease : public QObject
{
public:
    explicit StepwiseRelease(QObject *parent = nullptr);

    // Takes the strings (the vector is left empty) and frees them over the next turns of the
    // event loop; a short vector is freed at once.
    void take(std::vector<QString> &strings);
    // How many strings are still to be freed.
    std::size_t waiting() const;

private:
    void release_some();

    std::vector<std::vector<QString>> held;
    QTimer timer;
};
