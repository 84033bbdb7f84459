#pragma once

#include <QString>

#include <memory>

// A text that nearly every record leaves empty (the name of a row's date): one pointer in the
// record, the text itself made only when one is set. It reads as a QString wherever one is
// read; edit() gives the text to change in place.
class RARE_TEXT
{
public:
    RARE_TEXT() = default;
    RARE_TEXT(const QString &text) { assign(text); }
    RARE_TEXT(const RARE_TEXT &other) { assign(other.text()); }
    RARE_TEXT(RARE_TEXT &&other) noexcept = default;
    ~RARE_TEXT() = default;

    RARE_TEXT &operator=(const RARE_TEXT &other)
    {
        if (this != &other)
            assign(other.text());
        return *this;
    }
    RARE_TEXT &operator=(RARE_TEXT &&other) noexcept = default;
    RARE_TEXT &operator=(const QString &text)
    {
        assign(text);
        return *this;
    }

    const QString &text() const { return made ? *made : empty_text(); }
    operator const QString &() const { return text(); }
    QString &edit()
    {
        if (!made)
            made = std::make_unique<QString>();
        return *made;
    }

    bool isEmpty() const { return !made || made->isEmpty(); }
    bool isNull() const { return !made || made->isNull(); }
    qsizetype size() const { return made ? made->size() : 0; }
    qsizetype length() const { return size(); }
    void clear() { made.reset(); }

    friend bool operator==(const RARE_TEXT &a, const RARE_TEXT &b) { return a.text() == b.text(); }
    friend bool operator==(const RARE_TEXT &a, const QString &b) { return a.text() == b; }
    friend QString operator+(const RARE_TEXT &a, const QString &b) { return a.text() + b; }
    friend QString operator+(const QString &a, const RARE_TEXT &b) { return a + b.text(); }

private:
    static const QString &empty_text();
    void assign(const QString &text)
    {
        if (text.isEmpty())
            made.reset();
        else if (made)
            *made = text;
        else
            made = std::make_unique<QString>(text);
    }

    std::unique_ptr<QString> made;
};
