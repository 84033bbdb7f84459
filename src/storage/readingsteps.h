#pragma once

// While a read decodes the information file into a fresh archive, which only the reader holds,
// each progress report of the stream is a step at which the window's thread may take a turn
// (storage_window_requests().reading_step()). A read opens the steps for that stretch alone:
// once the fresh archive has replaced the one in memory, the rest of the read runs through
// without a turn, so nothing ever sees a half-read archive.
class ReadingSteps
{
public:
    ReadingSteps();
    ~ReadingSteps();
    ReadingSteps(const ReadingSteps &) = delete;
    ReadingSteps &operator=(const ReadingSteps &) = delete;
};

// Called at each progress report of the stream: tells of a step while a read holds them open.
void report_reading_step();
