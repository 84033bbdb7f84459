#pragma once

#include <cstdint>

// The slide show's random numbers: the classic linear congruential generator of the run-time
// library (state = state x 22695477 + 1, modulo 2^32), whose draw is bits 16 to 30 of the new
// state, 0 to 32767. The window owns one; a test seeds it to know the effects it will draw.
class SlideShowRandom
{
public:
    static constexpr int largest = 32767;

    void seed(std::uint32_t value) { state = value; }
    std::uint32_t current_state() const { return state; }
    int next()
    {
        state = state * 22695477u + 1u;
        return int((state >> 16) & 0x7FFFu);
    }
    // Draws count numbers and forgets them.
    void advance(int count)
    {
        for (int i = 0; i < count; ++i)
            next();
    }

private:
    std::uint32_t state = 0; // never seeded: the same draws every run, as the classic one gives
};
