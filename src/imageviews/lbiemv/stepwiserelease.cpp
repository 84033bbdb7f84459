/*
 * Frees large string vectors in portions of up to 8192 strings, one portion per timeout of a
 * zero-interval timer. take() parks a vector in held and starts the timer; release_some() shrinks
 * the parked vectors from the back and stops the timer once none is left.
 */
#include "imageviews/lbiemv/stepwiserelease.h"

namespace {

// The strings freed in one turn of the event loop, and what is not worth a turn of its own.
constexpr std::size_t strings_per_turn = 8192;

} // namespace

StepwiseRelease::StepwiseRelease(QObject *parent)
    : QObject(parent)
{
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, [this] { release_some(); });
}

void StepwiseRelease::take(std::vector<QString> &strings)
{
    if (strings.size() <= strings_per_turn) {
        std::vector<QString>().swap(strings);
        return;
    }
    held.push_back(std::move(strings));
    strings = std::vector<QString>();
    timer.start();
}

std::size_t StepwiseRelease::waiting() const
{
    std::size_t count = 0;
    for (const std::vector<QString> &strings : held)
        count += strings.size();
    return count;
}

void StepwiseRelease::release_some()
{
    std::size_t freed = 0;
    while (!held.empty() && freed < strings_per_turn) {
        std::vector<QString> &last = held.back();
        // The allowance is shared between vectors: if the last one has 3000 strings left, all go
        // and the next one gives up to 5192.
        const std::size_t now = std::min(last.size(), strings_per_turn - freed);
        last.resize(last.size() - now);
        freed += now;
        if (last.empty())
            held.pop_back();
    }
    if (held.empty())
        timer.stop();
}
