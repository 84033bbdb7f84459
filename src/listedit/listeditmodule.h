#pragma once

// The list editing part as the program holds it: its windows, made on first use, and its share
// of the window opener. Made once by the composition root.
class ListEditModule
{
public:
    ListEditModule();
    ~ListEditModule();
    ListEditModule(const ListEditModule &) = delete;
    ListEditModule &operator=(const ListEditModule &) = delete;
};
